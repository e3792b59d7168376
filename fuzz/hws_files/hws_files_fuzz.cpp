// Fuzz target of the hot-water files: the input is a whole
// HwsManagerData.mpd (stored compressed as the controller keeps it) loaded
// by the hot-water manager, which each load clears first, and the same
// bytes read as the trend file of group 0.  Whatever the bytes, the load
// must end with a result and touch no memory outside its tables; a frame
// error inside a record section takes a returning fatal path here instead
// of ending the process.  Seeds: fuzz_seeds/ beside this file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/compressed_store.h"
#include "fuzz/fuzz_start.h"
#include "managers/hws/hws_config.h"
#include "managers/hws/hws_pnt_manager.h"
#include "managers/hws/mdl_hws_trend_db.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "points/core/textblock/block_frame.h"

namespace {

namespace fs = std::filesystem;

fs::path g_root;

void Store(const char* name, const uint8_t* data, size_t size) {
    fuzz_support::StoreCompressed(g_root / "FLASH" / name, data, size);
}

PointConfigAnswers g_point_answers;
HwsConfigAnswers g_answers;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // The loader's lines would only slow the fuzzer down.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    g_root = fuzz_support::StartOnScratch("hws_files_fuzz");
    SetSectionFatalHandler([] {});
    SetPointConfigAnswers(&g_point_answers);
    SetHwsConfigAnswers(&g_answers);
    CHwsPntManager::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    // An odd length loads as a sub unit.
    g_answers.zor_no = (size & 1) != 0 ? 1 : 0;
    Store("HwsManagerData.mpd.gz", data, size);
    Store("HwsTrendDB0.dat.gz", data, size);
    CHwsPntManager& manager = *CHwsPntManager::getObj();
    manager.ResetForTests();
    const bool ok = manager.LoadManagerData();
    const int32_t result = manager.GetLoadResult(g_answers.zor_no);
    if (ok ? (result != 0 && result != 4) : (result < 4 || result > 10)) {
        std::abort();
    }
    CMdlHwsTrendDB trend("/FLASH/HwsTrendDB0.dat");
    trend.Load();
    if (trend.GetFifo().GetCount() > kHwsTrendCapacity) {
        std::abort();
    }
    return 0;
}
