// Display kind, name, common records and list-item record of a point.
#include "points/core/area/area_access.h"
#include "points/core/gui_lib/pnt_com_readers.h"
#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/core/mira_point.h"
#include "points/core/textblock/holder_records.h"

namespace {

// One row of the table that DispKindOf searches: an inner type and the display kind it stands for.
struct InnerKind {
    int32_t inner_type;
    int32_t disp_kind;
};

// Inner types without a row here get display kind 0 from DispKindOf, so a new inner type that
// needs its own kind must be added here.
constexpr InnerKind kInnerKinds[] = {
    {kInnerIndoor, kDispIndoor},
    {kInnerVent, kDispVent},
    {kInnerChiller, kDispChiller},
    {kInnerArvena, kDispArvena},
};

// Only kTypeXrUnit is split by its inner type. For every other type the type number itself is the
// display kind, whatever the inner type holds.
int32_t DispKindOf(CMiraPoint& point) {
    const int32_t type = point.GetType();
    if (type != kTypeXrUnit) {
        return type;
    }
    const int32_t inner = point.GetInnerType();
    for (const InnerKind& k : kInnerKinds) {
        if (k.inner_type == inner) {
            return k.disp_kind;
        }
    }
    return 0;  // the air-handling unit and the fan-step ventilator
}

// Taking the array by reference fixes its length at compile time, so a text that fills all units
// without a NUL is still read only to the array's end.
void SetUnitText(ListItemInfo_t& info, const char16_t (&unit_text)[kListUnitTextUnits]) {
    info.unit_text.Assign(unit_text, kListUnitTextUnits);
}

// What the point's kind adds: the unit text and, for analog points, the
// temperature flag (and the unit kind of the analog outputs).
void AddKindRecord(CMiraPoint& point, ListItemInfo_t& info) {
    // The switch goes by the point's type, not its display kind. When a reader fails, the fields
    // keep the initial values that GetListItemInfo gave them, and the item is still listed.
    switch (point.GetType()) {
        case kTypeCorePi:
        case kTypeVirtualPi:
        case kTypeWagoPi: {
            PiCom_t record;
            if (ReadPiCom(point, record)) {
                SetUnitText(info, record.unit_text);
            }
            break;
        }
        case kTypePAi:
        case kTypeWagoAi:
        case kTypeBACnetAi: {
            AiCom_t record;
            if (ReadAiCom(point, record)) {
                SetUnitText(info, record.unit_text);
                info.temp_flag = record.temp_flag;
            }
            break;
        }
        case kTypeWagoAo:
        case kTypeBACnetAo: {
            AoCom_t record;
            if (ReadAoCom(point, record)) {
                SetUnitText(info, record.unit_text);
                info.temp_flag = record.temp_flag;
                // The kinds' getters set the decimal exponent by the user's
                // temperature unit: it is the record's unit kind.
                info.unit_kind = record.decimal_exponent;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

// A result of 0 has two meanings: no such point, or a kTypeXrUnit point whose inner type has no
// row in kInnerKinds.
int32_t CPntGUILib::GetPntDispType(int32_t point_id) {
    CMiraPoint* point = LookupPoint(point_id);
    return point == nullptr ? 0 : DispKindOf(*point);
}

int32_t CPntGUILib::GetPntName(int32_t point_id, CBasicStr<char16_t>* name) {
    CMiraPoint* point = LookupPoint(point_id);
    if (point == nullptr || name == nullptr) {
        return 0;
    }
    PCom_t record;
    point->GetPCom(record);
    // The length bound matters because a name may fill the whole field and then has no NUL.
    name->Assign(record.mgmtpt_name, kPointNameUnits);
    return 1;
}

int32_t CPntGUILib::GetPCom(int32_t point_id, PCom_t* record) {
    CMiraPoint* point = LookupPoint(point_id);
    if (point == nullptr || record == nullptr) {
        return 0;
    }
    point->GetPCom(*record);
    return 1;
}

int32_t CPntGUILib::GetAiCom(int32_t point_id, AiCom_t* record) {
    CMiraPoint* point = LookupPoint(point_id);
    if (point == nullptr || record == nullptr) {
        return 0;
    }
    // The record is read into a local copy first, so the caller's record stays unchanged when the
    // read fails.
    AiCom_t copy;
    if (!ReadAiCom(*point, copy)) {
        return 0;
    }
    *record = copy;
    return 1;
}

// Item type 1 is looked up as an area, and type 2 as a point and then as a hot-water-supply group.
// Any other type fails.
bool CPntGUILib::GetListItemInfo(const CMiraCtrlAreaPntID& item, ListItemInfo_t& info) {
    // The reset comes before any check, so a reused record carries nothing over from the previous
    // item, and a false result leaves initial values.
    info = ListItemInfo_t{};
    if (item.type == 1) {
        ACom_t record;
        if (!GetAreaCom(item.id, record)) {
            return false;
        }
        info.common_value = record.common_value;
        GetAreaName(item.id, info.name);
        return true;
    }
    if (item.type != 2) {
        return false;
    }
    // Points are tried before groups, so an identifier known as both gives the point.
    if (CMiraPoint* point = LookupPoint(item.id)) {
        PCom_t record;
        point->GetPCom(record);
        info.common_value = record.common_value;
        info.name.SetName(CBasicStr<char16_t>(record.mgmtpt_name, kPointNameUnits));
        info.extra_value = record.extra_value;
        info.disp_kind = DispKindOf(*point);
        AddKindRecord(*point, info);
        return true;
    }
    // For a group only the kind, common value and name are filled; the unit text, flags and extra
    // value stay initial.
    HwsGroupListInfo_t group;
    if (!ReadHwsGroup(item.id, group)) {
        return false;
    }
    info.disp_kind = kHwsGroupDispKind;
    info.common_value = group.common_value;
    info.name.SetName(CBasicStr<char16_t>(group.name, kPointNameUnits));
    return true;
}
