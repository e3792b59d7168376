// The record of the analog input in ManagerData.mpd and the lines it
// prints when its record or its registration fails.
#include "points/io/core_ai/core_ai.h"

namespace {

// "Ai": PCom, AiCom, AiWat, the sample count, the trend position and T.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kAiCom},
    {RecordPart::kAiWat},
    {RecordPart::kAiTrend},
};

constexpr FormTexts kLocalTexts{"Ai", "Illegal Data Vaersion of AiLocal", nullptr,
                                "Illegal End Name of AiLocal", "Could not Add to Manager AiLocal"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);

}  // namespace

const PointRecord& CPntCoreAiLocal::Record() const {
    return kLocalRecord;
}
