/*
 * Builds and records the note about a dump outside the period; it checks no rows itself, so the
 * caller must have done so.
 */
#include "app/period_rows.h"

#include <string>

#include "app/shown_text.h"
#include "foundation/base/run_notes.h"
#include "platform/host_file.h"

void NoteNoRowInPeriod(std::u16string_view dump_host_path, std::u16string_view file_name) {
    run_notes::NoteLeftOut(ShownName(dump_host_path) +
                           ": no row of it lies in the settings file's period, for which " +
                           platform::Utf16ToUtf8(file_name) + " is named");
}
