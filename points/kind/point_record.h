// A point's record in ManagerData.mpd, described once per form and read and
// written from that one description.
//
// A record is ":S", the kind tag, the version 0, its parts in file order and
// ":" with the tag.  The point factory reads the first two lines; the
// form's LoadData reads the rest (LoadPointRecord) and its SaveData writes
// the whole record (SavePointRecord).  A form describes its record as
//   - its texts: the tag and the lines it prints when a load fails, word
//     for word (FormTexts);
//   - its steps: the parts in file order (RecordStep), each a section of
//     the text-block format that every kind shares, a section of the kind's
//     own (the step carries its layout, KindSection), a run of the kind's
//     own values (an unframed section layout), the count and index of its
//     dated entries, a series, or a part that follows only on a condition
//     (the trend ring with the trend flag 1, a day table its settings keep,
//     the link of a linked subtype);
//   - its parts: where the point keeps each part (RecordParts), filled by
//     the kind.
// A kind's own sections, their records and layouts, stand in the kind's
// folder; nothing here names them.
// A record of a later version may end in steps that older records lack: a
// step names the first version that holds it, and the saver writes the
// newest version with every step.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "foundation/base/error_report.h"
#include "points/core/textblock/point_records.h"
#include "points/core/textblock/section_layout.h"
#include "points/core/textblock/series_records.h"

class CMiraPoint;
class CUtlFFSStream;

enum class RecordPart : uint8_t {
    kPCom,        // "PCom"
    kRep,         // "Rep"
    kLim,         // "Lim"
    kWat,         // "Wat"
    kPiCom,       // "PiCom"
    kValues,      // the kind's own values, one line each (the step's layout)
    kSeriesHead,  // the entry count (always 4) and the index of the next entry
    kDaily,       // "D", four daily entries
    kPulse,       // "P", four pulse entries
    kTrend,       // "TT", only when the trend flag is 1
    kPulseTrend,  // "PT", only when the trend flag is 1
    kAiCom,       // "AiCom"
    kAiWat,       // "AiWat"
    kAoCom,       // "AoCom"
    kAiTrend,     // the sample count, the trend position and "T" with that many samples
    kRecordFlag,  // the point's byte flag as one integer line, kept as value != 0
    kSection,     // a section of the kind's own (the step's layout)
    kLink,        // a section of the kind's own, only when the link subtype is kLinkedSubtype
    kDayTable,    // the kind's day table (the step's layout), only when its settings keep it
};

struct RecordStep {
    RecordPart part;
    // kValues: the layout of the values; kSection, kLink, kDayTable: the
    // layout of the section.
    const SectionLayout* layout = nullptr;
    int32_t from_version = 0;  // the first record version that holds the step
};

// The most sections of a kind's own that a point hands its loader
// (RecordParts::Keep): the records' step lists are held to it when they are
// compiled, and a point that keeps one more ends the process.
inline constexpr int32_t kKeptSections = 4;

// The steps that read a section of the kind's own (kSection, kLink).  A
// section read twice counts twice.
template <size_t N>
constexpr int32_t KeptSectionCount(const RecordStep (&steps)[N]) {
    int32_t count = 0;
    for (const RecordStep& step : steps) {
        count += step.part == RecordPart::kSection || step.part == RecordPart::kLink ? 1 : 0;
    }
    return count;
}

// A section of a kind's own over the record it fills: the kind hands the
// loader that record with the layout (RecordParts::Keep), so a layout
// meets no record of another type.  A layout of its lines, or one whose
// fields the kind reads and writes itself (SectionFields).
template <class Record>
struct KindSection : SectionLayout {};

// A framed section of the kind's own: ":S", the name, version 0, the
// steps, ":" and the name; an unframed run of the kind's own integers
// (IO_UNFRAMED_SECTION) has the steps alone.
#define IO_SECTION(variable, Record, name, steps)                                      \
    static_assert(StepsFit(steps, sizeof(Record)));                                    \
    inline constexpr KindSection<Record> variable {                                    \
        {                                                                              \
            {name "\n", ":" name "\n"}, steps, static_cast<int32_t>(std::size(steps)), \
                sizeof(Record)                                                         \
        }                                                                              \
    }
