// The reader of the history dump: a UTF-8 text file below the input folder,
// one record a line, each line exactly 20 fields joined by single TABs.  The
// records it keeps are sorted by their key before the export writes them.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/history_export/dump_lines.h"

// Reads the dump file (a host path) into the lines, replacing what they
// held: every line checked, the kept ones held and put in key order (equal
// keys in file order), each made into its record by a reader.  The file is
// read, split and sorted in parts on the export's workers; is_cancelled is
// asked on the calling thread while the parts run and by the workers every
// megabyte or so of a long line, and a set flag ends the reading.  Results
// are the job statuses: 1 read, 2 cancelled, 3 the file cannot be opened or
// a line does not hold 20 fields, 4 a read error or memory that ran out (no
// lines in these three).
int32_t ReadHistoryDump(std::u16string_view host_path, bool include_optional,
                        bool (*is_cancelled)(void* context), void* context,
                        CHistoryDumpLines* lines);
