// The records of the sequencer points in ManagerData.mpd and the lines each
// prints when its record or its registration fails (the odd spellings are
// the system's own).
#include "points/io/seq/seq_analog.h"
#include "points/io/seq/seq_digital.h"
#include "points/kind/analog_input_steps.h"
#include "points/kind/io_value_layouts.h"

namespace {

// "SeqAi": the analog input's steps, none of its own.
constexpr auto& kAiSteps = kAnalogInputSteps<>;

// "SeqAo": PCom, AoCom and the stored value.
constexpr RecordStep kAoSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kAoCom},
    {RecordPart::kValues, &kAoStoredValue},
};

// "SeqDi": PCom, Rep, Lim, the daily-data count 4 and index, D, and TT only
// with the trend flag.
constexpr RecordStep kDiSteps[] = {
    {RecordPart::kPCom},       {RecordPart::kRep},   {RecordPart::kLim},
    {RecordPart::kSeriesHead}, {RecordPart::kDaily}, {RecordPart::kTrend},
};

// "SeqDio": PCom, Rep, Lim, Wat, the stored output and the sub-type, the
// daily-data count 4 and index, D, and TT only with the trend flag.  The
// repeat output and its period are not part of the record.
constexpr RecordStep kDioSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kBinaryOutValues},
    {RecordPart::kSeriesHead},
    {RecordPart::kDaily},
    {RecordPart::kTrend},
};

constexpr FormTexts kAiTexts{"SeqAi", "Illegal Data Vaersion of SeqAiLocal", nullptr,
                             "Illegal End Name of AiLocal", "Could not Add to Manager SeqAiLocal"};
constexpr FormTexts kAoTexts{"SeqAo", "Illegal Data Vaersion of SeqAoLocal", nullptr,
                             "Illegal End Name of SeqAoLocal",
                             "Could not Add to Manager SeqAoLocal"};
constexpr FormTexts kDiTexts{"SeqDi", "Illegal Data Version of SeqDi",
                             "ReportData Size Error SeqDi", "Illegal End Name of SeqDi",
                             "Could not Add to Manager SeqDi"};
constexpr FormTexts kDioTexts{"SeqDio", "Illegal Data Version of SeqDio",
                              "ReportData Size Error SeqDio", "Illegal End Name of SeqDio",
                              "Could not Add to Manager SeqDio"};

IO_POINT_RECORD(kAiRecord, kAiTexts, kAiSteps);
IO_POINT_RECORD(kAoRecord, kAoTexts, kAoSteps);
IO_POINT_RECORD(kDiRecord, kDiTexts, kDiSteps);
IO_POINT_RECORD(kDioRecord, kDioTexts, kDioSteps);

}  // namespace

const PointRecord& CPntSeqAiLocal::Record() const {
    return kAiRecord;
}

const PointRecord& CPntSeqAoLocal::Record() const {
    return kAoRecord;
}

const PointRecord& CPntSeqDiLocal::Record() const {
    return kDiRecord;
}

const PointRecord& CPntSeqDioLocal::Record() const {
    return kDioRecord;
}
