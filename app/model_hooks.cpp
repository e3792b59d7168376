/*
 * Adapts the point model, the hot-water-supply groups and the history to the function signatures
 * that the lower layers' hooks expect, and installs these adapters. Installing hands over
 * functions; the adapters look up their point or group only when a hook is called. A lookup that
 * finds nothing returns 0 or false and leaves the caller's outputs untouched, so callers must test
 * the result before using them.
 */
#include "app/model_hooks.h"

#include <algorithm>
#include <iterator>

#include "app/csv_row.h"
#include "history/history_manager.h"
#include "history/point_queries.h"
#include "managers/hws/hws_group_info.h"
#include "managers/programs/program_csv_row.h"
#include "points/core/area/area_access.h"
#include "points/core/gui_lib/addr_text.h"
#include "points/core/gui_lib/pnt_com_readers.h"
#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"
#include "points/io/bacnet_dev/bacnet_dev.h"
#include "points/kind_registry.h"

namespace {

// ---- What the history texts read of the point model ----

int32_t PointPortAddress(int32_t point_id, int32_t* port, int32_t* address) {
    PCom_t record;
    if (CPntGUILib::GetPCom(point_id, &record) == 0) {
        return 0;
    }
    *port = record.port_no;
    *address = record.concent_addr;
    return 1;
}

bool AreaName(int32_t area_id, CUtlName* name) {
    // The null test comes first, so the dereference is reached only with a real name.
    return name != nullptr && GetAreaName(area_id, *name);
}

// The Vistra address of a point that the lookup finds.
template <CMiraPoint* (CPntManager::*Find)(int32_t)>
bool VistraAddress(int32_t point_id, int32_t* address) {
    // The lookup is a template argument, so one body serves two kinds and each instance is still a
    // plain function. A point of the other kind is not found: an outdoor unit's id asked of the
    // virtual pulse lookup gives false.
    CMiraPoint* point = (CPntManager::getObj()->*Find)(point_id);
    if (point == nullptr) {
        return false;
    }
    *address = point->GetVistraAddress();
    return true;
}

CBasicStr<char16_t> AddrText(int32_t disp_type, int32_t address) {
    CBasicStr<char16_t> text;
    CPntGUILib::GetAddrText(disp_type, address, text);
    return text;
}

CBasicStr<char16_t> ErrCodeText(int32_t disp_type, int32_t error_code) {
    CBasicStr<char16_t> text;
    // The text comes first here but last in GetAddrText. The display type and the code are both
    // int32_t, so swapping them would still compile.
    CPntGUILib::GetErrCodeText(text, disp_type, error_code);
    return text;
}

// The name and group number of a hot-water-supply group's record.
bool HwsGroupNameAndNo(int32_t group_id, CBasicStr<char16_t>* name, int32_t* group_no) {
    PHwsPrp_t record;
    if (!GetHwsGroupInfo(group_id, record)) {
        return false;
    }
    if (name != nullptr) {
        // The name ends at its first zero unit, or at the end of the array when it fills it
        // entirely. "Tank room" gives a length of 9.
        const char16_t* end = std::find(std::begin(record.name), std::end(record.name), u'\0');
        name->Assign(record.name, static_cast<int32_t>(end - record.name));
    }
    // Either output may be null, so a caller can ask for the name or the number alone.
    if (group_no != nullptr) {
        *group_no = record.group_no;
    }
    return true;
}

// The temperature flag of the point's analog common settings.
int32_t AiComTempFlag(int32_t point_id, int32_t* temp_flag) {
    AiCom_t record;
    if (CPntGUILib::GetAiCom(point_id, &record) == 0) {
        return 0;
    }
    *temp_flag = record.temp_flag;
    return 1;
}

// What a point list shows of a hot-water-supply group: its group id (the
// second integer of its record) and its name.
bool HwsGroupListInfo(int32_t group_id, HwsGroupListInfo_t& info) {
    PHwsPrp_t record;
    if (!GetHwsGroupInfo(group_id, record)) {
        return false;
    }
    info.common_value = record.group_id;
    // Copies the whole array, terminator and the units after it included, so info.name must have
    // room for all of record.name.
    std::copy(std::begin(record.name), std::end(record.name), info.name);
    return true;
}

// ---- The history event of a BACnet device removed at start ----

void PostDeviceRemoved(int32_t instance, int32_t /*value1*/, int32_t /*value2*/,
                       int32_t /*value3*/) {
    PostHistoryBACnetServerE212(instance);
}

}  // namespace

void InstallHistoryPointQueries() {
    HistoryPointQueries_t queries;
    queries.get_point_name = CPntGUILib::GetPntName;
    queries.get_point_disp_type = CPntGUILib::GetPntDispType;
    queries.get_point_port_address = PointPortAddress;
    queries.get_area_name = AreaName;
    queries.get_outer_vistra_address = VistraAddress<&CPntManager::FindXrOuterById>;
    queries.get_virtual_pi_vistra_address = VistraAddress<&CPntManager::FindVirtualPiById>;
    queries.get_hws_group = HwsGroupNameAndNo;
    queries.get_addr_text = AddrText;
    queries.get_err_code_text = ErrCodeText;
    queries.get_ai_com_temp_flag = AiComTempFlag;
    // The queries go over as one set, so a new query must be assigned above this call.
    SetHistoryPointQueries(queries);
}

void InstallHwsGroupReader() {
    SetHwsGroupReader(HwsGroupListInfo);
}

void InstallBACnetDevRemovedReporter() {
    SetBACnetDevRemovedReporter(PostDeviceRemoved);
}

void InstallProgramCsvRowWriter() {
    SetProgramCsvRowWriter(WriteCsvRow);
}

void InstallModelHooks() {
    InstallHistoryPointQueries();
    InstallKindReaders();
    InstallHwsGroupReader();
    InstallBACnetDevRemovedReporter();
    InstallProgramCsvRowWriter();
}
