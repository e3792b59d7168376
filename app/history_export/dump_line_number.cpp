// Where a kept line of the history dump lay in the file: the reading keeps
// only the packed forms, so the part of the file that held the line is read
// again and its lines counted by the reading's own rule.
#include <exception>
#include <string>

#include "app/history_export/dump_line_search.h"
#include "app/history_export/dump_lines.h"
#include "platform/host_file.h"

int64_t CHistoryDumpLines::LineNumberOf(int32_t position, std::u16string_view host_path,
                                        bool include_optional) const {
    if (position < 0 || static_cast<size_t>(position) >= count_ ||
        part_starts_.size() != part_kept_.size() + 1) {
        return 0;
    }
    // The packed forms lie in file order: the line's rank among the kept
    // lines is the count of those packed before it.
    const size_t offset = kept_[static_cast<size_t>(position)];
    size_t rank = 0;
    for (size_t i = 0; i < count_; ++i) {
        rank += kept_[i] < offset ? 1 : 0;
    }
    int64_t number = 1;
    size_t part = 0;
    for (; part < part_kept_.size() && rank >= part_kept_[part]; ++part) {
        rank -= part_kept_[part];
        number += static_cast<int64_t>(part_lines_[part]);
    }
    if (part == part_kept_.size()) {
        return 0;
    }
    const size_t start = part_starts_[part];
    const size_t size = part_starts_[part + 1] - start;
    std::string bytes;
    try {
        bytes.resize(size);
    } catch (const std::exception&) {
        return 0;
    }
    const platform::HostScopedFd file(platform::HostOpenInput(host_path));
    if (file.get() < 0 || platform::HostReadAt(file.get(), static_cast<int64_t>(start),
                                               bytes.data(), size) != static_cast<int64_t>(size)) {
        return 0;
    }
    // The lines as the reading cut them: a line ends at LF or CR LF, the
    // last one needs no end.
    LineWalk walk;
    std::string_view rest(bytes);
    std::string_view fields[kDumpFieldCount];
    for (; !rest.empty(); ++number) {
        size_t lf = 0;
        walk.Find('\n', rest, &lf);
        std::string_view line = rest.substr(0, lf);
        const bool ended = lf < rest.size();
        rest.remove_prefix(ended ? lf + 1 : lf);
        if (ended && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        uint32_t event_code = 0;
        if (SplitDumpLine(walk, line, include_optional, false, fields, &event_code) !=
            DumpLineResult::kRecord) {
            continue;
        }
        if (rank == 0) {
            return number;
        }
        --rank;
    }
    return 0;
}
