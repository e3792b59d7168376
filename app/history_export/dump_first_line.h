// A quick look at a dump before it is read whole: a dump that holds no line
// feed is one line, and when that line holds fewer than six TABs it is no
// record and cannot be left out either (the include rule reads six fields,
// each ended by a TAB), so the dump is invalid.  Such a
// file is refused as it streams past, without holding its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// kJobInvalidData when the file (a host path) holds bytes after a leading
// byte-order mark, no line feed and fewer than six TABs; kJobCancelled when
// cancelled (null: never; asked every block read) said so first; else
// kJobDone (the dump is then read as usual, which also reports a file that
// cannot be opened or read).  Reading stops at the first line feed or sixth
// TAB, so a usual dump costs one block read.
int32_t CheckDumpWithoutLineFeed(std::u16string_view host_path,
                                 const std::function<bool()>& cancelled);
