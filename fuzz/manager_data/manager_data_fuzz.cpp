// Fuzz target of the loader: the input is a whole ManagerData.mpd (stored
// compressed as the controller keeps it) loaded by the point manager, which
// each load clears first, and the same bytes read as /FLASH/OptStartup.dat.
// The point manager and all it reaches (the system configuration, the RAM
// image, the hooks) are made as the program's start makes them, so every
// kind's record registers as it does in the program.
// Whatever the bytes, the load must end with a result and touch no memory
// outside its tables; a frame error inside a record section takes a
// returning fatal path here instead of ending the process.  Seeds:
// fuzz_seeds/ beside this file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/compressed_store.h"
#include "fuzz/fuzz_start.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "points/core/textblock/block_frame.h"

namespace {

namespace fs = std::filesystem;

fs::path g_root;

void Store(const char* name, const uint8_t* data, size_t size) {
    fuzz_support::StoreCompressed(g_root / "FLASH" / name, data, size);
}

PointConfigAnswers g_answers;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // The loader's lines would only slow the fuzzer down.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    g_root = fuzz_support::StartOnScratch("manager_data_fuzz");
    SetSectionFatalHandler([] {});
    SetPointConfigAnswers(&g_answers);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    // An odd length loads as a sub unit (the bytes after the areas are
    // never read, so any file can be made either).
    g_answers.zor_no = (size & 1) != 0 ? 1 : 0;
    Store("ManagerData.mpd.gz", data, size);
    Store("OptStartup.dat.gz", data, size);
    // The one manager of the process: each load starts by clearing it, as
    // the start-up's single load does.
    CPntManager& manager = *CPntManager::getObj();
    const bool ok = manager.LoadManagerData();
    const int32_t state = manager.GetLoadResult(g_answers.zor_no);
    if (ok ? (state != 0 && state != 4) : (state < 4 || state > 11)) {
        std::abort();
    }
    if (ok) {
        manager.RemoveUnusedBACnetDev();
    }
    manager.LoadOptStartup();
    return 0;
}
