#include "app/energy_export/energy_fetchers.h"

#include <span>
#include <variant>

#include "app/energy_export/dump_values.h"
#include "app/energy_export/table_store.h"
#include "foundation/framework/semaphore.h"
#include "platform/thread_local_object.h"

namespace {

// One field of a record: where it goes, which value of the row fills it, and
// its limits.  The parser follows from the field's type: float TextToFloat,
// double TextToDouble, a minutes byte the low 8 bits of TextToInt (its limit
// an upper one, compared unsigned), int32 TextToInt, bool IsTrueText.
template <class Rec>
struct FieldRule {
    std::variant<float Rec::*, double Rec::*, uint8_t Rec::*, int32_t Rec::*, bool Rec::*> member;
    int32_t value;
    bool limited;
    double low;
    double high;
};

template <class Rec>
struct RowLayout {
    int32_t value_count;
    std::span<const FieldRule<Rec>> fields;
};

template <class T>
T Limit(T value, double low, double high) {
    if (value < low) {
        return static_cast<T>(low);
    }
    if (value > high) {
        return static_cast<T>(high);
    }
    return value;
}

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Reads the field's value text into the record; *read as the value readers
// set it (only when the text does not read in full).
template <class Rec>
void FillField(Rec& record, const char* text, const FieldRule<Rec>& f, ValueRead* read) {
    std::visit(Overload{
                   [&](float Rec::*m) {
                       const float v = TextToFloat(text, read);
                       record.*m = f.limited ? Limit(v, f.low, f.high) : v;
                   },
                   [&](double Rec::*m) {
                       const double v = TextToDouble(text, read);
                       record.*m = f.limited ? Limit(v, f.low, f.high) : v;
                   },
                   [&](uint8_t Rec::*m) {
                       const auto v = static_cast<uint8_t>(TextToInt(text, read) & 0xFF);
                       record.*m = f.limited && v > f.high ? static_cast<uint8_t>(f.high) : v;
                   },
                   [&](int32_t Rec::*m) {
                       const int32_t v = TextToInt(text, read);
                       record.*m = f.limited ? Limit(v, f.low, f.high) : v;
                   },
                   [&](bool Rec::*m) { record.*m = IsTrueText(text) != 0; },
               },
               f.member);
}

// How the fields read a row of the layout's value count.
template <class Rec>
DumpValueReaders ReadersOf(std::span<const FieldRule<Rec>> fields, int32_t value_count) {
    DumpValueReaders readers;
    readers.value_count = value_count;
    for (const FieldRule<Rec>& f : fields) {
        const uint64_t bit = uint64_t{1} << f.value;
        std::visit(Overload{
                       [&](float Rec::*) { readers.numbers |= bit; },
                       [&](double Rec::*) { readers.numbers |= bit; },
                       [&](uint8_t Rec::*) { readers.integers |= bit; },
                       [&](int32_t Rec::*) { readers.integers |= bit; },
                       [](bool Rec::*) {},
                   },
                   f.member);
    }
    return readers;
}

// Fills the record from the row; the counts of its values that were not
// read in full.  The usual row is read with one reading noted for all its
// values: only a row of which some value did not read in full has each
// value read again on its own, to count them.
template <class Rec>
DumpValueCounts FillRecord(Rec& record, const CTableQueryResult& rows,
                           const CTableQueryResult::Row& row, const RowLayout<Rec>& layout) {
    const std::span<const FieldRule<Rec>> fields = layout.fields;
    ValueRead read = ValueRead::kInFull;
    for (const FieldRule<Rec>& f : fields) {
        FillField(record, rows.GetValue(row, f.value), f, &read);
    }
    DumpValueCounts counts;
    if (read == ValueRead::kInFull) {
        return counts;
    }
    Rec again = record;
    for (const FieldRule<Rec>& f : fields) {
        ValueRead one = ValueRead::kInFull;
        FillField(again, rows.GetValue(row, f.value), f, &one);
        counts.decimal_commas += one == ValueRead::kUpToDecimalComma ? 1 : 0;
        counts.in_part += one == ValueRead::kInPart ? 1 : 0;
    }
    if (counts.in_part != 0) {
        counts.readers = ReadersOf(fields, layout.value_count);
    }
    return counts;
}

// The fetch common to every record kind.
template <class Rec>
bool FetchRows(CEnergyTableStore* store, CUtlObjArray<Rec>& records, CFrmAbstObject* lock_owner,
               int32_t key, CEnergyRowTimes* times, const RowLayout<Rec>& layout) {
    CUtlSemaphore guard(lock_owner);
    // With a store the array keeps its room, so a caller that fetches into
    // one array again and again has its slots made once; without one the
    // room is given back.
    if (store == nullptr) {
        records.RemoveAll(1);
        return false;
    }
    records.RemoveAll();
    // The query's rows of this thread, kept from fetch to fetch, so that
    // their room is made once.
    static platform::ThreadLocalObject<CTableQueryResult> thread_rows;
    CTableQueryResult& rows = thread_rows.Get();
    store->Query(key, &rows, layout.value_count);
    platform::CalendarFields previous = kNoLocalHour;
    for (int32_t i = 0; i < rows.GetSize(); ++i) {
        const CTableQueryResult::Row& row = rows.GetRow(i);
        if (row.count != layout.value_count) {
            continue;
        }
        Rec record{times != nullptr ? times->Make(row.time) : CUtlTime(row.time)};
        // The earliest row of each local clock hour is kept.
        if (!IsSameLocalHour(record.time.GetLocal(), previous)) {
            if (const DumpValueCounts counts = FillRecord(record, rows, row, layout);
                counts.decimal_commas + counts.in_part != 0) {
                store->CountValuesNotInFull(key, rows.GetValue(row, 0), counts);
            }
            records.Add(record);
        }
        previous = record.time.GetLocal();
    }
    return true;
}

constexpr double kMinutesMax = 60;

using Inner = WatlyInnerCSVData_t;
constexpr FieldRule<Inner> kInnerFields[] = {
    {&Inner::set_point_average, 0, true, -50, 50},
    {&Inner::set_point_maximum, 1, true, -50, 50},
    {&Inner::set_point_minimum, 2, true, -50, 50},
    {&Inner::suction_present, 3, false, 0, 0},
    {&Inner::suction_average, 4, true, -50, 120},
    {&Inner::suction_maximum, 5, true, -50, 120},
    {&Inner::suction_minimum, 6, true, -50, 120},
    {&Inner::first_minutes, 7, true, 0, kMinutesMax},
    {&Inner::cool_minutes, 8, true, 0, kMinutesMax},
    {&Inner::heat_minutes, 9, true, 0, kMinutesMax},
    {&Inner::fan_minutes, 10, true, 0, kMinutesMax},
    {&Inner::dry_minutes, 11, false, 0, 0},
    {&Inner::switch_count, 12, true, 0, 9999},
};

using Chiller = WatlyChillerCSVData_t;
constexpr FieldRule<Chiller> kChillerFields[] = {
    {&Chiller::first_minutes, 0, true, 0, kMinutesMax},
    {&Chiller::cool_minutes, 1, true, 0, kMinutesMax},
    {&Chiller::heat_minutes, 2, true, 0, kMinutesMax},
    {&Chiller::switch_count, 3, true, 0, 9999},
    {&Chiller::inlet_present, 4, false, 0, 0},
    {&Chiller::inlet_average, 5, true, -50, 120},
    {&Chiller::inlet_maximum, 6, true, -50, 120},
    {&Chiller::inlet_minimum, 7, true, -50, 120},
    {&Chiller::outlet_present, 8, false, 0, 0},
    {&Chiller::outlet_average, 9, true, -50, 120},
    {&Chiller::outlet_maximum, 10, true, -50, 120},
    {&Chiller::outlet_minimum, 11, true, -50, 120},
};

using Run = WatlyRunCSVData_t;
constexpr FieldRule<Run> kRunFields[] = {
    {&Run::minutes, 0, true, 0, kMinutesMax},
    {&Run::switch_count, 1, true, 0, 9999},
};

using Pi = WatlyPiCSVData_t;
constexpr FieldRule<Pi> kPiFields[] = {
    {&Pi::meter_value, 0, true, 0, 999999.99},
};

using Ai = WatlyAiCSVData_t;
constexpr FieldRule<Ai> kAiFields[] = {
    {&Ai::analog_average, 0, true, -100000, 100000},
};

}  // namespace

bool FetchInnerCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyInnerCSVData_t>& rows,
                       CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times) {
    return FetchRows(store, rows, lock_owner, key, times, RowLayout<Inner>{14, kInnerFields});
}

bool FetchRunCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyRunCSVData_t>& rows,
                     CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times) {
    return FetchRows(store, rows, lock_owner, key, times, RowLayout<Run>{2, kRunFields});
}

bool FetchChillerCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyChillerCSVData_t>& rows,
                         CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times) {
    return FetchRows(store, rows, lock_owner, key, times, RowLayout<Chiller>{13, kChillerFields});
}

bool FetchPiCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyPiCSVData_t>& rows,
                    CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times) {
    return FetchRows(store, rows, lock_owner, key, times, RowLayout<Pi>{1, kPiFields});
}

bool FetchAiCSVData(CEnergyTableStore* store, CUtlObjArray<WatlyAiCSVData_t>& rows,
                    CFrmAbstObject* lock_owner, int32_t key, CEnergyRowTimes* times) {
    return FetchRows(store, rows, lock_owner, key, times, RowLayout<Ai>{2, kAiFields});
}
