// Any bytes as an energy-data dump: the table store, its queries and the five
// row fetchers must stay well defined.  The keys fetched are those the dump's
// lines name (the first number of each line, up to kInputKeys of them) and a
// spread over the whole key space, so that keys with rows, keys between
// them and keys beyond them are all asked, each by every fetcher (a point
// listed twice is queried twice).  Seeds: energy_dump_fuzz_corpus/ beside
// this file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>

#include "app/energy_export/dump_values.h"
#include "app/energy_export/energy_fetchers.h"
#include "app/energy_export/table_store.h"

namespace {

constexpr size_t kInputKeys = 64;

// The keys of the lines of the text (text[size] is its zero byte), and the
// spread: 0, both ends of the range and each power of two on either side of
// 0 with its neighbours.
std::set<int32_t> KeysToFetch(const char* text, size_t size) {
    std::set<int32_t> keys = {0, INT32_MAX, INT32_MIN};
    for (int bit = 0; bit < 31; ++bit) {
        const int32_t power = int32_t{1} << bit;
        for (const int32_t key : {power - 1, power, power + 1}) {
            keys.insert(key);
            keys.insert(-key);
        }
    }
    size_t taken = 0;
    for (size_t at = 0; at < size && taken < kInputKeys; ++taken) {
        keys.insert(TextToInt(text + at));
        const void* end = std::memchr(text + at, '\n', size - at);
        at = end == nullptr ? size : static_cast<size_t>(static_cast<const char*>(end) - text) + 1;
    }
    return keys;
}

void FetchAll(CEnergyTableStore* store, int32_t key) {
    CUtlObjArray<WatlyInnerCSVData_t> inner(0, kEnergyRowGrowStep);
    FetchInnerCSVData(store, inner, nullptr, key);
    CUtlObjArray<WatlyChillerCSVData_t> chiller(0, kEnergyRowGrowStep);
    FetchChillerCSVData(store, chiller, nullptr, key);
    CUtlObjArray<WatlyRunCSVData_t> run(0, kEnergyRowGrowStep);
    FetchRunCSVData(store, run, nullptr, key);
    CUtlObjArray<WatlyPiCSVData_t> pi(0, kEnergyRowGrowStep);
    FetchPiCSVData(store, pi, nullptr, key);
    CUtlObjArray<WatlyAiCSVData_t> ai(0, kEnergyRowGrowStep);
    FetchAiCSVData(store, ai, nullptr, key);
    for (int32_t i = 0; i < pi.GetSize(); ++i) {
        if (!(pi[i].meter_value >= 0 && pi[i].meter_value <= 999999.99)) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    std::memcpy(buffer.get(), data, size);
    buffer[size] = '\0';
    const std::set<int32_t> keys = KeysToFetch(buffer.get(), size);

    CEnergyTableStore store;
    if (!store.AddBuffer(std::move(buffer), size)) {
        return 0;
    }
    for (const int32_t key : keys) {
        FetchAll(&store, key);
    }
    return 0;
}
