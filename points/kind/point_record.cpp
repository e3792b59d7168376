#include "points/kind/point_record.h"

#include <cstdio>
#include <new>

#include "foundation/base/error_report.h"
#include "points/core/mira_point.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/day_table_series.h"
#include "points/core/textblock/delta_series.h"
#include "points/core/textblock/point_sections.h"
#include "points/core/textblock/unit_sections.h"

namespace {

// The count of dated entries that every form holds.
constexpr int32_t kEntryCount = 4;

// "<prefix><tag>\n" of a tag of at most 16 characters.
struct TagLine {
    TagLine(const char* prefix, const char* tag) {
        std::snprintf(text, sizeof text, "%s%s\n", prefix, tag);
    }
    char text[24];
};

bool HasTrend(const RecordParts& parts) {
    return parts.pcom != nullptr && parts.pcom->trend_flag == 1;
}

// The ring to write: the point's, or an empty one when it has none.
template <class Save>
int32_t SaveRing(const RecordParts& parts, CUtlFFSStream& stream, Save save) {
    if (!HasTrend(parts)) {
        return 1;
    }
    if (parts.ring != nullptr && *parts.ring != nullptr) {
        return save(**parts.ring, stream);
    }
    return save(TrendRing_t{}, stream);
}

template <class Load>
bool LoadRing(CMiraPoint& point, const RecordParts& parts, CUtlFFSStream& stream, Load load) {
    if (!HasTrend(parts)) {
        return true;
    }
    if (parts.ring == nullptr) {
        return false;
    }
    point.InitTrendRing();
    return *parts.ring != nullptr && load(stream, **parts.ring) == 1;
}

// The count line, then the index line; the index is kept before the count
// is tested.  An index outside 0..3 would send the point's dated entries
// outside their table, so the record is refused.
bool LoadSeriesHead(const FormTexts& texts, const RecordParts& parts, CUtlFFSStream& stream) {
    if (parts.index == nullptr) {
        return false;
    }
    const int32_t count = ReadInt(stream);
    *parts.index = ReadInt(stream);
    if (count != kEntryCount) {
        if (texts.count != nullptr) {
            PrintFormLine(texts.count);
        }
        return false;
    }
    return *parts.index >= 0 && *parts.index < kEntryCount;
}

// The analog samples: the buffer sized first (a buffer that cannot be had
// ends the process), then the count and the position checked against it.
bool LoadAiTrend(const RecordParts& parts, CUtlFFSStream& stream) {
    AnalogTrend* trend = parts.ai_trend;
    if (trend == nullptr || parts.aicom == nullptr) {
        return false;
    }
    if (!trend->fixed) {
        const size_t size = parts.aicom->trend_switch != 0 ? AnalogTrend::kSamples : 1;
        try {
            trend->samples.assign(size, AiTrendData_t{});
        } catch (...) {
            fatalError();
        }
    }
    const int32_t count = ReadInt(stream);
    const int32_t position = ReadInt(stream);
    const int32_t capacity = trend->Capacity();
    if (count < 0 || count > capacity || position < 0 || (capacity > 0 && position >= capacity)) {
        return false;
    }
    trend->position = position;
    return LoadTBlock(stream, trend->samples.data(), count, capacity) == 1;
}

// The capacity, the position and the samples with the trend switch on;
// 0, 0 and no samples without.
int32_t SaveAiTrend(const RecordParts& parts, CUtlFFSStream& stream) {
    const AnalogTrend* trend = parts.ai_trend;
    if (trend == nullptr || parts.aicom == nullptr) {
        return 0;
    }
    const bool on = parts.aicom->trend_switch != 0;
    const int32_t count = on ? trend->Capacity() : 0;
    if (WriteInt(stream, count) == 0 || WriteInt(stream, on ? trend->position : 0) == 0) {
        return 0;
    }
    return SaveTBlock(stream, trend->samples.data(), count);
}

// Whether the point keeps a day table: the switch that the settings read
// before it hold in their first value.
template <class Settings>
bool KeepsDayTable(const Settings* settings) {
    return settings != nullptr && settings->values[0] == 1;
}

// A kept day table, made first when the point has none (a table that cannot
// be had ends the process); nothing is read when the point keeps none.
template <class Table, class Load>
bool LoadDayTable(bool keeps, std::unique_ptr<Table>* table, CUtlFFSStream& stream, Load load) {
    if (!keeps) {
        return true;
    }
    if (table == nullptr) {
        return false;
    }
    if (*table == nullptr) {
        table->reset(new (std::nothrow) Table());
        if (*table == nullptr) {
            fatalError();
        }
    }
    return load(stream, **table) == 1;
}

// The point's table, or an empty one when it has none.
template <class Table, class Save>
int32_t SaveDayTable(bool keeps, const std::unique_ptr<Table>* table, Save save) {
    if (!keeps) {
        return 1;
    }
    if (table != nullptr && *table != nullptr) {
        return save(**table);
    }
    return save(Table{});
}

bool HasLink(const RecordParts& parts) {
    return parts.link_subtype != nullptr && *parts.link_subtype == kLinkedSubtype;
}

template <class Record>
bool Loaded(Record* record, int32_t (*load)(CUtlFFSStream&, Record&), CUtlFFSStream& stream) {
    return record != nullptr && load(stream, *record) == 1;
}

template <class Record>
int32_t Saved(const Record* record, int32_t (*save)(const Record&, CUtlFFSStream&),
              CUtlFFSStream& stream) {
    return record != nullptr ? save(*record, stream) : 0;
}

bool LoadStep(CMiraPoint& point, const FormTexts& texts, const RecordStep& step,
              const RecordParts& parts, CUtlFFSStream& stream) {
    switch (step.part) {
        case RecordPart::kPCom:
            return Loaded(parts.pcom, LoadPComBlock, stream);
        case RecordPart::kRep:
            return Loaded(parts.rep, LoadRepBlock, stream);
        case RecordPart::kLim:
            return Loaded(parts.lim, LoadLimBlock, stream);
        case RecordPart::kWat:
            return Loaded(parts.wat, LoadWatBlock, stream);
        case RecordPart::kPiCom:
            return Loaded(parts.picom, LoadPiComBlock, stream);
        case RecordPart::kValues:
            return step.values != nullptr && parts.values != nullptr &&
                   LoadSection(*step.values, stream, parts.values) == 1;
        case RecordPart::kSeriesHead:
            return LoadSeriesHead(texts, parts, stream);
        case RecordPart::kDaily:
            return parts.daily != nullptr && LoadDBlock(stream, *parts.daily, kEntryCount) == 1;
        case RecordPart::kPulse:
            return parts.pulse != nullptr && LoadPBlock(stream, *parts.pulse, kEntryCount) == 1;
        case RecordPart::kTrend:
            return LoadRing(point, parts, stream, LoadTTBlock);
        case RecordPart::kPulseTrend:
            return LoadRing(point, parts, stream, LoadPTBlock);
        case RecordPart::kAiCom:
            return Loaded(parts.aicom, LoadAiComBlock, stream);
        case RecordPart::kAiWat:
            return Loaded(parts.aiwat, LoadAiWatBlock, stream);
        case RecordPart::kAoCom:
            return Loaded(parts.aocom, LoadAoComBlock, stream);
        case RecordPart::kAiTrend:
            return LoadAiTrend(parts, stream);
        case RecordPart::kRecordFlag:
            if (parts.record_flag == nullptr) {
                return false;
            }
            *parts.record_flag = ReadInt(stream) != 0 ? 1 : 0;
            return true;
        case RecordPart::kWagoDioProp:
            return Loaded(parts.wago_prop, LoadWagoDioPropBlock, stream);
        case RecordPart::kBinaryProp:
            return Loaded(parts.binary_prop, LoadBACnetBinaryProp, stream);
        case RecordPart::kBACnetAi:
            return Loaded(parts.obj_ref, LoadBACnetAiBlock, stream);
        case RecordPart::kBACnetAo:
            return Loaded(parts.obj_ref, LoadBACnetAoBlock, stream);
        case RecordPart::kBACnetMi:
            return Loaded(parts.obj_ref, LoadBACnetMiBlock, stream);
        case RecordPart::kBACnetMo:
            return Loaded(parts.obj_ref, LoadBACnetMoBlock, stream);
        case RecordPart::kMsProp:
            return Loaded(parts.ms_prop, LoadMsPropBlock, stream);
        case RecordPart::kChikuP:
            return Loaded(parts.chikup, LoadChikuPBlock, stream);
        case RecordPart::kChikuT:
            return LoadDayTable(KeepsDayTable(parts.chikup), parts.day_table, stream,
                                [](CUtlFFSStream& in, XrOuterDayTable_t& table) {
                                    return LoadChikuTBlock(in, table);
                                });
        case RecordPart::kDefrostP:
            return Loaded(parts.defrost, LoadDefrostPBlock, stream);
        case RecordPart::kANLinkP:
            return !HasLink(parts) || Loaded(parts.anlink, LoadANLinkPBlock, stream);
        case RecordPart::kNLightS:
            return Loaded(parts.nlights, LoadNLightSBlock, stream);
        case RecordPart::kRS485ChikuP:
            return Loaded(parts.rs485_p, LoadRS485ChikuPBlock, stream);
        case RecordPart::kRS485Table:
            return LoadDayTable(KeepsDayTable(parts.rs485_p), parts.rs485_table, stream,
                                [](CUtlFFSStream& in, RS485DayTable_t& table) {
                                    return LoadRS485ChikuTBlock(in, table);
                                });
        case RecordPart::kShowcaseP:
            return Loaded(parts.showcase_p, LoadShowcasePBlock, stream);
        case RecordPart::kShowcaseWatch:
            return Loaded(parts.showcase_watch, LoadShowcaseAiWatchPBlock, stream);
        case RecordPart::kAirhanT:
            return Loaded(parts.airhan_t, LoadAirhanTBlock, stream);
        case RecordPart::kChillerT:
            return Loaded(parts.chiller_t, LoadChillerTBlock, stream);
        case RecordPart::kInS:
            return Loaded(parts.ins, LoadInSBlock, stream);
        case RecordPart::kLimS:
            return Loaded(parts.lims, LoadLimSBlock, stream);
        case RecordPart::kVentS:
            return Loaded(parts.vent_setting, LoadVentSBlock, stream);
    }
    return false;
}

int32_t SaveStep(const RecordStep& step, const RecordParts& parts, CUtlFFSStream& stream) {
    switch (step.part) {
        case RecordPart::kPCom:
            return Saved(parts.pcom, SavePComBlock, stream);
        case RecordPart::kRep:
            return Saved(parts.rep, SaveRepBlock, stream);
        case RecordPart::kLim:
            return Saved(parts.lim, SaveLimBlock, stream);
        case RecordPart::kWat:
            return Saved(parts.wat, SaveWatBlock, stream);
        case RecordPart::kPiCom:
            return Saved(parts.picom, SavePiComBlock, stream);
        case RecordPart::kValues:
            return step.values != nullptr && parts.values != nullptr
                       ? SaveSection(*step.values, parts.values, stream)
                       : 0;
        case RecordPart::kSeriesHead:
            return parts.index != nullptr && WriteInt(stream, kEntryCount) == 1
                       ? WriteInt(stream, *parts.index)
                       : 0;
        case RecordPart::kDaily:
            return parts.daily != nullptr ? SaveDBlock(*parts.daily, stream) : 0;
        case RecordPart::kPulse:
            return parts.pulse != nullptr ? SavePBlock(*parts.pulse, stream) : 0;
        case RecordPart::kTrend:
            return SaveRing(parts, stream, SaveTTBlock);
        case RecordPart::kPulseTrend:
            return SaveRing(parts, stream, SavePTBlock);
        case RecordPart::kAiCom:
            return Saved(parts.aicom, SaveAiComBlock, stream);
        case RecordPart::kAiWat:
            return Saved(parts.aiwat, SaveAiWatBlock, stream);
        case RecordPart::kAoCom:
            return Saved(parts.aocom, SaveAoComBlock, stream);
        case RecordPart::kAiTrend:
            return SaveAiTrend(parts, stream);
        case RecordPart::kRecordFlag:
            return parts.record_flag != nullptr ? WriteInt(stream, *parts.record_flag != 0 ? 1 : 0)
                                                : 0;
        case RecordPart::kWagoDioProp:
            return Saved(parts.wago_prop, SaveWagoDioPropBlock, stream);
        case RecordPart::kBinaryProp:
            return Saved(parts.binary_prop, SaveBACnetBinaryProp, stream);
        case RecordPart::kBACnetAi:
            return Saved(parts.obj_ref, SaveBACnetAiBlock, stream);
        case RecordPart::kBACnetAo:
            return Saved(parts.obj_ref, SaveBACnetAoBlock, stream);
        case RecordPart::kBACnetMi:
            return Saved(parts.obj_ref, SaveBACnetMiBlock, stream);
        case RecordPart::kBACnetMo:
            return Saved(parts.obj_ref, SaveBACnetMoBlock, stream);
        case RecordPart::kMsProp:
            return Saved(parts.ms_prop, SaveMsPropBlock, stream);
        case RecordPart::kChikuP:
            return Saved(parts.chikup, SaveChikuPBlock, stream);
        case RecordPart::kChikuT:
            return SaveDayTable(KeepsDayTable(parts.chikup), parts.day_table,
                                [&stream](const XrOuterDayTable_t& table) {
                                    return SaveChikuTBlock(stream, table);
                                });
        case RecordPart::kDefrostP:
            return Saved(parts.defrost, SaveDefrostPBlock, stream);
        case RecordPart::kANLinkP:
            return HasLink(parts) ? Saved(parts.anlink, SaveANLinkPBlock, stream) : 1;
        case RecordPart::kNLightS:
            return Saved(parts.nlights, SaveNLightSBlock, stream);
        case RecordPart::kRS485ChikuP:
            return Saved(parts.rs485_p, SaveRS485ChikuPBlock, stream);
        case RecordPart::kRS485Table:
            return SaveDayTable(KeepsDayTable(parts.rs485_p), parts.rs485_table,
                                [&stream](const RS485DayTable_t& table) {
                                    return SaveRS485ChikuTBlock(table, stream);
                                });
        case RecordPart::kShowcaseP:
            return Saved(parts.showcase_p, SaveShowcasePBlock, stream);
        case RecordPart::kShowcaseWatch:
            return Saved(parts.showcase_watch, SaveShowcaseAiWatchPBlock, stream);
        case RecordPart::kAirhanT:
            return Saved(parts.airhan_t, SaveAirhanTBlock, stream);
        case RecordPart::kChillerT:
            return Saved(parts.chiller_t, SaveChillerTBlock, stream);
        case RecordPart::kInS:
            return Saved(parts.ins, SaveInSBlock, stream);
        case RecordPart::kLimS:
            return Saved(parts.lims, SaveLimSBlock, stream);
        case RecordPart::kVentS:
            return Saved(parts.vent_setting, SaveVentSBlock, stream);
    }
    return 0;
}

}  // namespace

