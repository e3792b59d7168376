// Test-only stand-ins for the point model and the accounts as the history
// texts see them: a few points, areas and groups, installed through the
// history's query hooks, and dropped again when the fixture ends.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/messages/catalogue_test_support.h"
#include "history/history_info.h"
#include "history/point_queries.h"
#include "stores/accounts/kro_auth_manager.h"

struct FakePoint {
    std::u16string name;
    int32_t disp_type = 0;
    int32_t port = 0;
    int32_t address = 0;
    int32_t vistra = -1;  // >= 0: an outdoor unit or virtual pulse point with this address
};

struct FakeModel {
    std::map<int32_t, FakePoint> points;
    std::map<int32_t, CUtlName> areas;
    std::map<int32_t, std::pair<std::u16string, int32_t>> groups;  // name, group number
    // How often the names of each id were asked for, found or not.
    std::map<int32_t, int32_t> point_name_lookups;
    std::map<int32_t, int32_t> area_name_lookups;
    std::map<int32_t, int32_t> group_lookups;
};

inline FakeModel& Fakes() {
    static FakeModel model;
    return model;
}

inline void InstallFakePointModel() {
    HistoryPointQueries_t q;
    q.get_point_name = [](int32_t id, CBasicStr<char16_t>* name) -> int32_t {
        ++Fakes().point_name_lookups[id];
        auto it = Fakes().points.find(id);
        if (it == Fakes().points.end() || name == nullptr) {
            return 0;
        }
        name->SetText(it->second.name.c_str());
        return 1;
    };
    q.get_point_disp_type = [](int32_t id) -> int32_t {
        auto it = Fakes().points.find(id);
        return it == Fakes().points.end() ? 0 : it->second.disp_type;
    };
    q.get_point_port_address = [](int32_t id, int32_t* port, int32_t* address) -> int32_t {
        auto it = Fakes().points.find(id);
        if (it == Fakes().points.end()) {
            return 0;
        }
        *port = it->second.port;
        *address = it->second.address;
        return 1;
    };
    q.get_area_name = [](int32_t id, CUtlName* name) {
        ++Fakes().area_name_lookups[id];
        auto it = Fakes().areas.find(id);
        if (it == Fakes().areas.end()) {
            return false;
        }
        *name = it->second;
        return true;
    };
    auto vistra = [](int32_t id, int32_t type, int32_t* address) {
        auto it = Fakes().points.find(id);
        if (it == Fakes().points.end() || it->second.disp_type != type || it->second.vistra < 0) {
            return false;
        }
        *address = it->second.vistra;
        return true;
    };
    static decltype(vistra) s_vistra = vistra;
    q.get_outer_vistra_address = [](int32_t id, int32_t* a) { return s_vistra(id, 8, a); };
    q.get_virtual_pi_vistra_address = [](int32_t id, int32_t* a) { return s_vistra(id, 24, a); };
    q.get_hws_group = [](int32_t id, CBasicStr<char16_t>* name, int32_t* group_no) {
        ++Fakes().group_lookups[id];
        auto it = Fakes().groups.find(id);
        if (it == Fakes().groups.end()) {
            return false;
        }
        name->SetText(it->second.first.c_str());
        *group_no = it->second.second;
        return true;
    };
    // The display helpers' texts, recognisable: "A<type>:<address>", "E<type>:<code>".
    q.get_addr_text = [](int32_t type, int32_t address) {
        return CBasicStr<char16_t>(u"A") + DecimalText(type) + CBasicStr<char16_t>(u":") +
               DecimalText(address);
    };
    q.get_err_code_text = [](int32_t type, int32_t code) {
        return CBasicStr<char16_t>(u"E") + DecimalText(type) + CBasicStr<char16_t>(u":") +
               DecimalText(code);
    };
    SetHistoryPointQueries(q);
}

// A record of the code about point 44 of display type 1 at port 2, address
// 17, with error code 4.
inline CKroHistoryInfo PointEventRecord(uint32_t code) {
    CKroHistoryInfo r(code);
    r.pointType = 1;
    r.port = 2;
    r.address = 17;
    r.targetId = 44;
    r.errorCode = 4;
    return r;
}

// The accounts as they stand without an accounts file.
inline void FreshAccounts() {
    CKroAuthManager::create()->SetDefaults();
}

// A fixture with the catalogue, the fake point model and fresh accounts.
class HistoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureCatalogue();
        Fakes() = FakeModel();
        InstallFakePointModel();
        FreshAccounts();
    }
    void TearDown() override {
        ResetHistoryPointQueries();
        Fakes() = FakeModel();
        FreshAccounts();
    }
};