#define IO_UNFRAMED_SECTION(variable, Record, steps)                                          \
    static_assert(StepsFit(steps, sizeof(Record)));                                           \
    inline constexpr KindSection<Record> variable {                                           \
        { {nullptr, nullptr}, steps, static_cast<int32_t>(std::size(steps)), sizeof(Record) } \
    }
// A framed section whose fields the kind's own functions read and write
// (SectionFields, over the kind's record).
template <class Record, bool (*Read)(Record&, CUtlFFSStream&),
          int32_t (*Write)(const Record&, CUtlFFSStream&)>
inline constexpr SectionFields kKindFields{
    [](void* record, CUtlFFSStream& stream) { return Read(*static_cast<Record*>(record), stream); },
    [](const void* record, CUtlFFSStream& stream) {
        return Write(*static_cast<const Record*>(record), stream);
    }};
#define IO_SECTION_WITH_FIELDS(variable, Record, name, read, write) \
    inline constexpr KindSection<Record> variable {                 \
        {                                                           \
            {name "\n", ":" name "\n"}, nullptr, 0, sizeof(Record), \
                &kKindFields<Record, read, write>                   \
        }                                                           \
    }

// The tag and the lines a form prints, each without its line end.
struct FormTexts {
    const char* tag;      // "Di-P"
    const char* version;  // the version is not 0
    const char* count;    // the entry count is not 4 (null: the form has none)
    const char* end;      // the end line differs
    const char* add;      // the point manager refused the point
};

struct PointRecord {
    FormTexts texts;
    const RecordStep* steps;
    int32_t step_count;
    int32_t version = 0;  // the newest version read, and the one written
    int32_t oldest = 0;   // the oldest version read
};

// A form's record: its texts and a step array (version 0).
#define IO_POINT_RECORD(variable, texts, steps)              \
    static_assert(KeptSectionCount(steps) <= kKeptSections); \
    constexpr PointRecord variable {                         \
        texts, steps, static_cast<int32_t>(std::size(steps)) \
    }
// The same for a record read in versions 0 to `version`.
#define IO_POINT_RECORD_UP_TO(variable, texts, steps, version)        \
    static_assert(KeptSectionCount(steps) <= kKeptSections);          \
    constexpr PointRecord variable {                                  \
        texts, steps, static_cast<int32_t>(std::size(steps)), version \
    }
// The same for a record read in versions `oldest` to `version` only.
#define IO_POINT_RECORD_VERSIONS(variable, texts, steps, version, oldest)     \
    static_assert(KeptSectionCount(steps) <= kKeptSections);                  \
    constexpr PointRecord variable {                                          \
        texts, steps, static_cast<int32_t>(std::size(steps)), version, oldest \
    }

// A run of the kind's own values as an unframed section layout over the
// plain record that holds them.
#define IO_VALUES_LAYOUT(variable, Record, steps)                                         \
    static_assert(StepsFit(steps, sizeof(Record)));                                       \
    constexpr SectionLayout variable {                                                    \
        {nullptr, nullptr}, steps, static_cast<int32_t>(std::size(steps)), sizeof(Record) \
    }

// The trend samples of an analog input: the buffer (its size is the
// capacity), the position of the next sample and the sampling countdown.
// A sized buffer is made by the loader from the trend switch (576 samples
// when it is not 0, else 1); a fixed one keeps the size it was made with.
struct AnalogTrend {
    static constexpr int32_t kSamples = 576;

    std::vector<AiTrendData_t> samples;
    int32_t position = 0;
    int32_t countdown = 0;
    bool fixed = false;

    int32_t Capacity() const { return static_cast<int32_t>(samples.size()); }
};

