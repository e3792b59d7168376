// The records of the three outdoor unit forms in ManagerData.mpd and the
// lines each form prints when its record or its registration fails.
#include "points/network/outer/xr_outer.h"

namespace {

constexpr LineStep kVistraSteps[] = {
    TB_STEP(XrOuterValues_t, vistra_address, kInt32, 0),
};
IO_VALUES_LAYOUT(kVistra, XrOuterValues_t, kVistraSteps);

constexpr LineStep kRecordIntSteps[] = {
    TB_STEP(XrOuterValues_t, record_int1, kInt32, 0),
    TB_STEP(XrOuterValues_t, record_int2, kInt32, 0),
};
IO_VALUES_LAYOUT(kRecordInts, XrOuterValues_t, kRecordIntSteps);

constexpr LineStep kLinkedSteps[] = {
    TB_STEP(XrOuterValues_t, linked_id, kInt32, 0),
};
IO_VALUES_LAYOUT(kLinked, XrOuterValues_t, kLinkedSteps);

// "XrOut" (versions 0 and 1): PCom, the Vistra address, from version 1 the
// two record ints, the linked id, ChikuP, and ChikuT only when the storage
// settings keep the day table.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kValues, &kVistra},
    {RecordPart::kValues, &kRecordInts, 1},
    {RecordPart::kValues, &kLinked},
    {RecordPart::kSection, &kChikuP},
    {RecordPart::kDayTable, &kChikuT},
};

// "XrOut-P" (version 1): as "XrOut" without the record ints.
constexpr RecordStep kProxySteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kValues, &kVistra},
    {RecordPart::kValues, &kLinked},
    {RecordPart::kSection, &kChikuP},
    {RecordPart::kDayTable, &kChikuT},
};

// "XrOut-R" (version 1): never a day table.
constexpr RecordStep kRemoteSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kValues, &kVistra},
    {RecordPart::kValues, &kLinked},
    {RecordPart::kSection, &kChikuP},
};

constexpr FormTexts kLocalTexts{"XrOut", "Illegal Data Version of XrOuter", nullptr,
                                "Illegal End Name of XrOuter", "Could Not Add to Manager XrOuter"};
constexpr FormTexts kProxyTexts{"XrOut-P", "Illegal Data Version of XrOuter-P", nullptr,
                                "Illegal End Name of XrOuter-P",
                                "Could Not Add to Manager XrOuter-P"};
constexpr FormTexts kRemoteTexts{"XrOut-R", "Illegal Data Version of XrOuter-R", nullptr,
                                 "Illegal End Name of XrOuter-R",
                                 "Could Not Add to Manager XrOuter-R"};

IO_POINT_RECORD_UP_TO(kLocalRecord, kLocalTexts, kLocalSteps, 1);
IO_POINT_RECORD_VERSIONS(kProxyRecord, kProxyTexts, kProxySteps, 1, 1);
IO_POINT_RECORD_VERSIONS(kRemoteRecord, kRemoteTexts, kRemoteSteps, 1, 1);

}  // namespace

const PointRecord& CPntXrOuterLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrOuterProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrOuterRemote::Record() const {
    return kRemoteRecord;
}
