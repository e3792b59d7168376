// The defrost point's record in ManagerData.mpd ("XrDefrost": PCom and the
// schedule) and the lines it prints when its record or registration fails.
#include "points/network/outer/xr_defrost.h"

namespace {

constexpr RecordStep kSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kSection, &kDefrostP},
};

constexpr FormTexts kTexts{"XrDefrost", "Illegal Data Version of XrDefrost", nullptr,
                           "Illegal End Name of XrDefrost", "Could not Add to Manager XrDefrost"};

IO_POINT_RECORD(kRecord, kTexts, kSteps);

}  // namespace

const PointRecord& CPntXrDefrostLocal::Record() const {
    return kRecord;
}
