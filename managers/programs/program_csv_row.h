// The row writer through which the programs write their CSV descriptions.
// Hook (a lower layer calls a higher one): the start-up installs the
// application's one CSV row writer (the user's separator, CR LF, the
// language's code page).  Until it does, no row can be written and every
// row fails.
#pragma once

#include "foundation/containers/obj_array.h"
#include "foundation/files/utl_lfs.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

using ProgramCsvRow = CUtlObjArray<CBasicStr<char16_t>>;
using ProgramCsvRowWriter = bool (*)(CUtlLFSStream& stream, const ProgramCsvRow& row,
                                     const UserPrefs_t& prefs);

// Installs the writer; null restores the default (no row is written).
void SetProgramCsvRowWriter(ProgramCsvRowWriter writer);

// True when the installed writer wrote the row.
[[nodiscard]] bool WriteProgramCsvRow(CUtlLFSStream& stream, const ProgramCsvRow& row,
                                      const UserPrefs_t& prefs);
