// The world of a fuzz target that loads the controller's stored files: a
// controller file folder in the target's scratch folder, and on it what the
// program's start makes before its loads (the configuration, the accounts,
// the catalogue, the history and point managers, every hook of the lower
// layers), so that any record the loaders take finds what it needs.  It
// needs the whole start-up, so a target that uses it sits here, above the
// application, whatever layer's files it loads.
#pragma once

#include <filesystem>
#include <string>

#include "app/power_up.h"
#include "platform/host_file.h"
#include "tests/support/fuzz_scratch.h"

namespace fuzz_support {

// The controller file folder (its FLASH folder made), after the start.
inline std::filesystem::path StartOnScratch(const std::string& prefix) {
    const std::filesystem::path root = ScratchDir(prefix) / "sflfs";
    std::filesystem::create_directories(root / "FLASH");
    PowerUpServices(platform::Utf8ToUtf16(root.string()).c_str());
    return root;
}

}  // namespace fuzz_support
