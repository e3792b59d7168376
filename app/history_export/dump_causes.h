// The rules a history dump's line or record breaks, in the words of the
// troubleshooting page, for the cause line of a refused export.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "history/history_info.h"

// "1 field, 20 expected", "0 fields, 20 expected".
std::string DumpFieldCountText(int64_t fields);
// The rule of the dump's line (a host path, its line counted from 1) that
// holds that many fields: DumpFieldCountText, or for a line of DOS
// end-of-file bytes (0x1A) alone, which an editor does not show as a line,
// that byte named.
std::string DumpLineFieldsText(std::u16string_view host_path, int64_t line, int64_t fields);
// A first line whose end was not read: more TABs than twenty fields have.
std::string DumpTooManyFieldsText();

// Notes the cause of a dump (a host path) refused for the fields of its
// line: that line and its rule, or, when the dump's first bytes say that
// it is no text (gzip, UTF-16), what it is ("it is a gzip file, not text"),
// which is what broke the line.
void NoteDumpLineCause(std::u16string_view host_path, std::string_view first_bytes, int64_t line,
                       const std::string& rule) noexcept;

// Why the row builder refused the record: an event code it does not know,
// an object or source kind outside its range, or a value outside the list
// of its event.
std::string RefusedRecordText(const CKroHistoryInfo& record);
