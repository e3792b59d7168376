// One entry of the controller's operation history: what happened (the 32-bit
// event code), when, to which object, with which values, who caused it and
// which point it concerns.  A plain value that owns its texts inline and is
// copied whole; the history export fills it from a dump line, the record
// makers of the history manager through the setters, and the row builder
// reads it through the text accessors.
//
// Event code layout:
//   bits 0..15   event number n, shown as 'A' + n / 1000 and n % 1000;
//   bits 16..23  storage class of the history manager;
//   bits 24..28, 31  category, exactly one set (0x80000000 is rejected);
//   bits 29, 30  record class.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/base/root_object.h"
#include "foundation/strings/basic_str.h"
#include "foundation/strings/utl_name.h"

class CHistoryNameLookup;

// The category values of an event code.
inline constexpr uint32_t kHistoryCategoryError = 0x01000000;
inline constexpr uint32_t kHistoryCategoryRelease = 0x02000000;
inline constexpr uint32_t kHistoryCategoryControl = 0x04000000;
inline constexpr uint32_t kHistoryCategorySettings = 0x08000000;
inline constexpr uint32_t kHistoryCategoryStatus = 0x10000000;
inline constexpr uint32_t kHistoryCategoryOther = 0x80000000;
inline constexpr uint32_t kHistoryCategoryMask = 0x9F000000;
// The record class a dump reader may leave out.
inline constexpr uint32_t kHistoryOptionalClass = 0x40000000;

// What objectId names.
enum HistoryObjectKind : int32_t {
    kHistoryObjectUser = 0,
    kHistoryObjectArea = 1,
    kHistoryObjectPoint = 2,
    kHistoryObjectMessage = 3,
    kHistoryObjectText = 4,
    kHistoryObjectHwsGroup = 5,
};

// The field groups that Clear resets.
enum HistoryFieldGroup : int32_t {
    kHistoryObjectGroup = 1,
    kHistoryValueGroup = 2,
    kHistorySourceGroup = 4,
    kHistoryTargetGroup = 8,
    kHistoryAllGroups = 15,
};

// The values of one history dump line as the dump reader parsed them (the
// three unused fields are not carried).  Texts are UTF-16 of any length;
// the record keeps what fits.
struct HistoryDumpFields_t {
    uint64_t key = 0;
    int32_t time = 0;
    uint32_t eventCode = 0;
    int32_t objectKind = 0;
    int32_t objectId = 0;
    std::u16string_view objectName;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t pointType = 0;
    std::u16string_view valueText;
    uint32_t sourceKind = 0;
    int32_t sourceUserId = 0;
    std::u16string_view sourceName;
    int32_t port = 0;
    int32_t address = 0;
    int32_t targetId = 0;
    int32_t errorCode = 0;
};

class CKroHistoryInfo : public CFrmRootObject {
public:
    static constexpr int32_t kNameUnits = 32;        // objectName and valueText
    static constexpr int32_t kSourceNameUnits = 15;  // sourceName

    CKroHistoryInfo() { Clear(kHistoryAllGroups); }
    explicit CKroHistoryInfo(uint32_t event_code) : CKroHistoryInfo() { eventCode = event_code; }
    CKroHistoryInfo(const CKroHistoryInfo&) = default;
    CKroHistoryInfo& operator=(const CKroHistoryInfo&) = default;
    ~CKroHistoryInfo() override = default;

    // Mask bit 1 the object group (kind 4, id 0, empty name), 2 the value
    // group, 4 the source group, 8 the target group; only the whole mask 15
    // also zeroes key, eventCode and time.
    void Clear(int32_t mask);

    void SetFromDump(const HistoryDumpFields_t& fields);

    // Setters of the record makers.
    void SetObjectPoint(int32_t point_id);
    void SetObjectMessage(int32_t message);
    void SetValues(int32_t value1_in, int32_t value2_in, int32_t point_type);
    void SetSourceUser(int32_t user_id);
    void SetTargetPoint(int32_t point_id);
    void SetObjectHwsGroup(int32_t group_no, int32_t group_id, int32_t error_code);

    // Text accessors; every text is emptied first.
    // False with an empty text for an event number of 5000 or more.
    bool GetEventNoText(CBasicStr<char16_t>& text) const;
    // The single category of the code, or 0.
    uint32_t GetCategory() const;
    // The object's current name, or the stored one; false for a kind
    // outside 0..5.  The current names come from the accounts and the point
    // model, or from the lookup given.
    bool GetObjectName(CUtlName& name) const;
    bool GetObjectName(CUtlName& name, CHistoryNameLookup& names) const;
    // Where GetObjectName takes the name from, without a copy: nowhere (a
    // kind outside 0..5), the message objectId numbers, the name stored in
    // objectName, or the current name *current from the lookup (valid until
    // the lookup's next call).
    enum class NameFrom { kNone, kMessage, kStored, kCurrent };
    NameFrom FindObjectName(CHistoryNameLookup& names, const CUtlName** current) const;
    // The name stored in objectName, up to its first NUL.
    std::u16string_view StoredObjectName() const;
    // The source user's name; returns sourceUserId.
    int32_t GetSourceUserName(CBasicStr<char16_t>& text) const;
    int32_t GetSourceUserName(CBasicStr<char16_t>& text, CHistoryNameLookup& names) const;
    void GetPortText(CBasicStr<char16_t>& text) const;
    void GetAddressText(CBasicStr<char16_t>& text) const;
    void GetErrorCodeText(CBasicStr<char16_t>& text) const;

    // Fields, in their stored order.
    uint64_t key = 0;
    uint32_t eventCode = 0;
    int32_t time = 0;

    int32_t objectKind = kHistoryObjectText;
    int32_t objectId = 0;
    char16_t objectName[kNameUnits + 1] = {};

    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t pointType = 0;
    char16_t valueText[kNameUnits + 1] = {};

    int32_t sourceKind = 0;
    int32_t sourceUserId = 0;
    char16_t sourceName[kSourceNameUnits + 1] = {};

    int32_t port = 0;
    int32_t address = 0;
    int32_t targetId = 0;
    int32_t errorCode = 0;
};

// True for the display types whose port and address are BACnet numbers
// (31..34, 38, 39).
bool IsBacnetDispType(int32_t type);

// The text of event number n ('A' + n / 1000 and n % 1000 in three digits);
// false with an empty text for a number of 5000 or more.
bool EventNumberText(uint32_t number, CBasicStr<char16_t>& text);

// The user's name and true when the accounts know the user; an empty text
// and false otherwise.
bool GetUserNameById(int32_t user_id, CBasicStr<char16_t>& text);
// The hot-water-supply group's name and true when the group exists.
bool GetHwsGroupName(int32_t group_id, CBasicStr<char16_t>& text);
// Zero-fills the first limit units of the array and copies at most limit
// units of the text; the unit after the limit (the terminator) is never
// written.  Nothing happens without a text or an array.
void CopyToFixedText(const char16_t* text, int32_t length, int32_t limit, char16_t* array);
void CopyToFixedText(const CBasicStr<char16_t>& text, int32_t limit, char16_t* array);

// Plain decimal text (no leading zeros, a minus sign for negative values) of
// any 64-bit value: the texts that add to a stored number print the sum
// whole.
CBasicStr<char16_t> DecimalText(int64_t value);
// The same text set into (or appended to) a string the caller keeps.
void SetDecimalText(CBasicStr<char16_t>& text, int64_t value);
void AppendDecimalText(CBasicStr<char16_t>& text, int64_t value);
