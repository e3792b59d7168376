/*
 * Reads and writes a point's text record by walking the form's step array, so one description
 * drives both directions. LoadPointRecord and SavePointRecord hand each step to LoadStep or
 * SaveStep, which pick the routine for its part and find the memory through RecordParts. Step
 * order matters, because earlier parts fill the switches that later ones depend on, such as the
 * trend flag in PCom or the trend switch in AiCom. Loading fills the point in place, so a failed
 * load leaves behind what was read up to then. A conditional part that does not apply counts as
 * success.
 */
#include "points/kind/point_record.h"

#include <cstdio>

#include "foundation/base/error_report.h"
#include "points/core/loader/point_kinds.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/delta_series.h"
#include "points/core/textblock/point_sections.h"

namespace {

// The count of dated entries that every form holds.
constexpr int32_t kEntryCount = 4;

// "<prefix><tag>\n" of a tag of at most 16 characters.
struct TagLine {
    // A one-character prefix, 16 tag characters, the line end and the terminator take 19 of the 24
    // bytes; snprintf would cut a longer tag rather than overrun.
    TagLine(const char* prefix, const char* tag) {
        std::snprintf(text, sizeof text, "%s%s\n", prefix, tag);
    }
    char text[24];
};

// On loading, the flag is the one just read, so the PCom step must stand before the trend step.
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
    // The flag is on, so the loader will expect a trend part; leaving it out would put the
    // following lines out of step.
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
    // The holder is tested again because load needs a ring to fill, whatever InitTrendRing
    // achieved.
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
    // This refusal prints no line of its own, unlike a wrong count.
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
        // The AiCom step must stand before this one, or the size would follow a switch that has
        // not been loaded yet.
        const size_t size = parts.aicom->trend_switch != 0 ? AnalogTrend::kSamples : 1;
        // The vector reports a lack of memory by throwing; catching it here keeps the exception
        // from passing through the loader.
        try {
            trend->samples.assign(size, AiTrendData_t{});
        } catch (...) {
            fatalError();
        }
    }
    const int32_t count = ReadInt(stream);
    const int32_t position = ReadInt(stream);
    const int32_t capacity = trend->Capacity();
    // With 576 samples the count may be 576 but the position at most 575, since it names a slot.
    // Without the capacity condition an empty fixed buffer would refuse even position 0.
    if (count < 0 || count > capacity || position < 0 || (capacity > 0 && position >= capacity)) {
        return false;
    }
    // Kept only after both numbers have passed, so a refused pair leaves the old position
    // standing.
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
    // The count is the whole capacity, not the number of samples taken: a 576-sample buffer writes
    // 576, which the loader accepts as its full size.
    const int32_t count = on ? trend->Capacity() : 0;
    if (WriteInt(stream, count) == 0 || WriteInt(stream, on ? trend->position : 0) == 0) {
        return 0;
    }
    return SaveTBlock(stream, trend->samples.data(), count);
}

// A null subtype counts as not linked, so a kLink step is then passed over on loading and saving
// alike.
bool HasLink(const RecordParts& parts) {
    return parts.link_subtype != nullptr && *parts.link_subtype == kLinkedSubtype;
}

// A section of the kind's own into the record the point keeps for it.
bool LoadKept(const RecordStep& step, const RecordParts& parts, CUtlFFSStream& stream) {
    void* record = parts.Kept(step.layout);
    return record != nullptr && LoadSection(*step.layout, stream, record) == 1;
}

int32_t SaveKept(const RecordStep& step, const RecordParts& parts, CUtlFFSStream& stream) {
    const void* record = parts.Kept(step.layout);
    return record != nullptr ? SaveSection(*step.layout, record, stream) : 0;
}

// A null switch, as in a kind that never called KeepDayTable, counts as keeping no table.
bool KeepsTable(const RecordParts::DayTable& table) {
    return table.keeps != nullptr && *table.keeps == 1;
}

// A kept day table, made first when the point has none; nothing is read
// when the point keeps none.
bool LoadTable(const RecordStep& step, const RecordParts::DayTable& table, CUtlFFSStream& stream) {
    if (!KeepsTable(table)) {
        return true;
    }
    // The holder is untyped; made and kept are set together with it by KeepDayTable for the same
    // table type, which is what makes their casts match.
    return step.layout != nullptr && table.holder != nullptr &&
           LoadSection(*step.layout, stream, table.made(table.holder)) == 1;
}

// The point's table, or an empty one when it has none.
int32_t SaveTable(const RecordStep& step, const RecordParts::DayTable& table,
                  CUtlFFSStream& stream) {
    if (!KeepsTable(table)) {
        return 1;
    }
    // Unlike made, kept creates nothing, so a save leaves the point's holder as it was.
    return step.layout != nullptr && table.holder != nullptr
               ? SaveSection(*step.layout, table.kept(table.holder), stream)
               : 0;
}

