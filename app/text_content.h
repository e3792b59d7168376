// What a file's first bytes say about its content, for the readers of the
// text files a run takes (the settings file, the dumps): a file that is no
// UTF-8 text is named for what it is, in the troubleshooting page's words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// "a gzip file" or "UTF-16 text" when the first bytes say the file is one
// (the gzip magic bytes, a UTF-16 byte-order mark); null otherwise.
// NotTextKind looks at this many first bytes.
inline constexpr size_t kNotTextBytes = 2;
const char* NotTextKind(std::string_view first_bytes);

// The rule a file of that kind (one NotTextKind gave) breaks: "it is a gzip file, not text", "it is
// UTF-16 text, not UTF-8".
std::string NotTextRule(const char* kind);
