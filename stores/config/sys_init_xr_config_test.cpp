/*
 * Writes small "/xrConfig.xml" files and checks what a newly built CSysInitXrConfig reports for
 * them. The constructor loads the file, so each test that needs one calls Write first and builds
 * the object afterwards. The tests go from the defaults through the numbering of ports and the
 * fields allowed in each place to files with far more ports and units than the table holds.
 */
#include "stores/config/sys_init_xr_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stores/config/config_test_fixture.h"

namespace {

class XrConfigTest : public ConfigTest {
protected:
    // Replaces the whole file; an object built earlier keeps what it has read.
    void Write(const std::string& body) { Put("/xrConfig.xml", XmlDoc("<xr>" + body + "</xr>")); }
};

// Only the address is given, so it serves as a mark that shows in which record the port landed.
std::string Port(int address) {
    return "<port><address>" + std::to_string(address) + "</address></port>";
}

struct PortExpectation {
    int32_t unit;
    int32_t port;
    bool configured;
    // 15 with configured false means an untouched record; -1 means that the lookup found no
    // record.
    int32_t address;
};

TEST_F(XrConfigTest, DefaultsWithoutTheFile) {
    const CSysInitXrConfig config;
    EXPECT_EQ(config.GetUnitCount(), 0);
    EXPECT_TRUE(config.IsForceStopMode());
    // Unit 5, port 7 is the last record of the table; units from 6 and ports from 8 lie just past
    // it.
    const XrPortRecord_t* record = config.GetRecord(5, 7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->valid, 0);
    EXPECT_EQ(record->type, 3);
    EXPECT_EQ(record->address, 15);
    EXPECT_EQ(record->indoor_num, 64);
    EXPECT_EQ(record->porttype, 0);
    EXPECT_EQ(config.GetRecord(6, 0), nullptr);
    EXPECT_EQ(config.GetRecord(0, 8), nullptr);
    EXPECT_FALSE(config.IsPortConfigured(0, 0));
    EXPECT_EQ(config.GetPortAddress(3, 0), 15);  // no unit named: every unit reads unit 0
}

TEST_F(XrConfigTest, PortsByUnitAndOrder) {
    // The addresses run from 100 to 108: port 7 must hold 107, and 108 must not replace it.
    std::string nine_ports;
    for (int i = 0; i < 9; ++i) {
        nine_ports += Port(100 + i);
    }
    // In the third case "zor1" restarts the index and takes address 2 as port 0. Its end tag
    // leaves unit 1 and index 1 in place, so address 3 lands in unit 1, port 1. In the last case
    // 11 is not stored either, although its text stands before the mismatched end tag.
    const struct {
        const char* what;
        std::string body;
        int32_t unit_count;
        std::vector<PortExpectation> ports;
    } cases[] = {
        {"unit 0 with two ports",
         "<zor0>" + Port(10) + Port(11) + "</zor0>",
         1,
         {{0, 0, true, 10}, {0, 1, true, 11}, {0, 2, false, 15}, {1, 0, false, -1}}},
        {"ports directly under xr fill unit 0",
         Port(10) + Port(12),
         0,
         {{0, 0, true, 10}, {0, 1, true, 12}, {4, 1, true, 12}, {-7, 0, true, 10}}},
        {"a port under xr continues the last unit",
         "<zor0>" + Port(1) + "</zor0><zor1>" + Port(2) + "</zor1>" + Port(3),
         2,
         {{0, 0, true, 1}, {1, 0, true, 2}, {1, 1, true, 3}, {0, 1, false, 15}}},
        {"unit 6 is ignored", "<zor6>" + Port(10) + "</zor6>", 0, {{0, 0, false, 15}}},
        {"unit -1 is ignored",
         "<zor0>" + Port(5) + "</zor0><zor-1>" + Port(10) + "</zor-1>",
         1,
         {{0, 0, true, 5}, {0, 1, false, 15}}},
        {"a port under xr after unit 6 is ignored",
         "<zor6></zor6>" + Port(10),
         0,
         {{0, 0, false, 15}}},
        {"a unit below an earlier count",
         "<zor3>" + Port(30) + "</zor3><zor1>" + Port(10) + "</zor1>",
         4,
         {{3, 0, true, 30}, {1, 0, true, 10}, {4, 0, false, -1}}},
        {"a ninth port is ignored",
         "<zor0>" + nine_ports + "</zor0>",
         1,
         {{0, 7, true, 107}, {0, 8, false, -1}}},
        {"the address keeps its low 8 bits",
         "<zor0>" + Port(266) + Port(-1) + "</zor0>",
         1,
         {{0, 0, true, 10}, {0, 1, true, 255}}},
        {"an empty field still configures the port",
         "<zor0><port><indoor-num></indoor-num></port></zor0>",
         1,
         {{0, 0, true, 15}}},
        {"a port without fields stays unconfigured",
         "<zor0><port></port>" + Port(9) + "</zor0>",
         1,
         {{0, 0, false, 15}, {0, 1, true, 9}}},
        {"a unit numbered huge is ignored",
         "<zor99999999999>" + Port(10) + "</zor99999999999>",
         0,
         {{0, 0, false, 15}}},
        {"a parse error keeps the ports before it",
         "<zor0>" + Port(10) + "<port><address>11</addres></port></zor0>",
         1,
         {{0, 0, true, 10}, {0, 1, false, 15}}},
    };
    // Each pass builds a new object, so no record carries over from the case before.
    for (const auto& c : cases) {
        Write(c.body);
        const CSysInitXrConfig config;
        EXPECT_EQ(config.GetUnitCount(), c.unit_count) << c.what;
        for (const PortExpectation& p : c.ports) {
            EXPECT_EQ(config.IsPortConfigured(p.unit, p.port), p.configured)
                << c.what << " unit " << p.unit << " port " << p.port;
            EXPECT_EQ(config.GetPortAddress(p.unit, p.port), p.address)
                << c.what << " unit " << p.unit << " port " << p.port;
        }
    }
}

TEST_F(XrConfigTest, FieldsAndPortType) {
    // No address is given here: the port must count as configured through its other fields.
    Write(
        "<force-stop-mode>0</force-stop-mode>"
        "<port><type>7</type><indoor-num>12</indoor-num><porttype>1</porttype></port>");
    const CSysInitXrConfig direct;
    EXPECT_FALSE(direct.IsForceStopMode());
    const XrPortRecord_t* record = direct.GetRecord(0, 0);
    EXPECT_EQ(record->valid, 1);
    EXPECT_EQ(record->type, 7);
    EXPECT_EQ(record->indoor_num, 12);
    EXPECT_EQ(direct.GetPortType(0, 0), 1);  // stored directly under xr

    // Inside a unit element "porttype" is not a field.
    Write("<zor0><port><porttype>1</porttype><type>4</type></port></zor0>");
    const CSysInitXrConfig in_unit;
    // "type" comes after the ignored "porttype", which shows that an unknown field does not end
    // the port.
    EXPECT_EQ(in_unit.GetRecord(0, 0)->type, 4);
    EXPECT_EQ(in_unit.GetPortType(0, 0), 0);
    // Port 8 is past the table and unit 1 is past the count of 1, so both give -1 and not the
    // default 0.
    EXPECT_EQ(in_unit.GetPortType(0, 8), -1);
    EXPECT_EQ(in_unit.GetPortType(1, 0), -1);
}

TEST_F(XrConfigTest, ManyPortsAndUnitsStayInsideTheTable) {
    std::string body;
    // Units 0 and 5 are the ends of the valid range; the other four have no records.
    for (int unit : {0, 5, 6, 7, -1, 2147483647}) {
        body += "<zor" + std::to_string(unit) + ">";
        for (int i = 0; i < 200; ++i) {
            body += Port(i);
        }
        body += "</zor" + std::to_string(unit) + ">";
    }
    // These follow a unit element outside the table, so they must not be stored in any unit.
    for (int i = 0; i < 200; ++i) {
        body += Port(i);
    }
    Write(body);
    const CSysInitXrConfig config;
    // Unit 5 is the highest one accepted, which makes the count 6.
    EXPECT_EQ(config.GetUnitCount(), 6);
    // Each address equals its port's place, so 7 here shows that ports 8 to 199 did not overwrite
    // the last record.
    EXPECT_EQ(config.GetPortAddress(5, 7), 7);
    EXPECT_EQ(config.GetPortAddress(0, 7), 7);
}

}  // namespace
