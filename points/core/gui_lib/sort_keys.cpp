/*
 * Turns the records of a list item into a sort key and compares two such keys. MakeSortKey sends
 * types 0 and 1 to the list record and the rest to DispStateKey, which tries a mapping table first
 * and a switch second. The order lives in the key: most sources are translated to small rank
 * numbers, and reserved values mark items with nothing to show. The comparison then needs only the
 * key's form, so both keys must come from the same sort type. The two functions that tell which
 * records a type reads must stay in step with the key builders.
 */
#include "points/core/gui_lib/sort_keys.h"

#include <cmath>
#include <iterator>

#include "foundation/messages/current_user_prefs.h"
#include "foundation/messages/string_manager.h"
#include "foundation/time/temp_convert.h"
#include "points/core/mira_point.h"

namespace {

constexpr uint16_t kNoUnit = kNoKeyUnit;
// One below the no-value unit and not treated specially by CompareUnits. In ascending order it
// follows ordinary units but precedes items without a value; in descending order it comes first.
constexpr uint16_t kEmptyUnit = 0xFFFE;
constexpr float kNoFloat = kNoKeyFloat;
// Neighbouring floats near the no-value number lie much further apart than this, so in effect only
// that exact number matches.
constexpr float kNoFloatTolerance = 1.1920929e-7f;

// Keeps the low 16 bits: -1 becomes 0xFFFF, the no-value unit, and -2 becomes 0xFFFE.
SortKey Word(int32_t value) {
    SortKey key;
    key.text[0] = static_cast<uint16_t>(value);
    return key;
}

SortKey Float(float value) {
    SortKey key;
    key.is_float = true;
    key.value = value;
    return key;
}

SortKey NoFloat() {
    return Float(kNoFloat);
}

// ---- Comparison ----

int32_t CompareUnits(const SortKey& a, const SortKey& b, int32_t ascending) {
    for (int32_t k = 0; k < a.units; ++k) {
        const uint16_t x = a.text[k];
        const uint16_t y = b.text[k];
        if (x == y) {
            continue;
        }
        // Tested before the order is applied, which keeps items without a value last in both
        // directions.
        if (x == kNoUnit) {
            return 1;
        }
        if (y == kNoUnit) {
            return -1;
        }
        const bool a_first = ascending == 1 ? x < y : x > y;
        return a_first ? -1 : 1;
    }
    return 0;
}

bool IsNoFloat(float value) {
    return std::fabs(value - kNoFloat) <= kNoFloatTolerance;
}

int32_t CompareFloats(float a, float b, int32_t ascending) {
    const bool a_none = IsNoFloat(a);
    const bool b_none = IsNoFloat(b);
    if (a_none || b_none) {
        // Two missing values are equal; otherwise the missing one goes last, whatever the order.
        return a_none == b_none ? 0 : (a_none ? 1 : -1);
    }
    if (a < b) {
        return ascending == 1 ? -1 : 1;
    }
    if (a > b) {
        return ascending == 1 ? 1 : -1;
    }
    return 0;  // equal, or not comparable
}

// ---- Keys from the display record ----

// Display kinds in the order of the kind column (type 0).
constexpr int32_t kKindOrder[] = {101, 104, 106, 7,  26, 32, 4,  6,  27, 31,
                                  28,  34,  29,  33, 16, 5,  30, 24, 8,  105};

// Areas get 0 and so lead in ascending order. Points get their place in kKindOrder counted from 1:
// kind 101 gives 1 and kind 105 gives 20. A kind not in the list, such as 0, has no value.
SortKey KindKey(const CMiraCtrlAreaPntID& item, const ListItemInfo_t& info) {
    if (item.type == 1) {
        return Word(0);
    }
    if (item.type == 2) {
        for (int32_t k = 0; k < static_cast<int32_t>(std::size(kKindOrder)); ++k) {
            if (kKindOrder[k] == info.disp_kind) {
                return Word(k + 1);
            }
        }
    }
    return Word(kNoUnit);
}

SortKey NameKey(const ListItemInfo_t& info, const UserPrefs_t& prefs) {
    SortKey key;
    key.units = kNameKeyUnits;
    // A catalogue name is looked up in the preferences' language; a text
    // name is the same in every language.
    const CBasicStr<char16_t> text = info.name.IsFromCatalogue()
                                         ? CStringManager::GetString(prefs, info.name.GetStringId())
                                         : info.name.GetName();
    // Names are cut at 32 units, so two names that differ only after that compare as equal.
    const int32_t length = text.GetLength() < kNameKeyUnits ? text.GetLength() : kNameKeyUnits;
    for (int32_t k = 0; k < length; ++k) {
        key.text[k] = text.GetAt(k);
    }
    return key;
}

// ---- Keys from the display state ----

struct Pair {
    int32_t from;
    int32_t to;
};

// A 16-bit key that maps one member of the display state; values without a
// pair give no value.
struct MappedKey {
    int32_t sort_type;
    // Holds a lambda without captures, which converts to a plain function pointer.
    int32_t (*source)(const DispStateInfo_t&);
    // Shorter lists leave zero-filled pairs at the end. The count keeps Mapped from reading them;
    // without it, a 0 in type 22 would wrongly match a filler and get rank 0 instead of no value.
    Pair pairs[9];
    int32_t count;
};

// Several source values may share a rank: in type 5 both 256 and 512 give 2. Type 4 reads its byte
// as signed, so 0xFF is -1 and ranks with 0, whereas the unsigned 0xFF of type 8 is 255 and has no
// pair.
const MappedKey kMappedKeys[] = {
    {2,
     [](const DispStateInfo_t& r) { return r.item_status; },
     {{0, 4}, {1, 7}, {2, 2}, {3, 3}, {4, 1}, {5, 8}, {6, 0}, {7, 5}, {8, 6}},
     9},
    {4,
     [](const DispStateInfo_t& r) { return int32_t{static_cast<int8_t>(r.ExtByte(11))}; },
     {{-1, 1}, {0, 1}, {1, 0}},
     3},
    {5,
     [](const DispStateInfo_t& r) { return r.code_word1; },
     {{4, 0}, {2, 1}, {256, 2}, {512, 2}, {16, 3}, {1, 4}, {32, 4}, {64, 5}},
     8},
    {8, [](const DispStateInfo_t& r) { return int32_t{r.StatusByte(4)}; }, {{0, 1}, {1, 0}}, 2},
    {11,
     [](const DispStateInfo_t& r) { return int32_t{r.StatusByte(1)}; },
     {{0, 0}, {1, 1}, {2, 2}},
     3},
    {12, [](const DispStateInfo_t& r) { return int32_t{r.StatusByte(2)}; }, {{0, 0}, {1, 2}}, 2},
    {13, [](const DispStateInfo_t& r) { return int32_t{r.StatusByte(3)}; }, {{0, 0}, {1, 2}}, 2},
    {17, [](const DispStateInfo_t& r) { return r.code_word2; }, {{4, 0}, {2, 1}, {1, 2}}, 3},
    {18,
     [](const DispStateInfo_t& r) { return r.code_word3; },
     {{2, 0}, {16, 1}, {4, 2}, {32, 3}, {1, 4}, {8, 5}},
     6},
    {22,
     [](const DispStateInfo_t& r) { return r.code_word4; },
     {{8, 1}, {1, 2}, {2, 3}, {4, 4}},
     4},
    {23, [](const DispStateInfo_t& r) { return r.code_word5; }, {{4, 1}, {1, 2}, {2, 3}}, 3},
    {24, [](const DispStateInfo_t& r) { return r.code_word6; }, {{4, 1}, {1, 2}, {2, 3}}, 3},
    {25, [](const DispStateInfo_t& r) { return int32_t{r.unit_byte8}; }, {{1, 1}, {0, 2}}, 2},
};

// A null result tells DispStateKey to use its switch instead.
const MappedKey* FindMappedKey(int32_t sort_type) {
    for (const MappedKey& m : kMappedKeys) {
        if (m.sort_type == sort_type) {
            return &m;
        }
    }
    return nullptr;
}

SortKey Mapped(const MappedKey& m, const DispStateInfo_t& r) {
    const int32_t value = m.source(r);
    for (int32_t k = 0; k < m.count; ++k) {
        if (m.pairs[k].from == value) {
            return Word(m.pairs[k].to);
        }
    }
    return Word(kNoUnit);
}

SortKey ValidFloat(uint8_t valid, float value) {
    return valid == 1 ? Float(value) : NoFloat();
}

// Only the low 16 bits take part, so 65541 sorts as 5, and a value whose low bits are all set
// counts as no value.
SortKey ValidLow16(uint8_t valid, int32_t value) {
    return valid == 1 ? Word(value & 0xFFFF) : Word(kNoUnit);
}

// A nonzero low byte takes the value away from both the caption key and the caption-kind key.
bool HasCaptionMask(const DispStateInfo_t& r) {
    return (r.ints[2] & 0xFF) != 0;
}

// Areas get the empty mark. A point gives its text only for caption kinds 1 and 3 with a first
// unit other than 0; kinds 0 to 5 otherwise give the empty mark, and the rest no value.
SortKey CaptionKey(const CMiraCtrlAreaPntID& item, const DispStateInfo_t& r) {
    SortKey key;
    key.units = kCaptionKeyUnits;
    if (item.type == 1) {
        key.text[0] = kEmptyUnit;
    } else if (item.type != 2 || HasCaptionMask(r)) {
        key.text[0] = kNoUnit;
    } else if ((r.caption_kind == 1 || r.caption_kind == 3) && r.caption.GetAt(0) != 0) {
        // At most four units are copied although the key compares six; the others stay 0.
        const int32_t length = r.caption.GetLength() < 4 ? r.caption.GetLength() : 4;
        for (int32_t k = 0; k < length; ++k) {
            key.text[k] = r.caption.GetAt(k);
        }
    } else if (r.caption_kind >= 0 && r.caption_kind <= 5) {
        key.text[0] = kEmptyUnit;
    } else {
        key.text[0] = kNoUnit;
    }
    return key;
}

// The status byte is its own rank, but only when all three bytes hold accepted values. Otherwise
// the item goes last.
SortKey ModeKey(const DispStateInfo_t& r) {
    const int32_t e = r.ExtByte(5);
    const int32_t s = r.StatusByte(7);
    if (r.UnitByte(3) == 1 && (e == 1 || e == 2 || e == 101 || e == 102) &&
        (s == 0 || s == 1 || s == 2 || s == 100)) {
        return Word(s);
    }
    return Word(kNoUnit);
}

SortKey LimitKey(const DispStateInfo_t& r, int32_t mode, float open_value,
                 const TempValue_t& limit) {
    // A zero here overrides the mode, so neither the limit nor the open value is used.
    if (r.ext_byte13 == 0) {
        return NoFloat();
    }
    // Mode 0 sorts as the open value that the caller passes: 128 for cooling, which follows lower
    // limits in ascending order, and -128 for heating, which precedes higher ones.
    if (mode == 0) {
        return Float(open_value);
    }
    return mode == 1 ? Float(limit.GetFloat()) : NoFloat();
}

SortKey UnitStateKey(const ListItemInfo_t& info, const DispStateInfo_t& r) {
    const int32_t kind = info.disp_kind;
    // Only kinds 101 and 104 to 106 use the extended byte; all others count as state 0.
    const int32_t s = (kind == 101 || (kind >= 104 && kind <= 106)) ? r.ExtByte(1) : 0;
    const bool e = (info.extra_value & 2) != 0;
    if (s == 0) {
        return Word(e ? 1 : 2);
    }
    if (s == 1) {
        return Word(0);
    }
    // For any other state, such as the initial 0xFF, bit 2 of the extra value still gives rank 1;
    // without it there is no value.
    return Word(e ? 1 : kNoUnit);
}

SortKey CaptionKindKey(const DispStateInfo_t& r) {
    if (HasCaptionMask(r)) {
        return Word(kNoUnit);
    }
    // Indexed by caption kind. The -2 of kind 0 becomes 0xFFFE in Word, so in ascending order it
    // follows ranks 0 to 3 yet precedes items without a value. Kinds 1 and 2 share rank 3.
    constexpr int32_t kRanks[] = {-2, 3, 3, 0, 1, 2};
    const int32_t kind = r.caption_kind;
    return Word(kind >= 0 && kind <= 5 ? kRanks[kind] : kNoUnit);
}

SortKey Value2Key(const ListItemInfo_t& info, const DispStateInfo_t& r) {
    if (r.value2_valid != 1) {
        return NoFloat();
    }
    float value = r.value2;
    UserPrefs_t prefs;
    // The unit comes from the current user's preferences, not from those passed to MakeSortKey.
    GetCurrentUserPrefs(prefs);
    const int32_t kind = info.disp_kind;
    const bool temperature =
        kind == kTypePAi || ((kind == kTypeWagoAo || kind == kTypeWagoAi) && info.temp_flag == 1);
    // Only temperatures are converted, which can change their place among other values: 20 degrees
    // Celsius sorts before a plain 50, but as 68 Fahrenheit after it.
    if (prefs.temp_unit == 1 && temperature) {
        value = static_cast<float>(CelsiusToFahrenheit(value));
    }
    return Float(value);
}

SortKey DispStateKey(const CMiraCtrlAreaPntID& item, int32_t sort_type, const ListItemInfo_t& info,
                     const DispStateInfo_t& r) {
    // The table goes first, so a case added below for a type listed there would never be reached.
    if (const MappedKey* mapped = FindMappedKey(sort_type)) {
        return Mapped(*mapped, r);
    }
    switch (sort_type) {
        case 3:
            return CaptionKey(item, r);
        case 6:
            return ValidFloat(r.temp1_valid, r.temp1.GetFloat());
        case 7:
            return ValidFloat(r.value1_valid, r.value1);
        case 9:
            return ModeKey(r);
        case 10:
            // Bytes 0x80 to 0xFE are widened with their sign to 0xFF80 to 0xFFFE, so in ascending
            // order they come after 0 to 0x7F.
            return Word(r.StatusByte(6) == 0xFF ? kNoUnit : static_cast<int8_t>(r.StatusByte(6)));
        case 14:
            return LimitKey(r, r.limits.cooling_limit_on, 128.0f, r.limits.cooling_lower);
        case 15:
            return LimitKey(r, r.limits.heating_limit_on, -128.0f, r.limits.heating_upper);
        case 16:
            return UnitStateKey(info, r);
        case 19:
            return CaptionKindKey(r);
        case 20:
            return Value2Key(info, r);
        case 21:
            return ValidFloat(r.value3_valid, static_cast<float>(r.value3));
        case 26:
            return ValidFloat(r.value4_valid, r.value4);
        case 27:
            return ValidLow16(r.value5_valid, r.value5);
        case 28:
            return ValidLow16(r.value6_valid, r.value6);
        default:
            return Word(kNoUnit);
    }
}

}  // namespace

bool SortTypeReadsListInfo(int32_t sort_type) {
    // Types 16 and 20 need both records: their keys combine the display state with the kind, extra
    // value or temperature flag of the list record.
    return sort_type == 0 || sort_type == 1 || sort_type == 16 || sort_type == 20;
}

bool SortTypeReadsDispState(int32_t sort_type) {
    return sort_type >= 2 && sort_type < 29;
}

SortKey MakeSortKey(int32_t sort_type, const CMiraCtrlAreaPntID& item, const ListItemInfo_t& info,
                    const DispStateInfo_t& state, const UserPrefs_t& prefs) {
    if (sort_type == 0) {
        return KindKey(item, info);
    }
    if (sort_type == 1) {
        return NameKey(info, prefs);
    }
    return DispStateKey(item, sort_type, info, state);
}

int32_t CompareSortKeys(const SortKey& a, const SortKey& b, int32_t ascending) {
    // Only the first key's form is tested. A 16-bit key passed as b beside a float key would count
    // as having no value, because its float member keeps the initial number.
    if (a.is_float) {
        return CompareFloats(a.value, b.value, ascending);
    }
    return CompareUnits(a, b, ascending);
}
