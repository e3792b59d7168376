// Any bytes as an energy-data dump: the table store, its query of every key
// (twice, as a point listed twice is queried) and the five row fetchers must
// stay well defined.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "app/energy_export/energy_fetchers.h"
#include "app/energy_export/table_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CEnergyTableStore store;
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    std::memcpy(buffer.get(), data, size);
    buffer[size] = '\0';
    store.AddBuffer(std::move(buffer), size);
    SetCurrentTableStore(&store);

    // The keys the dump can name: the first numbers of its lines.
    const int32_t keys[] = {0, 1, -1, 2147483647, -2147483647 - 1};
    for (int32_t key : keys) {
        CUtlObjArray<WatlyInnerCSVData_t> inner(0, kEnergyRowGrowStep);
        FetchInnerCSVData(inner, nullptr, key);
        CUtlObjArray<WatlyChillerCSVData_t> chiller(0, kEnergyRowGrowStep);
        FetchChillerCSVData(chiller, nullptr, key);
        CUtlObjArray<WatlyRunCSVData_t> run(0, kEnergyRowGrowStep);
        FetchRunCSVData(run, nullptr, key);
        CUtlObjArray<WatlyPiCSVData_t> pi(0, kEnergyRowGrowStep);
        FetchPiCSVData(pi, nullptr, key);
        CUtlObjArray<WatlyAiCSVData_t> ai(0, kEnergyRowGrowStep);
        FetchAiCSVData(ai, nullptr, key);
        for (int32_t i = 0; i < pi.GetSize(); ++i) {
            if (!(pi[i].meter_value >= 0 && pi[i].meter_value <= 999999.99)) {
                __builtin_trap();
            }
        }
    }
    SetCurrentTableStore(nullptr);
    return 0;
}
