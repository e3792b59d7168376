#include "app/stale_outputs.h"

#include <string>

#include "app/input_path.h"
#include "platform/stale_temporaries.h"

void RemoveStaleOutputTemporaries(const ConvConf_t& conf) {
    const auto kInWorkingDir = platform::HostFolderPlace::kInWorkingDir;
    (void)platform::RemoveStaleTemporaries(u"", kInWorkingDir);
    if (ConvRoadOf(conf) != ConvRoad::kFileCopy || conf.files.empty() ||
        !IsAcceptedInputName(conf.files.front())) {
        return;
    }
    // The copy's target is the same name in the working directory; a folder
    // of it that lies outside is neither written nor cleaned.
    (void)platform::RemoveStaleTemporariesBeside(HostPath(conf.files.front()), kInWorkingDir);
}
