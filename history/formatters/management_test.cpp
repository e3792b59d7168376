/*
 * Formats records that differ in code and point type and compares the resulting texts with the
 * expected ones, then checks which codes the formatter accepts.
 */
#include "history/formatters/management.h"

#include <climits>
#include <cstdint>
#include <string>

#include "history/formatters/formatter_test_run.h"

namespace {

class ManagementTest : public FormatterTest {};

TEST_F(ManagementTest, ManagementPointsShowOnlyTheIdOfABacnetPoint) {
    for (const uint32_t code : {0x48100fb5u, 0x48100fb6u}) {
        const char16_t* head = code == 0x48100fb5u ? u"Mgmt. Point added" : u"Mgmt. Point deleted";
        // For these types the Port and Address texts stay empty and the ID alone is left.
        for (const int32_t type : {31, 32, 33, 34, 38, 39}) {
            CKroHistoryInfo r = PointRecord(code);
            r.pointType = type;
            Check(r, {true, head, u"", u"", u"44", u""});
        }
        // Types next to and between those above keep their address, which starts with the type: 35
        // gives A35:17.
        for (const int32_t type : {1, 30, 35, 37, 40}) {
            CKroHistoryInfo r = PointRecord(code);
            r.pointType = type;
            const std::u16string address = u"A" + std::u16string(U(DecimalText(type))) + u":17";
            Check(r, {true, head, nullptr, address.c_str(), u"44", u""});
        }
        Check(PointRecord(code), {true, head, u"3", u"A1:17", u"44", u""});
    }
}

TEST_F(ManagementTest, ServesEveryCodeOfItsFamilyAndNoOther) {
    ExpectServesItsFamily(FormatManagement, FormatterFamily::kManagement, 10);
}

}  // namespace
