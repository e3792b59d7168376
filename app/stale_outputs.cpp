#include "app/stale_outputs.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "app/input_path.h"
#include "platform/stale_temporaries.h"

namespace {

// The names the exports give their files in the working directory:
// "History_<start>-<end>.csv" and "MngPointData_<start>-<end>.csv", the
// dates in the user's own form.
constexpr std::string_view kExportPrefixes[] = {"History_", "MngPointData_"};
constexpr std::string_view kExportEnding = ".csv";

bool IsExportFileName(std::string_view name) {
    return name.ends_with(kExportEnding) &&
           std::any_of(std::begin(kExportPrefixes), std::end(kExportPrefixes),
                       [name](std::string_view prefix) { return name.starts_with(prefix); });
}

}  // namespace

void RemoveStaleOutputTemporaries(const ConvConf_t& conf) {
    const auto kInWorkingDir = platform::HostFolderPlace::kInWorkingDir;
    (void)platform::RemoveStaleTemporaries(u"", kInWorkingDir, IsExportFileName);
    if (ConvRoadOf(conf) != ConvRoad::kFileCopy || conf.files.empty() ||
        !IsAcceptedInputName(conf.files.front())) {
        return;
    }
    // The copy's target is the same name in the working directory; a folder
    // of it that lies outside is neither written nor cleaned.
    (void)platform::RemoveStaleTemporariesOf(HostPath(conf.files.front()), kInWorkingDir);
}
