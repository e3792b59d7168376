#include "points/core/textblock/delta_series.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

#include "foundation/time/saturate.h"
#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/number_text.h"

namespace {

// How one value of an entry is stored after the first entry.
enum class SeriesForm : uint8_t {
    kSame,        // as it stands (the analog sample's integer)
    kDelta,       // (value - previous) / scale
    kHundredths,  // float: (value - previous) x 100; the first entry value x 100
};

struct SeriesStep {
    SeriesForm form;
    int32_t scale;
    uint16_t offset;
};

struct SeriesLayout {
    BlockName name;
    const SeriesStep* steps;
    int32_t count;
    size_t entry_size;
};

constexpr int32_t kHour = 3600;
constexpr int32_t kFiveMinutes = 300;

constexpr SeriesStep kDSteps[] = {
    {SeriesForm::kDelta, kHour, offsetof(DailyData_t, create_time)},
    {SeriesForm::kDelta, 1, offsetof(DailyData_t, count)},
    {SeriesForm::kDelta, 1, offsetof(DailyData_t, time)},
    {SeriesForm::kDelta, 1, offsetof(DailyData_t, max_run_time)},
};
constexpr SeriesStep kPSteps[] = {
    {SeriesForm::kDelta, kHour, offsetof(PulseData_t, time)},
    {SeriesForm::kDelta, 1, offsetof(PulseData_t, value)},
};
constexpr SeriesStep kTSteps[] = {
    {SeriesForm::kDelta, 1, offsetof(AiTrendData_t, time)},
    {SeriesForm::kSame, 1, offsetof(AiTrendData_t, valid)},
    {SeriesForm::kHundredths, 1, offsetof(AiTrendData_t, value)},
};
constexpr SeriesStep kRingSteps[] = {
    {SeriesForm::kDelta, kFiveMinutes, offsetof(TrendEntry_t, time)},
    {SeriesForm::kDelta, 1, offsetof(TrendEntry_t, value)},
};

template <class Entry, size_t N>
constexpr SeriesLayout MakeLayout(BlockName name, const SeriesStep (&steps)[N]) {
    return {name, steps, static_cast<int32_t>(N), sizeof(Entry)};
}

constexpr SeriesLayout kD = MakeLayout<DailyData_t>({"D\n", ":D\n"}, kDSteps);
constexpr SeriesLayout kP = MakeLayout<PulseData_t>({"P\n", ":P\n"}, kPSteps);
constexpr SeriesLayout kT = MakeLayout<AiTrendData_t>({"T\n", ":T\n"}, kTSteps);
constexpr SeriesLayout kTT = MakeLayout<TrendEntry_t>({"TT\n", ":TT\n"}, kRingSteps);
constexpr SeriesLayout kPT = MakeLayout<TrendEntry_t>({"PT\n", ":PT\n"}, kRingSteps);

template <class T>
T Fetch(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <class T>
void Store(unsigned char* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

// One field of an entry from its line: the first entry's as it stands
// (analog values as hundredths), every later one against the entry before.
template <SeriesStep kStep, bool kFirst>
void ReadField(int32_t raw, unsigned char* entry, const unsigned char* previous) {
    unsigned char* field = entry + kStep.offset;
    if constexpr (kStep.form == SeriesForm::kSame) {
        Store(field, raw);
    } else if constexpr (kStep.form == SeriesForm::kDelta) {
        const int64_t base = kFirst ? 0 : Fetch<int32_t>(previous + kStep.offset);
        const int64_t scale = kFirst ? 1 : kStep.scale;
        Store(field, WrapToInt32(static_cast<int64_t>(raw) * scale + base));
    } else {
        const float base = kFirst ? 0.0f : Fetch<float>(previous + kStep.offset);
        Store(field, base + static_cast<float>(raw) / 100.0f);
    }
}

template <const SeriesLayout& kLayout, bool kFirst, size_t... kField>
void ReadEntry(const int32_t* lines, unsigned char* entry, std::index_sequence<kField...>) {
    const unsigned char* previous = entry - (kFirst ? 0 : kLayout.entry_size);
    (ReadField<kLayout.steps[kField], kFirst>(lines[kField], entry, previous), ...);
}

// n entries, each field read as one integer line; the lines are taken a
// batch of entries at a time.
template <const SeriesLayout& kLayout>
void ReadEntries(unsigned char* entries, int32_t n, CUtlFFSStream& stream) {
    constexpr int32_t kFields = kLayout.count;
    constexpr int32_t kBatch = 256 / kFields;
    constexpr auto kEach = std::make_index_sequence<static_cast<size_t>(kFields)>{};
    int32_t lines[kBatch * kFields];
    for (int32_t from = 0; from < n; from += kBatch) {
        const int32_t batch = n - from < kBatch ? n - from : kBatch;
        ReadIntLines(stream, lines, batch * kFields);
        unsigned char* entry = entries + static_cast<size_t>(from) * kLayout.entry_size;
        int32_t b = 0;
        if (from == 0) {
            ReadEntry<kLayout, true>(lines, entry, kEach);
            b = 1;
        }
        for (; b < batch; ++b) {
            ReadEntry<kLayout, false>(lines + b * kFields,
                                      entry + static_cast<size_t>(b) * kLayout.entry_size, kEach);
        }
    }
}

int32_t WriteEntries(const SeriesLayout& layout, const unsigned char* entries, int32_t n,
                     CUtlFFSStream& stream) {
    for (int32_t i = 0; i < n; ++i) {
        const unsigned char* entry = entries + static_cast<size_t>(i) * layout.entry_size;
        const unsigned char* previous = i > 0 ? entry - layout.entry_size : entry;
        for (int32_t k = 0; k < layout.count; ++k) {
            const SeriesStep& step = layout.steps[k];
            const unsigned char* field = entry + step.offset;
            int32_t line = 0;
            switch (step.form) {
                case SeriesForm::kSame:
                    line = Fetch<int32_t>(field);
                    break;
                case SeriesForm::kDelta: {
                    const int64_t value = Fetch<int32_t>(field);
                    line = i == 0 ? static_cast<int32_t>(value)
                                  : WrapToInt32((value - Fetch<int32_t>(previous + step.offset)) /
                                                step.scale);
                    break;
                }
                case SeriesForm::kHundredths: {
                    const float value = Fetch<float>(field);
                    const float change =
                        i == 0 ? value : value - Fetch<float>(previous + step.offset);
                    line = TruncToInt32(change * 100.0f);
                    break;
                }
            }
            if (WriteInt(stream, line) == 0) {
                return 0;
            }
        }
    }
    return 1;
}

int32_t SaveSeries(const SeriesLayout& layout, const void* entries, int32_t n,
                   CUtlFFSStream& stream) {
    return WriteSectionHead(stream, layout.name) != 0 &&
                   WriteEntries(layout, static_cast<const unsigned char*>(entries), n, stream) !=
                       0 &&
                   WriteLine(stream, layout.name.end_line) != 0
               ? 1
               : 0;
}

template <const SeriesLayout& kLayout>
int32_t ReadSeriesFields(void* entries, int32_t n, CUtlFFSStream& stream) {
    ReadEntries<kLayout>(static_cast<unsigned char*>(entries), n, stream);
    return ExpectBlockEnd(stream, kLayout.name);
}

template <const SeriesLayout& kLayout>
int32_t LoadSeries(CUtlFFSStream& stream, void* entries, int32_t n, int32_t capacity) {
    if (ReadSectionHead(stream, kLayout.name) == 0 || n < 0 || n > capacity) {
        return 0;
    }
    return ReadSeriesFields<kLayout>(entries, n, stream);
}

int32_t SaveRing(const SeriesLayout& layout, const TrendRing_t& ring, CUtlFFSStream& stream) {
    int32_t n = ring.count;
    if (n < 0) {
        n = 0;
    } else if (n > kTrendRingSize) {
        n = kTrendRingSize;
    }
    return WriteSectionHead(stream, layout.name) != 0 && WriteInt(stream, ring.count) != 0 &&
                   WriteInt(stream, ring.position) != 0 &&
                   WriteEntries(layout, reinterpret_cast<const unsigned char*>(ring.entries), n,
                                stream) != 0 &&
                   WriteLine(stream, layout.name.end_line) != 0
               ? 1
               : 0;
}

template <const SeriesLayout& kLayout>
int32_t ReadRingFields(TrendRing_t& ring, CUtlFFSStream& stream) {
    const int32_t count = ReadInt(stream);
    if (count != kTrendRingSize) {
        ReportSectionFatal(stream, kLayout.name, true);
        return 0;
    }
    const int32_t position = ReadInt(stream);
    if (position < 0 || position >= kTrendRingSize) {
        return 0;
    }
    ring.count = count;
    ring.position = position;
    return ReadSeriesFields<kLayout>(ring.entries, kTrendRingSize, stream);
}

template <const SeriesLayout& kLayout>
int32_t LoadRing(CUtlFFSStream& stream, TrendRing_t& ring) {
    if (ReadSectionHead(stream, kLayout.name) == 0) {
        return 0;
    }
    return ReadRingFields<kLayout>(ring, stream);
}

}  // namespace

int32_t SaveDBlock(const DailyData_t (&entries)[kDailyEntries], CUtlFFSStream& stream) {
    return SaveSeries(kD, entries, kDailyEntries, stream);
}
int32_t LoadDBlock(CUtlFFSStream& stream, DailyData_t (&entries)[kDailyEntries], int32_t n) {
    return LoadSeries<kD>(stream, entries, n, kDailyEntries);
}
int32_t ReadDFields(DailyData_t (&entries)[kDailyEntries], int32_t n, CUtlFFSStream& stream) {
    return n < 0 || n > kDailyEntries ? 0 : ReadSeriesFields<kD>(entries, n, stream);
}

int32_t SavePBlock(const PulseData_t (&entries)[kPulseEntries], CUtlFFSStream& stream) {
    return SaveSeries(kP, entries, kPulseEntries, stream);
}
int32_t LoadPBlock(CUtlFFSStream& stream, PulseData_t (&entries)[kPulseEntries], int32_t n) {
    return LoadSeries<kP>(stream, entries, n, kPulseEntries);
}
int32_t ReadPFields(PulseData_t (&entries)[kPulseEntries], int32_t n, CUtlFFSStream& stream) {
    return n < 0 || n > kPulseEntries ? 0 : ReadSeriesFields<kP>(entries, n, stream);
}

int32_t SaveTBlock(CUtlFFSStream& stream, const AiTrendData_t* samples, int32_t n) {
    return SaveSeries(kT, samples, n, stream);
}
int32_t LoadTBlock(CUtlFFSStream& stream, AiTrendData_t* samples, int32_t n, int32_t capacity) {
    return LoadSeries<kT>(stream, samples, n, capacity);
}
int32_t ReadTFields(AiTrendData_t* samples, int32_t n, int32_t capacity, CUtlFFSStream& stream) {
    return n < 0 || n > capacity ? 0 : ReadSeriesFields<kT>(samples, n, stream);
}

int32_t SaveTTBlock(const TrendRing_t& ring, CUtlFFSStream& stream) {
    return SaveRing(kTT, ring, stream);
}
int32_t LoadTTBlock(CUtlFFSStream& stream, TrendRing_t& ring) {
    return LoadRing<kTT>(stream, ring);
}
int32_t ReadTTFields(TrendRing_t& ring, CUtlFFSStream& stream) {
    return ReadRingFields<kTT>(ring, stream);
}
int32_t SavePTBlock(const TrendRing_t& ring, CUtlFFSStream& stream) {
    return SaveRing(kPT, ring, stream);
}
int32_t LoadPTBlock(CUtlFFSStream& stream, TrendRing_t& ring) {
    return LoadRing<kPT>(stream, ring);
}
int32_t ReadPTFields(TrendRing_t& ring, CUtlFFSStream& stream) {
    return ReadRingFields<kPT>(ring, stream);
}
