// The sort keys made from display records and display states, and their
// comparison rules.
#include "points/core/gui_lib/sort_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "foundation/messages/current_user_prefs.h"
#include "points/core/gui_lib/pnt_gui_lib.h"

namespace {

// The 16-bit key of a record without a value. As the largest unit it comes last in ascending order
// by itself; CompareSortKeys keeps it last in descending order too, as ComparisonRules checks.
constexpr uint16_t kNone = 0xFFFF;

DispStateInfo_t Initial(int32_t item_type = 2) {
    DispStateInfo_t r;
    CPntGUILib::InitDispStateInfo(r, item_type);
    return r;
}

// Makes a key with an empty list item and the item {2, 1} unless the test says otherwise. The
// preferences passed are the defaults in each call, so the temperature test changes the unit
// through SetCurrentUserPrefsSource instead.
SortKey Key(int32_t sort_type, const DispStateInfo_t& r, const ListItemInfo_t& info = {},
            CMiraCtrlAreaPntID item = {2, 1}) {
    return MakeSortKey(sort_type, item, info, r, UserPrefs_t{});
}

// Each case changes only the fields it names and expects the key in the first text unit. Cases
// with an empty lambda pin what an initialised record gives: no value for sort types 5, 10 and 25,
// but 0xFFFE for 19.
TEST(SortKeys, SixteenBitKeysFromTheDisplayState) {
    using Set = std::function<void(DispStateInfo_t&)>;
    const struct {
        int32_t sort_type;
        Set set;
        uint16_t key;
    } cases[] = {
        {2, [](DispStateInfo_t& r) { r.item_status = 0; }, 4},
        {2, [](DispStateInfo_t& r) { r.item_status = 8; }, 6},
        {2, [](DispStateInfo_t& r) { r.item_status = 9; }, kNone},
        {4, [](DispStateInfo_t& r) { r.ExtByte(11) = 0xFF; }, 1},  // read as -1
        {4, [](DispStateInfo_t& r) { r.ExtByte(11) = 1; }, 0},
        {4, [](DispStateInfo_t& r) { r.ExtByte(11) = 2; }, kNone},
        {5, [](DispStateInfo_t& r) { r.code_word1 = 512; }, 2},
        {5, [](DispStateInfo_t& r) { r.code_word1 = 32; }, 4},
        {5, [](DispStateInfo_t& r) { r.code_word1 = 64; }, 5},
        {5, [](DispStateInfo_t&) {}, kNone},
        {8, [](DispStateInfo_t& r) { r.StatusByte(4) = 0; }, 1},
        {9,
         [](DispStateInfo_t& r) {
             r.UnitByte(3) = 1;
             r.ExtByte(5) = 102;
             r.StatusByte(7) = 100;
         },
         100},
        {9,
         [](DispStateInfo_t& r) {
             r.UnitByte(3) = 1;
             r.ExtByte(5) = 3;
             r.StatusByte(7) = 1;
         },
         kNone},
        {9,
         [](DispStateInfo_t& r) {
             r.UnitByte(3) = 1;
             r.ExtByte(5) = 1;
             r.StatusByte(7) = 3;
         },
         kNone},
        {10, [](DispStateInfo_t&) {}, kNone},
        {10, [](DispStateInfo_t& r) { r.StatusByte(6) = 0xFE; }, 0xFFFE},  // signed -2
        {10, [](DispStateInfo_t& r) { r.StatusByte(6) = 7; }, 7},
        {11, [](DispStateInfo_t& r) { r.StatusByte(1) = 2; }, 2},
        {12, [](DispStateInfo_t& r) { r.StatusByte(2) = 1; }, 2},
        {13, [](DispStateInfo_t& r) { r.StatusByte(3) = 0; }, 0},
        {17, [](DispStateInfo_t& r) { r.code_word2 = 1; }, 2},
        {18, [](DispStateInfo_t& r) { r.code_word3 = 8; }, 5},
        {19, [](DispStateInfo_t&) {}, 0xFFFE},  // caption kind 0
        {19, [](DispStateInfo_t& r) { r.caption_kind = 2; }, 3},
        {19, [](DispStateInfo_t& r) { r.caption_kind = 6; }, kNone},
        {19, [](DispStateInfo_t& r) { r.ints[2] = 0x100; }, 0xFFFE},  // low byte 0
        {19, [](DispStateInfo_t& r) { r.ints[2] = 0x101; }, kNone},
        {22, [](DispStateInfo_t& r) { r.code_word4 = 8; }, 1},
        {23, [](DispStateInfo_t& r) { r.code_word5 = 2; }, 3},
        {24, [](DispStateInfo_t& r) { r.code_word6 = 4; }, 1},
        {25, [](DispStateInfo_t& r) { r.unit_byte8 = 0; }, 2},
        {25, [](DispStateInfo_t&) {}, kNone},
        {27, [](DispStateInfo_t& r) { r.value5 = 0x12345; }, kNone},  // not valid
        {27,
         [](DispStateInfo_t& r) {
             // The flag makes the value count, and the key keeps its low 16 bits: 0x12345 becomes
             // 0x2345. The case before has the same value without the flag and expects no key.
             r.value5 = 0x12345;
             r.value5_valid = 1;
         },
         0x2345},
        {28,
         [](DispStateInfo_t& r) {
             r.value6 = -1;
             r.value6_valid = 1;
         },
         0xFFFF},
    };
    for (const auto& c : cases) {
        DispStateInfo_t r = Initial();
        c.set(r);
        const SortKey key = Key(c.sort_type, r);
        EXPECT_FALSE(key.is_float);
        EXPECT_EQ(key.units, 1);
        EXPECT_EQ(key.text[0], c.key) << "type " << c.sort_type;
    }
}

// Float keys mark a missing value with kNoKeyFloat, where the 16-bit keys use 0xFFFF. A field
// paired with a valid flag gives its value when the flag is 1; sort type 6 with the flag at 2
// gives no key.
TEST(SortKeys, FloatKeysFromTheDisplayState) {
    using Set = std::function<void(DispStateInfo_t&)>;
    const float none = kNoKeyFloat;
    const struct {
        int32_t sort_type;
        Set set;
        float key;
    } cases[] = {
        {6,
         [](DispStateInfo_t& r) {
             r.temp1 = TempValue_t::FromFloat(-3.3f);
             r.temp1_valid = 1;
         },
         -3.3f},
        {6, [](DispStateInfo_t& r) { r.temp1_valid = 2; }, none},
        {7,
         [](DispStateInfo_t& r) {
             r.value1 = 8.5f;
             r.value1_valid = 1;
         },
         8.5f},
        {14, [](DispStateInfo_t& r) { r.ext_byte13 = 0; }, none},
        {14, [](DispStateInfo_t& r) { r.ext_byte13 = 1; }, 128.0f},  // limit mode 0
        {14,
         [](DispStateInfo_t& r) {
             // Sort type 14 takes the lower cooling limit when the limit mode is 1, here 26.5.
             // Mode 0 gives 128, mode 2 gives no key, and with ext_byte13 at 0 there is no key
             // either.
             r.ext_byte13 = 1;
             r.limits.cooling_limit_on = 1;
             r.limits.cooling_lower = TempValue_t::FromFloat(26.5f);
         },
         26.5f},
        {14,
         [](DispStateInfo_t& r) {
             r.ext_byte13 = 1;
             r.limits.cooling_limit_on = 2;
         },
         none},
        {15, [](DispStateInfo_t& r) { r.ext_byte13 = 1; }, -128.0f},
        {15,
         [](DispStateInfo_t& r) {
             // Sort type 15 mirrors type 14 for heating: mode 1 gives the upper limit, 18, and
             // mode 0 gives -128 instead of 128.
             r.ext_byte13 = 1;
             r.limits.heating_limit_on = 1;
             r.limits.heating_upper = TempValue_t::FromFloat(18.0f);
         },
         18.0f},
        {21,
         [](DispStateInfo_t& r) {
             r.value3 = 1.25;
             r.value3_valid = 1;
         },
         1.25f},
        {26,
         [](DispStateInfo_t& r) {
             r.value4 = -2.0f;
             r.value4_valid = 1;
         },
         -2.0f},
        {26, [](DispStateInfo_t& r) { r.value4 = -2.0f; }, none},
    };
    for (const auto& c : cases) {
        DispStateInfo_t r = Initial();
        c.set(r);
        const SortKey key = Key(c.sort_type, r);
        EXPECT_TRUE(key.is_float);
        EXPECT_FLOAT_EQ(key.value, c.key) << "type " << c.sort_type;
    }
}

// Unit 1 turns 20 into 20 * 9 / 5 + 32 = 68 for the kinds 16, 28 and 29 when temp_flag is not 0;
// -1 counts as set. Kind 33 keeps 20 even with the flag, and so does kind 29 with the flag at 0.
TEST(SortKeys, TemperatureValuesFollowTheUsersUnit) {
    DispStateInfo_t r = Initial();
    r.value2 = 20.0f;
    r.value2_valid = 1;
    const struct {
        int32_t temp_unit;
        int32_t kind;
        int32_t temp_flag;
        float key;
    } cases[] = {
        {0, 16, 1, 20.0f}, {1, 16, -1, 68.0f}, {1, 29, 1, 68.0f},
        {1, 28, 1, 68.0f}, {1, 29, 0, 20.0f},  {1, 33, 1, 20.0f},
    };
    for (const auto& c : cases) {
        // Static because the lambda below captures nothing: it can read a variable of static
        // storage, not an automatic one. The assignment in each round is what brings the case's
        // unit to it.
        static int32_t unit;
        unit = c.temp_unit;
        SetCurrentUserPrefsSource([](UserPrefs_t& prefs) {
            prefs = UserPrefs_t{};
            prefs.temp_unit = unit;
            return true;
        });
        ListItemInfo_t info;
        info.disp_kind = c.kind;
        info.temp_flag = c.temp_flag;
        EXPECT_FLOAT_EQ(Key(20, r, info).value, c.key) << c.temp_unit << " kind " << c.kind;
    }
    // The source outlives the test unless it is taken out; the last case would leave unit 1 to the
    // tests that run after this one.
    SetCurrentUserPrefsSource(nullptr);
}

// The order of the checks shows in the cases: for kinds 101 and 104 to 106 a state byte of 1 gives
// 0 even with extra value 2, then a non-zero extra value gives 1. With extra value 0, state byte 0
// gives 2 and 5 gives no key. Kind 102 ignores its state byte of 1 and gives 2.
TEST(SortKeys, UnitStateColumnByKindAndExtraValue) {
    const struct {
        int32_t kind;
        uint8_t ext_byte1;
        int32_t extra_value;
        uint16_t key;
    } cases[] = {
        {101, 0, 0, 2},
        {101, 0, 2, 1},
        {104, 1, 0, 0},
        {106, 1, 2, 0},
        {105, 5, 2, 1},
        {105, 5, 0, kNone},
        {102, 1, 0, 2},  // outside 101 and 104..106 the state
                         // byte is not read
        {7, 5, 3, 1},
    };
    for (const auto& c : cases) {
        DispStateInfo_t r = Initial();
        r.ExtByte(1) = c.ext_byte1;
        ListItemInfo_t info;
        info.disp_kind = c.kind;
        info.extra_value = c.extra_value;
        // int{} makes the message show the byte as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(Key(16, r, info).text[0], c.key) << c.kind << "/" << int{c.ext_byte1};
    }
}

// 0xFFFE or 0xFFFF as the only unit is a key without caption text. An empty caption, kind 4 and
// the item {1, 5} give the first; kind 9, a low byte of 1 in ints[2] and the item {0, 5} give the
// second. "Zone 12" is keyed as "Zone".
TEST(SortKeys, CaptionKey) {
    const struct {
        CMiraCtrlAreaPntID item;
        int32_t caption_kind;
        std::u16string caption;
        int32_t int3;
        std::u16string key;
    } cases[] = {
        {{1, 5}, 1, u"Zone", 0, u"\uFFFE"},
        {{2, 5}, 1, u"Zone 12", 0, u"Zone"},
        {{2, 5}, 3, u"AB", 0, u"AB"},
        {{2, 5}, 1, u"", 0, u"\uFFFE"},
        {{2, 5}, 4, u"Zone", 0, u"\uFFFE"},
        {{2, 5}, 9, u"Zone", 0, u"\uFFFF"},
        {{2, 5}, 1, u"Zone", 0x0201, u"\uFFFF"},
        {{0, 5}, 1, u"Zone", 0, u"\uFFFF"},
    };
    for (const auto& c : cases) {
        DispStateInfo_t r = Initial();
        r.caption_kind = c.caption_kind;
        r.caption.SetText(c.caption.c_str());
        r.ints[2] = c.int3;
        const SortKey key = Key(3, r, {}, c.item);
        EXPECT_EQ(key.units, kCaptionKeyUnits);
        // Reads up to the first 0, so the key must hold one after its text, and this check cannot
        // see what follows it. The loop below therefore checks the remaining units one by one.
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(key.text)), c.key);
        for (int32_t k = static_cast<int32_t>(c.key.size()); k < kCaptionKeyUnits; ++k) {
            EXPECT_EQ(key.text[k], 0);
        }
    }
}

