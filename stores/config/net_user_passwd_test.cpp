/*
 * Builds login lists from a scratch file system and compares them with the built-in entries.
 * Because those entries depend on the build, the tests take their expected values from a list made
 * before any login file is written. Each new list reads the file in its constructor, so a test
 * writes first and constructs afterwards.
 */
#include "stores/config/net_user_passwd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "stores/config/config_test_fixture.h"

namespace {

// Wraps the given fields in both outer elements, so a case spells out only what differs.
class LoginTest : public ConfigTest {
protected:
    // The login file is stored compressed.
    void Write(const std::string& data) {
        Put("/FLASH/login.pas.gz",
            GzipText(XmlDoc("<login-user-name-passwd><login-user-passwd-data>" + data +
                            "</login-user-passwd-data></login-user-name-passwd>")));
    }
};

TEST_F(LoginTest, WithoutTheFileTheTwoBuiltInEntries) {
    const CNetUserPasswd list;
    EXPECT_EQ(list.GetCount(), 2);
    ASSERT_NE(list.GetEntry(0), nullptr);
    ASSERT_NE(list.GetEntry(1), nullptr);
    EXPECT_EQ(list.GetEntry(2), nullptr);
    EXPECT_EQ(list.GetEntry(-1), nullptr);
    EXPECT_EQ(list.GetEntry(0)->reserved, 0);
    // Only the length is checked, since the text itself is a build setting.
    EXPECT_LE(std::strlen(list.GetEntry(0)->passwd), 63u);
}

TEST_F(LoginTest, TheFileReplacesEntryZeroOnly) {
    const CNetUserPasswd defaults;
    // Seven characters more than a field can hold.
    const std::string seventy(70, 'p');
    const struct {
        const char* what;
        std::string data;
        std::string name;
        std::string passwd;
        int32_t level;
    } cases[] = {
        {"plain",
         "<login-user-name>op</login-user-name><login-user-passwd>pw</login-user-passwd>"
         "<login-level>3</login-level>",
         "op", "pw", 3},
        {"entities decoded", "<login-user-name>a&amp;b&lt;c</login-user-name>", "a&b<c",
         defaults.GetEntry(0)->passwd, defaults.GetEntry(0)->level},
        {"another entity cuts the text", "<login-user-name>ab&quot;cd</login-user-name>", "ab",
         defaults.GetEntry(0)->passwd, defaults.GetEntry(0)->level},
        {"a long password keeps 63", "<login-user-passwd>" + seventy + "</login-user-passwd>",
         defaults.GetEntry(0)->name, seventy.substr(0, 63), defaults.GetEntry(0)->level},
        {"an unknown element is no key", "<other>x</other><login-level>9</login-level>",
         defaults.GetEntry(0)->name, defaults.GetEntry(0)->passwd, 9},
    };
    for (const auto& c : cases) {
        // Each case replaces the file of the one before, and the list made next reads it afresh.
        Write(c.data);
        const CNetUserPasswd list;
        EXPECT_EQ(list.GetCount(), 2) << c.what;
        // The expected side is a std::string, so the characters are compared and not the array's
        // address.
        EXPECT_EQ(list.GetEntry(0)->name, c.name) << c.what;
        EXPECT_EQ(list.GetEntry(0)->passwd, c.passwd) << c.what;
        EXPECT_EQ(list.GetEntry(0)->level, c.level) << c.what;
        // Entry 1 has to stay as built in, whatever the file says.
        EXPECT_STREQ(list.GetEntry(1)->name, defaults.GetEntry(1)->name) << c.what;
        EXPECT_STREQ(list.GetEntry(1)->passwd, defaults.GetEntry(1)->passwd) << c.what;
        EXPECT_EQ(list.GetEntry(1)->level, defaults.GetEntry(1)->level) << c.what;
    }
}

TEST_F(LoginTest, AnUncompressedOrMisplacedFileIsNotRead) {
    const CNetUserPasswd defaults;
    // The content is well nested, so only the missing compression can keep it from being read.
    Put("/FLASH/login.pas",
        XmlDoc("<login-user-name-passwd><login-user-passwd-data><login-user-name>x"
               "</login-user-name></login-user-passwd-data></login-user-name-passwd>"));
    // The unnamed list lives until the comparison is done, which keeps the name pointer valid.
    EXPECT_STREQ(CNetUserPasswd().GetEntry(0)->name, defaults.GetEntry(0)->name);
    // This file is compressed properly, but the name sits directly under the root. The reader is
    // then at level 1, where a field name sets no key.
    Put("/FLASH/login.pas.gz",
        GzipText(XmlDoc("<login-user-name-passwd><login-user-name>x</login-user-name>"
                        "</login-user-name-passwd>")));
    EXPECT_STREQ(CNetUserPasswd().GetEntry(0)->name, defaults.GetEntry(0)->name);
}

}  // namespace
