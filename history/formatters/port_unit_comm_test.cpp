/*
 * Checks which texts an error or restoration fills for each code: the Contents message, the Port,
 * Address and ID of the point, and the Code. The first test formats records with the default point
 * data. The second swaps in its own source of Code texts, because a communication error picks its
 * detail by the number that text starts with, and then runs the same error codes through both
 * event codes that show a detail.
 */
#include "history/formatters/port_unit_comm.h"

#include <string>

#include "history/formatters/formatter_test_support.h"

namespace {

class PortUnitCommTest : public FormatterTest {};

TEST_F(PortUnitCommTest, PortUnitAndCommunicationTexts) {
    const struct {
        uint32_t code;
        ExpectedTexts want;
    } cases[] = {
        // Port malfunctions: the Port text and a fixed Code.
        {0x213103e9, {true, u"Instrument Combination Err", u"3", u"", u"", u"MA"}},
        {0x213103ea, {true, u"Address Duplicated", u"3", u"", u"", u"MC"}},
        {0x213103eb, {true, u"Xr port master duplication error", u"3", u"", u"", u"MA"}},
        {0x211003ed, {true, u"Instr Comm Err", u"3", u"", u"", u"M8"}},
        // Unit errors with the unit number; the release code B009 as well.
        {0x213203f0, {true, u"A/C error Detection(Unit5)", u"3", u"A1:17", u"44", u"E1:4"}},
        {0x221003f1, {true, u"A/C error Detection(Unit5)", u"3", u"A1:17", u"44", u"E1:4"}},
        {0x217203f2, {true, u"A/C error Detection(Unit5)", u"3", u"A1:17", u"44", u"E1:4"}},
        {0x217203f3, {true, u"A/C error detected(Unit5)", u"3", u"A1:17", u"44", u"E1:4"}},
        // Communication errors and restorations.
        {0x211003ff, {true, u"Communication error detected", u"3", u"A1:17", u"44", u"E1:4"}},
        {0x41101069, {true, u"Communication error detected", u"3", u"A1:17", u"44", u"E1:4"}},
        {0x22100400, {true, u"Communication restored", u"3", u"A1:17", u"44", u""}},
        {0x4210106a, {true, u"Communication restored", u"3", u"A1:17", u"44", u""}},
        {0x22100408, {true, u"Communication restored", u"", u"", u"44", u""}},
        {0x4210106c, {true, u"Communication restored", u"", u"", u"44", u""}},
        // A Code text that starts with a letter: as error code 0.
        {0x21100407, {true, u"Communication error detected", u"", u"", u"44", u""}},
        {0x4110106b, {true, u"Communication error detected", u"", u"", u"44", u""}},
    };
    for (const auto& c : cases) {
        // The 5 is value1, which only the unit errors show. The port errors put their fixed text,
        // such as MA, in the Code cell, although the same record has the Code text E1:4.
        Check(PointRecord(c.code, 5), c.want);
    }
    // The unit number is shown with its sign and is not checked against a range.
    Check(PointRecord(0x213203f0, -12),
          {true, u"A/C error Detection(Unit-12)", u"3", u"A1:17", u"44", u"E1:4"});
}

TEST_F(PortUnitCommTest, CommunicationErrorDetailOfABacnetPoint) {
    // The BACnet helper's Code text is the error code itself; code 99 shows a
    // text with leading blanks and a sign.
    HistoryPointQueries_t q;
    // Code 99 must act like 2, since only the leading number of "  +2 more" is read. Codes 4 and
    // -1 match no detail and leave the point texts whole.
    q.get_err_code_text = [](int32_t, int32_t code) {
        return code == 99 ? CBasicStr<char16_t>(u"  +2 more") : DecimalText(code);
    };
    SetHistoryPointQueries(q);
    const struct {
        int32_t error_code;
        ExpectedTexts want;
    } cases[] = {
        {0, {true, u"Communication error detected", u"", u"", u"44", u""}},
        {1, {true, u"Communication error detected(SF srv-a)", u"7", u"5:2", u"44", u""}},
        {2, {true, u"Communication error detected(Object not found)", u"7", u"5:2", u"44", u""}},
        {99, {true, u"Communication error detected(Object not found)", u"7", u"5:2", u"44", u""}},
        {3,
         {true, u"Communication error detected(Server communication error)", u"7", u"", u"44",
          u""}},
        {4, {true, u"Communication error detected", u"7", u"5:2", u"44", u""}},
        {-1, {true, u"Communication error detected", u"7", u"5:2", u"44", u""}},
    };
    for (uint32_t code : {0x21100407u, 0x4110106bu}) {
        for (const auto& c : cases) {
            // srv-a is shown only for error code 1, the one detail that adds valueText.
            CKroHistoryInfo r = PointRecord(code, 0, 0, u"srv-a");
            r.pointType = 31;
            r.port = 7;
            // The low 22 bits hold the instance and the bits above them the type, so 8388613 is
            // shown as 5:2.
            r.address = (2 << 22) | 5;  // instance 5 of object type 2
            r.errorCode = c.error_code;
            Check(r, c.want);
        }
    }
}

TEST_F(PortUnitCommTest, CodeOutsideTheFamilyIsRefused) {
    HistoryTexts_t texts;
    // The refusal comes from the row lookup, before any text is touched.
    EXPECT_FALSE(FormatPortUnitComm(texts, PointRecord(0x217203f5), UserPrefs_t()));
}

}  // namespace