TEST(SortKeys, NameKeyTakesThe32FirstUnits) {
    ListItemInfo_t a;
    ListItemInfo_t b;
    const std::u16string common(32, u'q');
    a.name.SetName(CBasicStr<char16_t>((common + u"a").c_str()));
    b.name.SetName(CBasicStr<char16_t>((common + u"b").c_str()));
    const SortKey ka = Key(1, Initial(), a);
    const SortKey kb = Key(1, Initial(), b);
    EXPECT_EQ(ka.units, kNameKeyUnits);
    // The names differ only in unit 33, after 32 equal ones, so the keys are equal and the
    // comparison gives 0.
    EXPECT_EQ(CompareSortKeys(ka, kb, 1), 0);
    // A name held as a message number reads as that message's text; without
    // a catalogue that text is empty.
    ListItemInfo_t message;
    message.name.SetStringId(3016);
    EXPECT_EQ(Key(1, Initial(), message).text[0], 0);
}

TEST(SortKeys, ComparisonRules) {
    auto word = [](uint16_t unit) {
        SortKey key;
        key.text[0] = unit;
        return key;
    };
    // is_float must be set as well, since it tells that the key is held in value and not in text.
    auto real = [](float value) {
        SortKey key;
        key.is_float = true;
        key.value = value;
        return key;
    };
    const struct {
        SortKey a;
        SortKey b;
        int32_t ascending;
        int32_t result;
    } cases[] = {
        {word(1), word(2), 1, -1},
        {word(1), word(2), 0, 1},
        {word(0xFFFE), word(0xFFFF), 1, -1},
        {word(0xFFFE), word(0xFFFF), 0, -1},  // no value last in both orders
        {word(0xFFFF), word(0), 0, 1},
        {word(0xFFFF), word(0xFFFF), 1, 0},
        {real(1.0f), real(2.0f), 1, -1},
        {real(1.0f), real(2.0f), 0, 1},
        {real(kNoKeyFloat), real(-1e30f), 1, 1},
        {real(kNoKeyFloat), real(-1e30f), 0, 1},
        {real(kNoKeyFloat), real(kNoKeyFloat), 0, 0},
        {real(std::nanf("")), real(1.0f), 1, 0},
        {real(2.0f), real(2.0f), 1, 0},
    };
    // Changing the direction turns the sign for ordinary values only: kNoKeyFloat against -1e30
    // gives 1 both ways. NaN is neither below nor above 1, and the expected result is 0.
    for (const auto& c : cases) {
        EXPECT_EQ(CompareSortKeys(c.a, c.b, c.ascending), c.result);
    }
}

}  // namespace
