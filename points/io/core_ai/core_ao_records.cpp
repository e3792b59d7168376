// The record of the analog output in ManagerData.mpd and the lines it
// prints when its record or its registration fails.
#include "points/io/core_ai/core_ao.h"

namespace {

constexpr LineStep kSavedSteps[] = {
    TB_STEP(AoSaved_t, saved, kFloat, 2),
};
IO_VALUES_LAYOUT(kSavedLayout, AoSaved_t, kSavedSteps);

// "Ao", "Ao-R": PCom, AoCom and the saved value.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kAoCom},
    {RecordPart::kValues, &kSavedLayout},
};

constexpr FormTexts kLocalTexts{"Ao", "Illegal Data Vaersion of AoLocal", nullptr,
                                "Illegal End Name of AoLocal", "Could not Add to Manager AoLocal"};

constexpr FormTexts kProxyTexts{"Ao-P", "Illegal Data Vaersion of AoProxy", nullptr,
                                "Illegal End Name of AoProxy", "Could not Add to Manager AoProxy"};

constexpr FormTexts kRemoteTexts{"Ao-R", "Illegal Data Vaersion of AoRemote", nullptr,
                                 "Illegal End Name of AoRemote",
                                 "Could not Add to Manager AoRemote"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kLocalSteps);

}  // namespace

const PointRecord& CPntCoreAoLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntCoreAoProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntCoreAoRemote::Record() const {
    return kRemoteRecord;
}
