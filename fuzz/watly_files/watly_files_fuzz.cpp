// Any bytes as each of the three energy-management files: the manager must
// load them or fall back to its defaults, and stay well defined.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/compressed_store.h"
#include "fuzz/fuzz_start.h"
#include "managers/watly/watly_data_manager.h"
#include "points/point_model_test_support.h"

namespace {

const std::filesystem::path& Root() {
    static const std::filesystem::path root = fuzz_support::StartOnScratch("tabulon-watly-fuzz");
    return root;
}

void Store(const char* name, const std::string& bytes) {
    fuzz_support::StoreCompressed(Root() / "FLASH" / (std::string(name) + ".gz"), bytes.data(),
                                  bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte chooses the file; the rest follows its magic text, so
    // that the fuzzer reaches the records.
    if (size == 0) {
        return 0;
    }
    static const char* const kFiles[3][2] = {{"WatlyYojitsu.dat", "WatlyYojitsu Ver.1"},
                                             {"WatlyUnyou.dat", "WatlyUnyou Ver.1"},
                                             {"WatlySESetup.dat", "WatlySESetup Ver.1"}};
    const auto& file = kFiles[data[0] % 3];
    Store(file[0],
          std::string(file[1]) + std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    {
        const FakePointModel no_points;
        const CWatlyDataManager manager(no_points);
        if (manager.GetRules().GetSize() > 10 || manager.GetGroups().GetSize() > 30) {
            __builtin_trap();
        }
    }
    std::filesystem::remove(Root() / "FLASH" / (std::string(file[0]) + ".gz"));
    return 0;
}
