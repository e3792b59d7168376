// The records of the three network analog output forms in ManagerData.mpd
// and the lines each form prints when its record or its registration fails.
#include "points/kind/io_value_layouts.h"
#include "points/network/xr_aio/xr_ao.h"

namespace {

// "XrAo", "XrAo-P", "XrAo-R": PCom, AoCom, the stored value.
constexpr RecordStep kSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kAoCom},
    {RecordPart::kValues, &kAoStoredValue},
};

constexpr FormTexts kLocalTexts{"XrAo", "Illegal Data Vaersion of XrAoLocal", nullptr,
                                "Illegal End Name of XrAoLocal",
                                "Could not Add to Manager XrAoLocal"};
constexpr FormTexts kProxyTexts{"XrAo-P", "Illegal Data Vaersion of XrAoProxy", nullptr,
                                "Illegal End Name of XrAoProxy",
                                "Could not Add to Manager XrAoProxy"};
constexpr FormTexts kRemoteTexts{"XrAo-R", "Illegal Data Vaersion of XrAoRemote", nullptr,
                                 "Illegal End Name of XrAoRemote",
                                 "Could not Add to Manager XrAo-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kSteps);

}  // namespace

const PointRecord& CPntXrAoLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrAoProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrAoRemote::Record() const {
    return kRemoteRecord;
}
