// The row fetchers of the energy-data export: the rows of one point from the
// export's table store as typed records.  A fetcher keeps the rows that carry
// exactly its number of values, in ascending time, at most one per local
// clock hour (the earliest), with every value held within its limits.
#pragma once

#include <cstdint>

#include "app/energy_export/energy_rows.h"
#include "app/energy_export/row_times.h"
#include "foundation/containers/obj_array.h"
#include "foundation/framework/abst_object.h"
#include "foundation/time/utl_time.h"

class CEnergyTableStore;

// Grow step of the record arrays.
inline constexpr int32_t kEnergyRowGrowStep = 400;

// Each takes the lock of the owner (none for null) for the whole fetch,
// empties the array (its room kept) and fills it with the records of the
// key from the store.  False, with the array empty and its room given back,
// when no store is given (null).  The
// times are broken down through the row times given (one per thread), or
// each on its own.
bool FetchInnerCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyInnerCSVData_t>& rows,
                       CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times = nullptr);
bool FetchRunCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyRunCSVData_t>& rows,
                     CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times = nullptr);
bool FetchChillerCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyChillerCSVData_t>& rows,
                         CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times = nullptr);
bool FetchPiCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyPiCSVData_t>& rows,
                    CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times = nullptr);
bool FetchAiCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyAiCSVData_t>& rows,
                    CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times = nullptr);