// Where the point keeps each part; a form leaves null what it has not.
struct RecordParts {
    PCom_t* pcom = nullptr;
    Rep_t* rep = nullptr;
    Lim_t* lim = nullptr;
    Wat_t* wat = nullptr;
    PiCom_t* picom = nullptr;
    void* values = nullptr;
    int32_t* index = nullptr;  // of the daily or pulse entries
    DailyData_t (*daily)[kDailyEntries] = nullptr;
    PulseData_t (*pulse)[kPulseEntries] = nullptr;
    // The trend ring; the loader makes it (InitTrendRing) before it reads it.
    std::unique_ptr<TrendRing_t>* ring = nullptr;
    AiCom_t* aicom = nullptr;
    AiWat_t* aiwat = nullptr;
    AoCom_t* aocom = nullptr;
    // The analog samples; the loader sizes them from aicom's trend switch.
    AnalogTrend* ai_trend = nullptr;
    uint8_t* record_flag = nullptr;
    // The subtype of kLink (read before it): its section is read and
    // written only when the subtype is kLinkedSubtype.
    const int32_t* link_subtype = nullptr;

    // The records of the kind's own sections, each with its layout.
    struct KeptSection {
        const SectionLayout* layout = nullptr;
        void* record = nullptr;
    };
    KeptSection sections[kKeptSections];

    // The day table of kDayTable: read and written only while `keeps` (the
    // switch its settings read before it) is 1; the loader makes it before
    // it reads it (a table that cannot be had ends the process), and a
    // point without one writes an empty table.
    struct DayTable {
        const int32_t* keeps = nullptr;
        void* holder = nullptr;  // the point's std::unique_ptr of the table
        void* (*made)(void* holder) = nullptr;
        const void* (*kept)(const void* holder) = nullptr;
    };
    DayTable table;

    // Hands the loader the point's record of one of its own sections; a
    // section past kKeptSections is a fault of the kind, and ends the
    // process at once rather than fail the record's load.
    template <class Record>
    void Keep(const KindSection<Record>& section, Record& record) {
        for (KeptSection& kept : sections) {
            if (kept.layout == nullptr || kept.layout == &section) {
                kept = {&section, &record};
                return;
            }
        }
        fatalError();
    }
    // The record kept for the layout, null when none is.
    void* Kept(const SectionLayout* layout) const;

    // Hands the loader where the point holds its day table and the switch
    // that keeps it.
    template <class Table>
    void KeepDayTable(std::unique_ptr<Table>& holder, const int32_t& keeps) {
        table = {&keeps, &holder, MadeTable<Table>, KeptTable<Table>};
    }

private:
    template <class Table>
    static void* MadeTable(void* holder) {
        auto& table = *static_cast<std::unique_ptr<Table>*>(holder);
        if (table == nullptr) {
            table.reset(new (std::nothrow) Table());
            if (table == nullptr) {
                fatalError();
            }
        }
        return table.get();
    }
    template <class Table>
    static const void* KeptTable(const void* holder) {
        static const Table kEmpty{};
        const auto& table = *static_cast<const std::unique_ptr<Table>*>(holder);
        return table != nullptr ? table.get() : &kEmpty;
    }
};

// The subtype of a computed analog point linked to a network unit's data.
inline constexpr int32_t kLinkedSubtype = 32768;

// Reads the version (the record's oldest up to its newest), the steps of that version and
// the end line.  False on the first
// failure, with the form's line where it has one.  Guards of values that
// the point later uses as indexes: an entry index outside 0..3 fails the
// load (the trend ring's position is refused by its series).
bool LoadPointRecord(CMiraPoint& point, const PointRecord& record, const RecordParts& parts,
                     CUtlFFSStream& stream);
// ":S", the tag, the record's version, every step (the entry count always
// 4) and the end line;
// 1, or 0 at the first line that could not be written.
int32_t SavePointRecord(const PointRecord& record, const RecordParts& parts, CUtlFFSStream& stream);

// The registration step's check: true when the manager filed the point
// (`added` 1), else the form's line and false.
bool IsAddedToManager(int32_t added, const FormTexts& texts);
// The manager's answer to the point's registration by the add rule of its
// kind's registry line, the line of the form's tag (0, refused, when no
// line has the tag).
int32_t AddPointByKindRule(CMiraPoint* point, const FormTexts& texts);

// Prints one of the form's lines (a form without that line has null).
void PrintFormLine(const char* text);