bool LoadPointRecord(CMiraPoint& point, const PointRecord& record, const RecordParts& parts,
                     CUtlFFSStream& stream) {
    const FormTexts& texts = record.texts;
    const int32_t version = ReadInt(stream);
    if (version < record.oldest || version > record.version) {
        PrintFormLine(texts.version);
        return false;
    }
    for (int32_t k = 0; k < record.step_count; ++k) {
        const RecordStep& step = record.steps[k];
        if (step.from_version <= version && !LoadStep(point, texts, step, parts, stream)) {
            return false;
        }
    }
    if (ExpectLine(stream, TagLine(":", texts.tag).text) != 1) {
        PrintFormLine(texts.end);
        return false;
    }
    return true;
}

int32_t SavePointRecord(const PointRecord& record, const RecordParts& parts,
                        CUtlFFSStream& stream) {
    const char* tag = record.texts.tag;
    if (WriteLine(stream, ":S\n") == 0 || WriteLine(stream, TagLine("", tag).text) == 0 ||
        WriteInt(stream, record.version) == 0) {
        return 0;
    }
    for (int32_t k = 0; k < record.step_count; ++k) {
        if (SaveStep(record.steps[k], parts, stream) == 0) {
            return 0;
        }
    }
    return WriteLine(stream, TagLine(":", tag).text);
}

bool IsAddedToManager(int32_t added, const FormTexts& texts) {
    if (added == 1) {
        return true;
    }
    PrintFormLine(texts.add);
    return false;
}

void PrintFormLine(const char* text) {
    if (text == nullptr) {
        return;
    }
    PrintLine(text);
}
