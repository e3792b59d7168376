/*
 * Checks the network configuration by writing "/netConfig.xml" through the fixture, constructing
 * the object and asking its getters. The file is read in the constructor, so each case writes its
 * text first and then makes a fresh object. The cases cover the defaults, the unit an address goes
 * to, the cutting of long texts, the DHCP flag and the escapes in the controller name.
 */
#include "stores/config/sys_init_net_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "stores/config/config_test_fixture.h"
#include "stores/config/net_user_passwd.h"

namespace {

class NetConfigTest : public ConfigTest {
protected:
    void Write(const std::string& body) { Put("/netConfig.xml", XmlDoc(body)); }
};

TEST_F(NetConfigTest, DefaultsWithoutTheFile) {
    const CSysInitNetConfig config;
    for (int32_t unit = 0; unit < kConfigUnitCount; ++unit) {
        char address[32];
        std::snprintf(address, sizeof address, "192.168.0.%d", static_cast<int>(unit + 1));
        EXPECT_STREQ(config.GetField(unit, NetConfigField::kIpAddr), address);
        EXPECT_STREQ(config.GetField(unit, NetConfigField::kSubnetMask), "255.255.255.0");
        EXPECT_STREQ(config.GetField(unit, NetConfigField::kDefaultGateway), "0.0.0.0");
        EXPECT_STREQ(config.GetField(unit, NetConfigField::kHostName), "localhost");
        EXPECT_STREQ(config.GetField(unit, NetConfigField::kPriDnsSvr), "0.0.0.0");
        EXPECT_STREQ(config.GetField(unit, NetConfigField::kSecDnsSvr), "0.0.0.0");
    }
    // One past the last unit, one before the first, and one past the last field: each gives an
    // empty text, not a null pointer.
    EXPECT_STREQ(config.GetField(6, NetConfigField::kIpAddr), "");
    EXPECT_STREQ(config.GetField(-1, NetConfigField::kIpAddr), "");
    EXPECT_STREQ(config.GetField(0, static_cast<NetConfigField>(6)), "");
    EXPECT_FALSE(config.IsDoDhcp());
    EXPECT_EQ(std::u16string(config.GetControllerName().GetString()), u"Lumeira");
    EXPECT_EQ(config.GetReserved(), -1);
    EXPECT_NE(CNetUserPasswd::getObj(), nullptr);  // the login list is made on the way
}

TEST_F(NetConfigTest, AddressesByUnit) {
    // Seven characters more than the 63 that a host name keeps.
    const std::string seventy(70, 'h');
    // Each body is placed inside "network", and one field of one unit is then compared. The rows
    // with "zor6" and "zor-1" look at unit 0, because a wrongly handled unit number would let the
    // value land there. The last row closes "network" early, so its address stands outside and
    // unit 0 must keep 192.168.0.1.
    const struct {
        const char* what;
        std::string body;
        int32_t unit;
        NetConfigField field;
        std::string value;
    } cases[] = {
        {"directly inside network", "<ip-addr>10.0.0.9</ip-addr>", 0, NetConfigField::kIpAddr,
         "10.0.0.9"},
        {"inside a unit element", "<zor2><ip-addr>10.0.0.3</ip-addr></zor2>", 2,
         NetConfigField::kIpAddr, "10.0.0.3"},
        {"after a unit element it is unit 0's",
         "<zor2><subnet-mask>255.0.0.0</subnet-mask></zor2><ip-addr>10.0.0.1</ip-addr>", 0,
         NetConfigField::kIpAddr, "10.0.0.1"},
        {"unit 2 keeps its default", "<zor2></zor2><ip-addr>10.0.0.1</ip-addr>", 2,
         NetConfigField::kIpAddr, "192.168.0.3"},
        {"a unit outside 0..5 stores nothing", "<zor6><ip-addr>10.0.0.7</ip-addr></zor6>", 0,
         NetConfigField::kIpAddr, "192.168.0.1"},
        {"a negative unit stores nothing", "<zor-1><host-name>x</host-name></zor-1>", 0,
         NetConfigField::kHostName, "localhost"},
        {"a long host name keeps 63", "<host-name>" + seventy + "</host-name>", 0,
         NetConfigField::kHostName, seventy.substr(0, 63)},
        {"a long address keeps 18",
         "<zor5><sec-dns-svr>1234567890123456789012</sec-dns-svr></zor5>", 5,
         NetConfigField::kSecDnsSvr, "123456789012345678"},
        {"an empty element empties the field", "<default-gateway></default-gateway>", 0,
         NetConfigField::kDefaultGateway, ""},
        {"outside network ignored", "</network><network2><ip-addr>1.1.1.1</ip-addr></network2>", 0,
         NetConfigField::kIpAddr, "192.168.0.1"},
    };
    for (const auto& c : cases) {
        Write("<network>" + c.body + "</network>");
        const CSysInitNetConfig config;
        EXPECT_EQ(config.GetField(c.unit, c.field), c.value) << c.what;
    }
}

TEST_F(NetConfigTest, DhcpAndControllerName) {
    const struct {
        std::string body;
        bool dhcp;
        std::u16string name;
    } cases[] = {
        {"<do-dhcp>1</do-dhcp>", true, u"Lumeira"},
        {"<do-dhcp>2</do-dhcp>", false, u"Lumeira"},
        {"<zor0><do-dhcp>1</do-dhcp></zor0>", false, u"Lumeira"},
        {"<controller-name>\\u004e\\u00e9</controller-name>", false, u"N\u00e9"},
        {"<zor1><controller-name>\\u004e</controller-name></zor1>", false, u"Lumeira"},
    };
    for (const auto& c : cases) {
        Write("<network>" + c.body + "</network>");
        const CSysInitNetConfig config;
        EXPECT_EQ(config.IsDoDhcp(), c.dhcp) << c.body;
        // GetString may give null here, and a std::u16string must not be built from a null
        // pointer, so null is compared as an empty name.
        const char16_t* name = config.GetControllerName().GetString();
        EXPECT_EQ(std::u16string(name != nullptr ? name : u""), c.name) << c.body;
    }
}

}  // namespace
