/*
 * Forwards each history query to a function pointer in one shared table, or gives a neutral answer
 * (0, false or an empty text) when that pointer is null. SetHistoryPointQueries merges answers
 * into the table and ResetHistoryPointQueries clears it; the query functions only read it. Nothing
 * here locks the table, so installing must be finished before other threads ask.
 */
#include "history/point_queries.h"

namespace {

HistoryPointQueries_t g_queries;

// Takes an installed answer over the current one.
template <class Fn>
void Take(Fn& slot, Fn installed) {
    // Skipping null makes installs add up: a second call that sets only get_area_name keeps the
    // get_point_name of the first.
    if (installed != nullptr) {
        slot = installed;
    }
}

}  // namespace

void SetHistoryPointQueries(const HistoryPointQueries_t& q) {
    Take(g_queries.get_point_name, q.get_point_name);
    Take(g_queries.get_point_disp_type, q.get_point_disp_type);
    Take(g_queries.get_point_port_address, q.get_point_port_address);
    Take(g_queries.get_area_name, q.get_area_name);
    Take(g_queries.get_outer_vistra_address, q.get_outer_vistra_address);
    Take(g_queries.get_virtual_pi_vistra_address, q.get_virtual_pi_vistra_address);
    Take(g_queries.get_hws_group, q.get_hws_group);
    Take(g_queries.get_addr_text, q.get_addr_text);
    Take(g_queries.get_err_code_text, q.get_err_code_text);
    Take(g_queries.get_ai_com_temp_flag, q.get_ai_com_temp_flag);
}

void ResetHistoryPointQueries() {
    // Assigning a fresh table is what brings the nulls back, since Take ignores them.
    g_queries = HistoryPointQueries_t();
}

int32_t HistoryGetPointName(int32_t point_id, CBasicStr<char16_t>* name) {
    // Without an installed answer name is not written, so the caller must check for 0 before using
    // it.
    return g_queries.get_point_name != nullptr ? g_queries.get_point_name(point_id, name) : 0;
}

int32_t HistoryGetPointDispType(int32_t point_id) {
    return g_queries.get_point_disp_type != nullptr ? g_queries.get_point_disp_type(point_id) : 0;
}

int32_t HistoryGetPointPortAddress(int32_t point_id, int32_t* port, int32_t* address) {
    // Neither port nor address is written on this path.
    if (g_queries.get_point_port_address == nullptr) {
        return 0;
    }
    return g_queries.get_point_port_address(point_id, port, address);
}

bool HistoryGetAreaName(int32_t area_id, CUtlName* name) {
    // The && stops at a null pointer, so no call goes through it and name keeps its old value.
    return g_queries.get_area_name != nullptr && g_queries.get_area_name(area_id, name);
}

bool HistoryGetOuterVistraAddress(int32_t point_id, int32_t* address) {
    return g_queries.get_outer_vistra_address != nullptr &&
           g_queries.get_outer_vistra_address(point_id, address);
}

bool HistoryGetVirtualPiVistraAddress(int32_t point_id, int32_t* address) {
    return g_queries.get_virtual_pi_vistra_address != nullptr &&
           g_queries.get_virtual_pi_vistra_address(point_id, address);
}

bool HistoryGetHwsGroup(int32_t group_id, CBasicStr<char16_t>* name, int32_t* group_no) {
    return g_queries.get_hws_group != nullptr && g_queries.get_hws_group(group_id, name, group_no);
}

CBasicStr<char16_t> HistoryGetAddrText(int32_t disp_type, int32_t address) {
    if (g_queries.get_addr_text == nullptr) {
        return CBasicStr<char16_t>();
    }
    return g_queries.get_addr_text(disp_type, address);
}

CBasicStr<char16_t> HistoryGetErrCodeText(int32_t disp_type, int32_t error_code) {
    if (g_queries.get_err_code_text == nullptr) {
        return CBasicStr<char16_t>();
    }
    return g_queries.get_err_code_text(disp_type, error_code);
}

int32_t HistoryGetAiComTempFlag(int32_t point_id, int32_t* temp_flag) {
    // The output pointer is checked here as well, so an installed answer gets a non-null temp_flag
    // from this function.
    if (g_queries.get_ai_com_temp_flag == nullptr || temp_flag == nullptr) {
        return 0;
    }
    return g_queries.get_ai_com_temp_flag(point_id, temp_flag);
}
