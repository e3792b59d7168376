// The one writer of CSV lines: the cells of a row joined by the user's
// separator, ended by CR LF, converted into the code page of the user's
// language and written to an open export stream in one write.
#pragma once

#include <string>

#include "foundation/containers/obj_array.h"
#include "foundation/files/codepage_index.h"
#include "foundation/files/utl_lfs.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

using CsvRow = CUtlObjArray<CBasicStr<char16_t>>;

// True when the stream took every byte of the converted line.  Cells are
// copied as they stand: no quoting or escaping.  A character the code page
// lacks becomes "?".
bool WriteCsvRow(CUtlLFSStream& stream, const CsvRow& row, const UserPrefs_t& prefs);
// The same bytes appended to the text (for rows made apart from the stream
// and written later in their order); false only for a line beyond a
// write's count.
bool AppendCsvRow(const CsvRow& row, const UserPrefs_t& prefs, std::string* text);

// The code page of a language: 0 Shift-JIS, 1 GB, 7 KSC, any other Windows-1252.
CodePage CsvCodePage(int32_t language);
// ";" for separator preference 1, "," for any other value.
char16_t CsvSeparator(int32_t separator_pref);