// Turns the 1 of the shared block loaders into LoadStep's bool. A null record fails the step,
// since a form that lists a part must also keep it.
template <class Record>
bool Loaded(Record* record, int32_t (*load)(CUtlFFSStream&, Record&), CUtlFFSStream& stream) {
    return record != nullptr && load(stream, *record) == 1;
}

// A listed part that the point does not keep stops the save rather than leave a gap in the file
// order.
template <class Record>
int32_t Saved(const Record* record, int32_t (*save)(const Record&, CUtlFFSStream&),
              CUtlFFSStream& stream) {
    return record != nullptr ? save(*record, stream) : 0;
}

bool LoadStep(CMiraPoint& point, const FormTexts& texts, const RecordStep& step,
              const RecordParts& parts, CUtlFFSStream& stream) {
    // A new RecordPart needs a case here and in SaveStep; without one the step drops out of the
    // switch and fails the record.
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
            // The values pointer carries no type, so the step's layout must describe the very
            // record the kind put there.
            return step.layout != nullptr && parts.values != nullptr &&
                   LoadSection(*step.layout, stream, parts.values) == 1;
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
        case RecordPart::kSection:
            return LoadKept(step, parts, stream);
        case RecordPart::kLink:
            // An unlinked point succeeds without touching the stream, because SaveStep writes
            // nothing for it.
            return !HasLink(parts) || LoadKept(step, parts, stream);
        case RecordPart::kDayTable:
            return LoadTable(step, parts.table, stream);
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
            return step.layout != nullptr && parts.values != nullptr
                       ? SaveSection(*step.layout, parts.values, stream)
                       : 0;
        case RecordPart::kSeriesHead:
            // Writes the constant 4, the one count that LoadSeriesHead accepts.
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
            // Reduced to 0 or 1 on the way out as well, so a byte of 5 is written as 1.
            return parts.record_flag != nullptr ? WriteInt(stream, *parts.record_flag != 0 ? 1 : 0)
                                                : 0;
        case RecordPart::kSection:
            return SaveKept(step, parts, stream);
        case RecordPart::kLink:
            return HasLink(parts) ? SaveKept(step, parts, stream) : 1;
        case RecordPart::kDayTable:
            return SaveTable(step, parts.table, stream);
    }
    return 0;
}

}  // namespace

// Compares the layouts' addresses, not their contents, so the step and the kind's Keep call must
// name the same object. A layout that was not handed over gives null, on which LoadKept and
// SaveKept fail.
void* RecordParts::Kept(const SectionLayout* layout) const {
    if (layout == nullptr) {
        return nullptr;
    }
    for (const KeptSection& kept : sections) {
        if (kept.layout == layout) {
            return kept.record;
        }
    }
    return nullptr;
}

bool LoadPointRecord(CMiraPoint& point, const PointRecord& record, const RecordParts& parts,
                     CUtlFFSStream& stream) {
    const FormTexts& texts = record.texts;
    const int32_t version = ReadInt(stream);
    // With oldest 0 and version 2, a record of 0, 1 or 2 passes, while 3 or -1 is refused.
    if (version < record.oldest || version > record.version) {
        PrintFormLine(texts.version);
        return false;
    }
    for (int32_t k = 0; k < record.step_count; ++k) {
        const RecordStep& step = record.steps[k];
        // A step with from_version 1 is skipped for a version 0 record, and its part keeps the
        // value it had before the load.
        if (step.from_version <= version && !LoadStep(point, texts, step, parts, stream)) {
            return false;
        }
    }
    // The tag Di-P expects the line :Di-P here, so steps that took too few or too many lines are
    // noticed at the latest now. The temporary TagLine lives until the call has returned.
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
            // The lines already written stay in the stream; the caller learns of the failure only
            // by the 0.
            return 0;
        }
    }
    return WriteLine(stream, TagLine(":", tag).text);
}

int32_t AddPointByKindRule(CMiraPoint* point, const FormTexts& texts) {
    // The tag that heads the saved record also selects the add rule, so it must match the
    // registry's spelling.
    const PointKind* kind = FindPointKindOfTag(texts.tag);
    if (kind == nullptr) {
        return 0;
    }
    return CPntManager::getObj()->AddPoint(point, *kind->add);
}

// Only 1 counts as filed, so an unknown tag, answered with 0 by AddPointByKindRule, prints the
// same line as a refusal by the manager.
bool IsAddedToManager(int32_t added, const FormTexts& texts) {
    if (added == 1) {
        return true;
    }
    PrintFormLine(texts.add);
    return false;
}

void PrintFormLine(const char* text) {
    // Lets callers pass an optional text without testing it first.
    if (text == nullptr) {
        return;
    }
    PrintLine(text);
}
