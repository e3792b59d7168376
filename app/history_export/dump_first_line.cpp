#include "app/history_export/dump_first_line.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "app/abst_job.h"
#include "app/history_export/dump_causes.h"
#include "app/run_causes.h"
#include "app/text_content.h"
#include "platform/host_file.h"
#include "platform/text_file.h"

namespace {

// Small enough to stay in the cache while it is searched.
constexpr size_t kBlock = size_t{128} << 10;
// The include rule reads six fields, each ended by a TAB: a line with fewer
// TABs is neither a record nor left out.
constexpr int kLeastTabs = 6;

}  // namespace

int32_t CheckDumpWithoutLineFeed(std::u16string_view host_path,
                                 const std::function<bool()>& cancelled) {
    const platform::HostScopedFd file(platform::HostOpenInput(host_path));
    if (file.get() < 0) {
        return kJobDone;
    }
    const std::unique_ptr<char[]> block(new (std::nothrow) char[kBlock]);
    if (block == nullptr) {
        return kJobDone;
    }
    int64_t total = 0;
    std::string first_bytes;  // of the first block, for the cause
    int tabs = 0;
    while (true) {
        if (cancelled != nullptr && cancelled()) {
            return kJobCancelled;
        }
        const int64_t got = platform::HostRead(file.get(), block.get(), kBlock);
        if (got < 0) {
            return kJobDone;
        }
        const auto n = static_cast<size_t>(got);
        if (total == 0) {
            first_bytes.assign(block.get(), std::min(n, kNotTextBytes));
        }
        if (std::memchr(block.get(), '\n', n) != nullptr) {
            return kJobDone;
        }
        for (const char* at = block.get(); tabs < kLeastTabs;) {
            const auto* tab = static_cast<const char*>(
                std::memchr(at, '\t', static_cast<size_t>(block.get() + n - at)));
            if (tab == nullptr) {
                break;
            }
            ++tabs;
            at = tab + 1;
        }
        if (tabs >= kLeastTabs) {
            return kJobDone;
        }
        if (n < kBlock) {
            // The end: a dump of no bytes (or of the mark alone) holds no line.
            const std::string_view bytes(block.get(), n);
            const bool no_line = total == 0 && platform::ByteOrderMarkSize(bytes) == n;
            if (no_line) {
                return kJobDone;
            }
            NoteDumpLineCause(host_path, first_bytes, 1, DumpFieldCountText(tabs + 1));
            return kJobInvalidData;
        }
        total += got;
    }
}
