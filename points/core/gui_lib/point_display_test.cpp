// Display kinds, names, common records, list-item records and display
// states of points, areas and hot-water-supply groups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "points/core/area/area_test_support.h"
#include "points/core/gui_lib/pnt_com_readers.h"
#include "points/core/gui_lib/pnt_gui_lib.h"

namespace {

// Supplies fixed-answer readers for the analog, pulse and group records, so the tests can tell
// which reader filled a field.
class PointDisplayTest : public RegisteredPointsTest {
protected:
    // The readers are installed per type outside the fixture object and would outlive a test, so
    // each one is removed here before the base class tears down its own state.
    void TearDown() override {
        for (int32_t type : {kTypePAi, kTypeWagoAi, kTypeBACnetAi}) {
            SetAiComReader(type, nullptr);
        }
        for (int32_t type : {kTypeWagoAo, kTypeBACnetAo}) {
            SetAoComReader(type, nullptr);
        }
        for (int32_t type : {kTypeCorePi, kTypeVirtualPi, kTypeWagoPi}) {
            SetPiComReader(type, nullptr);
        }
        SetHwsGroupReader(nullptr);
        RegisteredPointsTest::TearDown();
    }

    // Readers that answer fixed records, as the kinds' getters would.
    static bool Ai(CMiraPoint& /*point*/, AiCom_t& record) {
        record = AiCom_t{};
        record.temp_flag = 1;
        record.value3 = 33;
        // The 16 bytes are 8 units: four letters, three NULs and an x. The x would show up in the
        // list text if copying did not stop at the first NUL.
        std::memcpy(record.unit_text, u"degC\0\0\0x", 16);
        return true;
    }
    static bool Ao(CMiraPoint& /*point*/, AoCom_t& record) {
        record = AoCom_t{};
        record.temp_flag = 0;
        // A negative exponent differs from the initial unit kind 0, so the list test can see that
        // it was carried over.
        record.decimal_exponent = -2;
        std::memcpy(record.unit_text, u"12345678", 16);  // all 8 units, no NUL
        return true;
    }
    static bool Pi(CMiraPoint& /*point*/, PiCom_t& record) {
        record = PiCom_t{};
        // Six bytes are the three letters without a terminator; the rest of the text comes from
        // the freshly initialised record.
        std::memcpy(record.unit_text, u"kWh", 6);
        return true;
    }
    // Answers for group 7001 alone, so any other identifier takes the failing path of
    // GetListItemInfo.
    static bool Hws(int32_t group_id, HwsGroupListInfo_t& info) {
        if (group_id != 7001) {
            return false;
        }
        info.common_value = 7001;
        // Eighteen bytes are the nine units of the name, without a terminator.
        std::memcpy(info.name, u"Tank room", 18);
        return true;
    }
};

TEST_F(PointDisplayTest, DisplayKindSplitsTheIndoorTypeUnits) {
    // The rows with inner types -1 and 77 have no entry in the kind table and give 0. The last
    // three rows show that other types ignore the inner type: kTypeCoreDi stays 4 even with
    // kInnerIndoor.
    const struct {
        int32_t type;
        int32_t inner;
        int32_t kind;
    } cases[] = {
        {kTypeXrUnit, kInnerIndoor, 101},
        {kTypeXrUnit, kInnerVent, 104},
        {kTypeXrUnit, kInnerChiller, 105},
        {kTypeXrUnit, kInnerArvena, 106},
        {kTypeXrUnit, kInnerAirhan, 0},
        {kTypeXrUnit, kInnerVentFanStep, 0},
        {kTypeXrUnit, -1, 0},
        {kTypeXrUnit, 77, 0},
        {kTypeCoreDi, kInnerIndoor, 4},
        {kTypeBACnetMo, -1, 39},
        {kTypeXrOuter, -1, 8},
    };
    // Each case registers its own point, with identifiers counting up from 101, so no case reuses
    // another's point.
    int32_t id = 100;
    for (const auto& c : cases) {
        AddPoint(c.type, ++id).Inner(c.inner);
        EXPECT_EQ(CPntGUILib::GetPntDispType(id), c.kind) << c.type << "/" << c.inner;
    }
    // Identifiers without a point give 0 rather than an error value.
    EXPECT_EQ(CPntGUILib::GetPntDispType(999), 0);
    EXPECT_EQ(CPntGUILib::GetPntDispType(-1), 0);
}

TEST_F(PointDisplayTest, NameAndCommonRecord) {
    TestPoint& point = AddPoint(kTypeCoreDi, 5, u"Pump 1");
    point.PCom().common_value = 42;
    // The old text makes it visible that a successful call replaces the name.
    CBasicStr<char16_t> name(u"old");
    ASSERT_EQ(CPntGUILib::GetPntName(5, &name), 1);
    EXPECT_EQ(Text(name), u"Pump 1");

    // A name of all 32 units has no NUL: it is taken whole.
    const std::u16string full(32, u'n');
    AddPoint(kTypeCoreDi, 6, full);
    ASSERT_EQ(CPntGUILib::GetPntName(6, &name), 1);
    EXPECT_EQ(Text(name), full);

    EXPECT_EQ(CPntGUILib::GetPntName(5, nullptr), 0);
    // A failed lookup must leave the caller's name alone, so the text set here has to survive the
    // call for point 404.
    name.SetText(u"kept");
    EXPECT_EQ(CPntGUILib::GetPntName(404, &name), 0);
    EXPECT_EQ(Text(name), u"kept");

    PCom_t record;
    ASSERT_EQ(CPntGUILib::GetPCom(5, &record), 1);
    EXPECT_TRUE(record == point.PCom());
    EXPECT_EQ(CPntGUILib::GetPCom(5, nullptr), 0);
    // The marker -9 shows that GetPCom does not write to the record when the point is missing.
    record.common_value = -9;
    EXPECT_EQ(CPntGUILib::GetPCom(404, &record), 0);
    EXPECT_EQ(record.common_value, -9);
}

TEST_F(PointDisplayTest, AnalogSettingsOnlyForAnalogInputs) {
    // The reader is offered to kTypeWagoAo as well, to prove that an analog output still gives no
    // analog-input record.
    for (int32_t type : {kTypePAi, kTypeWagoAi, kTypeBACnetAi, kTypeWagoAo}) {
        SetAiComReader(type, Ai);  // the analog output takes no such reader
    }
    AddPoint(kTypePAi, 16);
    AddPoint(kTypeWagoAi, 29);
    AddPoint(kTypeBACnetAi, 33);
    AddPoint(kTypeWagoAo, 28);
    // This type is not in the list above, so it has no reader at all.
    AddPoint(kTypeCoreAi, 1);
    for (int32_t id : {16, 29, 33}) {
        AiCom_t record;
        ASSERT_EQ(CPntGUILib::GetAiCom(id, &record), 1) << id;
        EXPECT_EQ(record.value3, 33);
    }
    // Three different reasons to fail: 28 is an analog output, 1 is a type without a reader, and
    // 404 is not registered. In each case the marker -5 must survive.
    for (int32_t id : {28, 1, 404}) {
        AiCom_t record;
        record.value3 = -5;
        EXPECT_EQ(CPntGUILib::GetAiCom(id, &record), 0) << id;
        EXPECT_EQ(record.value3, -5);
    }
    EXPECT_EQ(CPntGUILib::GetAiCom(16, nullptr), 0);
    // Removing the reader turns a point that worked above into a failure, so the result depends on
    // the installed reader and not on the point type alone.
    SetAiComReader(kTypePAi, nullptr);
    AiCom_t record;
    EXPECT_EQ(CPntGUILib::GetAiCom(16, &record), 0) << "no reader installed";
}

// Covers the three branches of AddKindRecord, a type outside them, and a type whose reader is
// absent.
TEST_F(PointDisplayTest, ListItemOfAPointTakesItsKindsRecord) {
    SetAiComReader(kTypePAi, Ai);
    SetAoComReader(kTypeBACnetAo, Ao);
    SetPiComReader(kTypeVirtualPi, Pi);
    AddPoint(kTypePAi, 16, u"Temp").PCom().extra_value = 6;
    AddPoint(kTypeBACnetAo, 34, u"Valve");
    AddPoint(kTypeVirtualPi, 24, u"Meter").PCom().common_value = 3;
    AddPoint(kTypeXrUnit, 9, u"AHU").Inner(kInnerAirhan);
    // kTypeWagoPi has a branch in AddKindRecord but no reader here: the item is still listed, with
    // an empty unit text.
    AddPoint(kTypeWagoPi, 30, u"No reader");
    // A temperature flag of -1 is the initial value, seen where no analog record was read. The 0
    // of the Valve row comes from its output record, and its unit kind -2 is that record's decimal
    // exponent.
    const struct {
        int32_t id;
        int32_t kind;
        std::u16string name;
        int32_t temp_flag;
        int32_t unit_kind;
        std::u16string unit;
        int32_t common_value;
        int32_t extra_value;
    } cases[] = {
        {16, 16, u"Temp", 1, 0, u"degC", 0, 6},   {34, 34, u"Valve", 0, -2, u"12345678", 0, 0},
        {24, 24, u"Meter", -1, 0, u"kWh", 3, 0},  {9, 0, u"AHU", -1, 0, u"", 0, 0},
        {30, 30, u"No reader", -1, 0, u"", 0, 0},
    };
    for (const auto& c : cases) {
        ListItemInfo_t info;
        // The value 99 would remain in the pulse and air-handling rows if the record were not
        // reset first.
        info.temp_flag = 99;
        ASSERT_TRUE(CPntGUILib::GetListItemInfo(Pnt(c.id), info)) << c.id;
        EXPECT_EQ(info.disp_kind, c.kind) << c.id;
        // A point's name is stored as text, so it must not be marked as a catalogue name.
        EXPECT_FALSE(info.name.IsFromCatalogue());
        EXPECT_EQ(Text(info.name.GetName()), c.name);
        EXPECT_EQ(info.temp_flag, c.temp_flag) << c.id;
        EXPECT_EQ(info.unit_kind, c.unit_kind) << c.id;
        EXPECT_EQ(Text(info.unit_text), c.unit) << c.id;
        EXPECT_EQ(info.common_value, c.common_value) << c.id;
        EXPECT_EQ(info.extra_value, c.extra_value) << c.id;
    }
}

// The same record is reused throughout, so each successful call must also clear what the previous
// item left behind.
TEST_F(PointDisplayTest, ListItemOfAnAreaOrAGroup) {
    AddArea(7, u"stored");
    AddArea(101, u"Lobby");
    ListItemInfo_t info;
    ASSERT_TRUE(CPntGUILib::GetListItemInfo(Sub(7), info));
    EXPECT_EQ(info.disp_kind, 0);
    EXPECT_EQ(info.common_value, 1000);
    // Area 7 shows a catalogue string instead of the name it was added with, while area 101 below
    // keeps its own text.
    EXPECT_EQ(info.name.GetStringId(), 2293);
    ASSERT_TRUE(CPntGUILib::GetListItemInfo(Sub(101), info));
    EXPECT_EQ(Text(info.name.GetName()), u"Lobby");

    // An identifier that names no point may name a hot-water-supply group.
    EXPECT_FALSE(CPntGUILib::GetListItemInfo(Pnt(7001), info));
    // The same item failed just above without a reader; installing one is all that makes it
    // succeed.
    SetHwsGroupReader(Hws);
    ASSERT_TRUE(CPntGUILib::GetListItemInfo(Pnt(7001), info));
    EXPECT_EQ(info.disp_kind, kHwsGroupDispKind);
    EXPECT_EQ(info.common_value, 7001);
    EXPECT_EQ(Text(info.name.GetName()), u"Tank room");

    // Four ways to fail: a group the reader does not know, an area that was not added, and item
    // types 0 and 3. The last two carry identifiers of existing areas, so it is the item type that
    // rejects them.
    for (const CMiraCtrlAreaPntID& item :
         {Pnt(7002), Sub(102), CMiraCtrlAreaPntID{0, 7}, CMiraCtrlAreaPntID{3, 101}}) {
        // Set again for each item, so that every failing call has something to clear.
        info.disp_kind = 5;
        EXPECT_FALSE(CPntGUILib::GetListItemInfo(item, info)) << item.type << "/" << item.id;
        EXPECT_EQ(info.disp_kind, 0) << "the record starts from its initial values";
    }
}

// The second argument of InitDispStateInfo is the item type, 2 for a point and 1 for an area, and
// it selects the initial item status.
TEST_F(PointDisplayTest, InitialDisplayStates) {
    DispStateInfo_t point;
    CPntGUILib::InitDispStateInfo(point, 2);
    EXPECT_EQ(point.item_status, kItemStatusPoint);
    EXPECT_EQ(point.code_word1, kNoCodeWord);
    EXPECT_EQ(point.code_word6, kNoCodeWord);
    // The cooling lower limit starts at the high end and the heating upper limit at the low end,
    // the reverse of what the names suggest.
    EXPECT_EQ(point.limits.cooling_lower, TempValue_t::FromInt(127));
    EXPECT_EQ(point.limits.heating_upper, TempValue_t::FromInt(-127));
    EXPECT_EQ(point.ext_temps[0], TempValue_t::FromFloat(-127.9f));
    EXPECT_EQ(point.ext_temps[1], TempValue_t::FromFloat(127.9f));
    EXPECT_EQ(point.unit_byte1, 0xFF);
    EXPECT_EQ(point.unit_byte2, 2);
    // Status bytes are numbered from 1, and all seven start at 0xFF, which the sort keys treat as
    // no value.
    for (int32_t n = 1; n <= 7; ++n) {
        EXPECT_EQ(point.StatusByte(n), 0xFF) << n;
    }
    EXPECT_EQ(std::vector<int32_t>({point.UnitByte(3), point.UnitByte(4), point.UnitByte(5),
                                    point.UnitByte(6), point.UnitByte(7)}),
              (std::vector<int32_t>{0, 2, 0xFF, 1, 0xFF}));
    EXPECT_EQ(point.unit_byte8, 0xFF);
    EXPECT_EQ(point.ExtByte(1), 0xFF);
    // Extended bytes do not share one initial value: byte 1 is 0xFF, byte 11 is 2 and byte 2 is 0.
    EXPECT_EQ(point.ExtByte(11), 2);
    EXPECT_EQ(point.ExtByte(2), 0);
    EXPECT_EQ(point.ext_float, 1.0f);
    EXPECT_EQ(point.caption_ints[0], -1);
    EXPECT_EQ(point.caption.GetCapacity(), 32);

    DispStateInfo_t area;
    CPntGUILib::InitDispStateInfo(area, 1);
    EXPECT_EQ(area.item_status, kItemStatusArea);

    // The area form is copied because its status differs from the point's, which shows that the
    // status comes from the source.
    DispStateInfo_t copy;
    CopyDispStateInfo(copy, area);
    EXPECT_EQ(copy.item_status, kItemStatusArea);
    EXPECT_EQ(copy.limits, area.limits);
    LimS_t limits{1, 0, TempValue_t::FromInt(28), {}, {}, {}};
    CopyLimS(copy.limits, limits);
    EXPECT_EQ(copy.limits, limits);
}

TEST_F(PointDisplayTest, DisplayStateOfItems) {
    AddPoint(kTypeCoreDi, 5);
    AddArea(101, u"Lobby");
    DispStateInfo_t record;
    // The 9 must be overwritten even though the call returns false, so callers get an initial
    // record and not stale data.
    record.item_status = 9;
    // A point has no stored display state here: false, the initial record.
    EXPECT_FALSE(CPntGUILib::GetDispStateInfo(Pnt(5), record, DispStateOptions_t{}));
    EXPECT_EQ(record.item_status, kItemStatusPoint);
    // The point-only function gives the same false result for a registered point without a stored
    // state.
    EXPECT_FALSE(GetPointDispStateInfo(5, record));

    ASSERT_TRUE(CPntGUILib::GetDispStateInfo(Sub(101), record, DispStateOptions_t{}));
    EXPECT_EQ(record.item_status, kItemStatusArea);
    // The unmasked copies: extended int 1, extended int 4, bytes 7..9.
    EXPECT_EQ(record.saved[0], 0);
    EXPECT_EQ(record.saved[1], 0);
    EXPECT_EQ(record.saved[2], 0);
    // An unknown area gives its initial area form too.
    ASSERT_TRUE(CPntGUILib::GetDispStateInfo(Sub(555), record, DispStateOptions_t{0, 0, 0}));
    // Unlike a point, an unknown area counts as success, so the return value does not prove that
    // the area exists.
    EXPECT_EQ(record.item_status, kItemStatusArea);
    EXPECT_EQ(record.ExtByte(1), 0xFF);

    EXPECT_FALSE(CPntGUILib::GetDispStateInfo(CMiraCtrlAreaPntID{}, record, DispStateOptions_t{}));
}

}  // namespace
