// What the history record asks of the point model: point names, display
// types and addresses, area names, the Vistra addresses of outdoor units and
// virtual pulse points, the hot-water-supply groups, the temperature flag of
// analog points, and the address and error-code texts of the point display
// helpers.  Hook (a lower layer calls a higher one): the start-up installs
// the point model's answers; until it does there is no point, area or
// group, and the two display texts are empty.
#pragma once

#include <cstdint>

#include "foundation/strings/basic_str.h"
#include "foundation/strings/utl_name.h"

struct HistoryPointQueries_t {
    // The point's name and 1, or 0 when no point has the id.
    int32_t (*get_point_name)(int32_t point_id, CBasicStr<char16_t>* name) = nullptr;
    // The point's display type (type code; 101, 104, 105, 106 for the
    // indoor-type inner types), 0 when no point has the id.
    int32_t (*get_point_disp_type)(int32_t point_id) = nullptr;
    // 1 with the port number and concentrator address of the point's common
    // record, 0 when no point has the id.
    int32_t (*get_point_port_address)(int32_t point_id, int32_t* port, int32_t* address) = nullptr;
    // True with the area's display name (a text or a message number).
    bool (*get_area_name)(int32_t area_id, CUtlName* name) = nullptr;
    // True with the Vistra address when an outdoor unit (type 8) has the id.
    bool (*get_outer_vistra_address)(int32_t point_id, int32_t* address) = nullptr;
    // True with the Vistra address when a virtual pulse point (type 24) has
    // the id.
    bool (*get_virtual_pi_vistra_address)(int32_t point_id, int32_t* address) = nullptr;
    // True with the group's name and group number when a hot-water-supply
    // group has the id.
    bool (*get_hws_group)(int32_t group_id, CBasicStr<char16_t>* name, int32_t* group_no) = nullptr;
    // The address text of a display type and address.
    CBasicStr<char16_t> (*get_addr_text)(int32_t disp_type, int32_t address) = nullptr;
    // The error-code text of a display type and error code.
    CBasicStr<char16_t> (*get_err_code_text)(int32_t disp_type, int32_t error_code) = nullptr;
    // 1 with the temperature flag of the point's analog common settings (the
    // kinds that have them: types 16, 29 and 33), 0 for any other point or
    // none; the flag is not written then.
    int32_t (*get_ai_com_temp_flag)(int32_t point_id, int32_t* temp_flag) = nullptr;
};

// Installs the point model's answers; a null entry keeps the default.
// Called at start, before any worker runs.
void SetHistoryPointQueries(const HistoryPointQueries_t& queries);
// Drops every installed answer (tests).
void ResetHistoryPointQueries();

int32_t HistoryGetPointName(int32_t point_id, CBasicStr<char16_t>* name);
int32_t HistoryGetPointDispType(int32_t point_id);
int32_t HistoryGetPointPortAddress(int32_t point_id, int32_t* port, int32_t* address);
bool HistoryGetAreaName(int32_t area_id, CUtlName* name);
bool HistoryGetOuterVistraAddress(int32_t point_id, int32_t* address);
bool HistoryGetVirtualPiVistraAddress(int32_t point_id, int32_t* address);
bool HistoryGetHwsGroup(int32_t group_id, CBasicStr<char16_t>* name, int32_t* group_no);
CBasicStr<char16_t> HistoryGetAddrText(int32_t disp_type, int32_t address);
CBasicStr<char16_t> HistoryGetErrCodeText(int32_t disp_type, int32_t error_code);
int32_t HistoryGetAiComTempFlag(int32_t point_id, int32_t* temp_flag);
