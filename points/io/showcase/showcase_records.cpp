// The record of the showcase point in ManagerData.mpd and the lines it
// prints when its record or its registration fails.  The measurement, the
// alarm flags and the timers are not part of it.
#include "points/io/showcase/showcase.h"

namespace {

// "Showcase": PCom, ShowcaseP, ShowcaseAiWatchP.
constexpr RecordStep kSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kSection, &kShowcaseP},
    {RecordPart::kSection, &kShowcaseAiWatchP},
};

constexpr FormTexts kTexts{"Showcase", "Illegal Data Version of ShowcaseLocal", nullptr,
                           "Illegal End Name of ShowcaseLocal",
                           "Could not Add to Manager Showcase"};

IO_POINT_RECORD(kRecord, kTexts, kSteps);

}  // namespace

const PointRecord& CPntShowcaseLocal::Record() const {
    return kRecord;
}
