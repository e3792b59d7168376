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
//     the text-block format, a run of the kind's own values (an unframed
//     section layout), the count and index of its dated entries, a series,
//     or the trend ring that follows only when the trend flag is 1;
//   - its parts: where the point keeps each part (RecordParts), filled by
//     the kind.
// A record of a later version may end in steps that older records lack: a
// step names the first version that holds it, and the saver writes the
// newest version with every step.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "points/core/textblock/point_records.h"
#include "points/core/textblock/section_layout.h"
#include "points/core/textblock/series_records.h"
#include "points/core/textblock/unit_records.h"

class CMiraPoint;
class CUtlFFSStream;

enum class RecordPart : uint8_t {
    kPCom,           // "PCom"
    kRep,            // "Rep"
    kLim,            // "Lim"
    kWat,            // "Wat"
    kPiCom,          // "PiCom"
    kValues,         // the kind's own values, one line each (the step's layout)
    kSeriesHead,     // the entry count (always 4) and the index of the next entry
    kDaily,          // "D", four daily entries
    kPulse,          // "P", four pulse entries
    kTrend,          // "TT", only when the trend flag is 1
    kPulseTrend,     // "PT", only when the trend flag is 1
    kAiCom,          // "AiCom"
    kAiWat,          // "AiWat"
    kAoCom,          // "AoCom"
    kAiTrend,        // the sample count, the trend position and "T" with that many samples
    kRecordFlag,     // the point's byte flag as one integer line, kept as value != 0
    kWagoDioProp,    // "WagoDioProp"
    kBinaryProp,     // the seven integer lines of a BACnet digital point
    kBACnetAi,       // "BACnetAi", the watched object
    kBACnetAo,       // "BACnetAo"
    kBACnetMi,       // "BACnetMi"
    kBACnetMo,       // "BACnetMo"
    kMsProp,         // "MsProp"
    kChikuP,         // "ChikuP", the outdoor unit's storage settings
    kChikuT,         // "ChikuT", only when the storage settings keep the day table
    kDefrostP,       // "DefrostP", the defrost schedule
    kANLinkP,        // "ANLinkP", only when the link subtype is 32768
    kNLightS,        // "NLightS"
    kInS,            // "InS", the stored operation of an indoor-type unit
    kLimS,           // "LimS", the set-point limits of an indoor-type unit
    kRS485ChikuP,    // "RS485ChikuP"
    kRS485Table,     // "RS485ChikuT", only when the table switch of "RS485ChikuP" is 1
    kShowcaseP,      // "ShowcaseP"
    kShowcaseWatch,  // "ShowcaseAiWatchP"
    kVentS,          // "VentS", the restore setting of a ventilator
    kAirhanT,        // "AirhanT", the air-handling unit's enables and kept values
    kChillerT,       // "ChillerT", the chiller's enables
};

struct RecordStep {
    RecordPart part;
    const SectionLayout* values = nullptr;  // kValues: the layout of the values
    int32_t from_version = 0;               // the first record version that holds the step
};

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
    constexpr PointRecord variable {                         \
        texts, steps, static_cast<int32_t>(std::size(steps)) \
    }
// The same for a record read in versions 0 to `version`.
#define IO_POINT_RECORD_UP_TO(variable, texts, steps, version)        \
    constexpr PointRecord variable {                                  \
        texts, steps, static_cast<int32_t>(std::size(steps)), version \
    }
// The same for a record read in versions `oldest` to `version` only.
#define IO_POINT_RECORD_VERSIONS(variable, texts, steps, version, oldest)     \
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
    WagoDioProp_t* wago_prop = nullptr;
    BACnetBinaryProp_t* binary_prop = nullptr;
    // The object of kBACnetAi, kBACnetAo, kBACnetMi and kBACnetMo.
    BACnetObjRef_t* obj_ref = nullptr;
    BACnetMsProp_t* ms_prop = nullptr;
    // The outdoor unit's storage settings and its day table, which the
    // loader makes before it reads it; the defrost schedule.
    XrOuterChikuP_t* chikup = nullptr;
    std::unique_ptr<XrOuterDayTable_t>* day_table = nullptr;
    DefrostP_t* defrost = nullptr;
    // The link of a computed analog point, read and written only when the
    // subtype (read before it) is kLinkedSubtype.
    ANLinkP_t* anlink = nullptr;
    const int32_t* link_subtype = nullptr;
    NLightState_t* nlights = nullptr;
    RS485ChikuP_t* rs485_p = nullptr;
    // The day table; the loader makes it before it reads it.
    std::unique_ptr<RS485DayTable_t>* rs485_table = nullptr;
    ShowcaseP_t* showcase_p = nullptr;
    ShowcaseAiWatchP_t* showcase_watch = nullptr;
    XrAirhanT_t* airhan_t = nullptr;
    XrChillerT_t* chiller_t = nullptr;
    XrInnerOperation_t* ins = nullptr;
    LimS_t* lims = nullptr;
    XrVentSetting_t* vent_setting = nullptr;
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

// Prints one of the form's lines (a form without that line has null).
void PrintFormLine(const char* text);
