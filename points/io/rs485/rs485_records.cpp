// The record of the RS485 device point in ManagerData.mpd and the lines it
// prints when its record or its registration fails.
#include "points/io/rs485/rs485.h"

namespace {

// The if-addr of the point, one integer line.
struct IfAddrValue_t {
    int32_t if_addr = 0;
};
constexpr LineStep kIfAddrSteps[] = {
    TB_STEP(IfAddrValue_t, if_addr, kInt32, 0),
};
IO_VALUES_LAYOUT(kIfAddrValue, IfAddrValue_t, kIfAddrSteps);
static_assert(sizeof(IfAddrValue_t) == sizeof(int32_t));

// "RS485": PCom, the if-addr, RS485ChikuP, and RS485ChikuT only with the
// table switch 1.
constexpr RecordStep kSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kValues, &kIfAddrValue},
    {RecordPart::kSection, &kRS485ChikuP},
    {RecordPart::kDayTable, &kRS485ChikuT},
};

constexpr FormTexts kTexts{"RS485", "Illegal Data Version of RS485", nullptr,
                           "Illegal End Name of RS485", "Could Not Add to Manager RS485"};

IO_POINT_RECORD(kRecord, kTexts, kSteps);

}  // namespace

const PointRecord& CPntRS485::Record() const {
    return kRecord;
}
