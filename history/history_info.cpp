/*
 * Fills history records and turns their numbers into display texts. A record is filled whole from
 * a dump line or group by group through the setters, which replace the object, value, source or
 * target fields. The accessors prefer an object's or user's current name and fall back on the copy
 * stored in the record. Port, address and error texts depend on pointType, so it has to be right
 * before they are read. Names sit in fixed arrays whose last unit the copy helpers leave alone, so
 * it keeps the NUL that Clear put there.
 */
#include "history/history_info.h"

#include <algorithm>
#include <cstring>

#include "foundation/messages/string_manager.h"
#include "history/account_queries.h"
#include "history/history_names.h"
#include "history/message_text.h"
#include "history/point_queries.h"

// 35 to 37 lie inside the span but do not count.
bool IsBacnetDispType(int32_t type) {
    return (type >= 31 && type <= 34) || type == 38 || type == 39;
}

namespace {

constexpr int32_t kDispTypeCoreDi = 4;
constexpr int32_t kDispTypeCorePi = 5;
constexpr int32_t kDispTypeOuter = 8;
constexpr int32_t kDispTypeComputedAi = 16;
constexpr int32_t kDispTypeVirtualPi = 24;
constexpr uint32_t kBacnetInstanceMask = 0x3FFFFF;
constexpr int kBacnetTypeShift = 22;
// The low-noise event keeps the outdoor unit's own address.
constexpr uint32_t kEventLowNoise = 0x30100471;

// Both ends belong to the range: source users 10 to 14 are group entries.
constexpr int32_t kFirstGroupUser = 10;
constexpr int32_t kLastGroupUser = 14;

// The count is in char16_t units, not bytes; to clear a field with its terminator, pass its limit
// plus one.
void ZeroFill(char16_t* array, int32_t units) {
    std::fill(array, array + units, u'\0');
}

// The source category of an account kind.
int32_t SourceKindOfAccount(int32_t account_kind) {
    // An unlisted kind gives 0, which SetSourceUser also stores for an unknown user and Clear for
    // no source, so 0 alone does not tell these cases apart.
    switch (account_kind) {
        case 1:
        case 3:
        case 4:
            return 2;
        case 2:
            return 1;
        case 5:
            return 3;
        case 6:
            return 4;
        default:
            return 0;
    }
}

// A dump text of any length into a fixed field: its first units.
void CopyDumpText(std::u16string_view text, int32_t limit, char16_t* array) {
    // The cut is made in size_t, before the cast to int32_t, so a huge length cannot wrap. A text
    // of 40 units for objectName keeps its first 32.
    const size_t kept = std::min(text.size(), static_cast<size_t>(limit));
    // An empty view may hold a null pointer, and CopyToFixedText returns on null without clearing.
    // Passing an empty literal instead makes sure the old text is wiped.
    CopyToFixedText(text.empty() ? u"" : text.data(), static_cast<int32_t>(kept), limit, array);
}

// The units of a fixed field before its first NUL (the field holds one at
// its end), looked for four at a time.
template <size_t kUnits>
size_t FixedTextLength(const char16_t (&field)[kUnits]) {
    size_t i = 0;
    for (; i + 4 <= kUnits; i += 4) {
        uint64_t four = 0;
        // Copying the bytes avoids the alignment and aliasing rules that a cast to uint64_t* would
        // break.
        std::memcpy(&four, field + i, sizeof four);
        // Nonzero when one of the four units is 0. Subtracting 1 turns a unit of 0x0000 into
        // 0xFFFF and sets its top bit, while 0x0041 becomes 0x0040; masking with ~four drops units
        // that had the top bit already. A borrow can mark a unit above a zero one as well, which
        // does no harm because only the presence of a zero counts here.
        if (((four - 0x0001000100010001ull) & ~four & 0x8000800080008000ull) != 0) {
            break;
        }
    }
    // Finds the exact place inside the block that stopped the loop, and checks units left over
    // after the last full block, such as unit 32 of a 33-unit field. The bound ends the search if
    // there is no NUL.
    while (i < kUnits && field[i] != 0) {
        ++i;
    }
    return i;
}

}  // namespace

void CKroHistoryInfo::Clear(int32_t mask) {
    if ((mask & kHistoryObjectGroup) != 0) {
        // With this kind and an empty name, GetObjectName succeeds with an empty text; a kind
        // outside 0..5 would make it return false.
        objectKind = kHistoryObjectText;
        objectId = 0;
        ZeroFill(objectName, kNameUnits + 1);
    }
    if ((mask & kHistoryValueGroup) != 0) {
        value1 = 0;
        value2 = 0;
        // The point type belongs to the value group, not the target group: clearing the values
        // also drops the type that the port and address texts need.
        pointType = 0;
        ZeroFill(valueText, kNameUnits + 1);
    }
    if ((mask & kHistorySourceGroup) != 0) {
        sourceKind = 0;
        sourceUserId = 0;
        ZeroFill(sourceName, kSourceNameUnits + 1);
    }
    if ((mask & kHistoryTargetGroup) != 0) {
        port = 0;
        address = 0;
        targetId = 0;
        errorCode = 0;
    }
    // An equality, not a bit test: clearing the four groups one by one leaves key, eventCode and
    // time as they were.
    if (mask == kHistoryAllGroups) {
        key = 0;
        eventCode = 0;
        time = 0;
    }
}

// Assigns every field, so no Clear is needed first. Numbers are taken unchecked, which is why the
// readers must cope with an objectKind or pointType they do not know.
void CKroHistoryInfo::SetFromDump(const HistoryDumpFields_t& f) {
    key = f.key;
    time = f.time;
    eventCode = f.eventCode;
    objectKind = f.objectKind;
    objectId = f.objectId;
    CopyDumpText(f.objectName, kNameUnits, objectName);
    value1 = f.value1;
    value2 = f.value2;
    pointType = f.pointType;
    CopyDumpText(f.valueText, kNameUnits, valueText);
    sourceKind = static_cast<int32_t>(f.sourceKind);
    sourceUserId = f.sourceUserId;
    CopyDumpText(f.sourceName, kSourceNameUnits, sourceName);
    port = f.port;
    address = f.address;
    targetId = f.targetId;
    errorCode = f.errorCode;
}

void CKroHistoryInfo::SetObjectPoint(int32_t point_id) {
    Clear(kHistoryObjectGroup);
    objectKind = kHistoryObjectPoint;
    objectId = point_id;
    CBasicStr<char16_t> name;
    // If the point has no name to give, the kind and id still stand and the stored name stays
    // empty.
    if (HistoryGetPointName(point_id, &name) != 0) {
        CopyToFixedText(name, kNameUnits, objectName);
    }
}

void CKroHistoryInfo::SetObjectMessage(int32_t message) {
    Clear(kHistoryObjectGroup);
    objectKind = kHistoryObjectMessage;
    // Only the message number is kept; GetObjectName hands it on as a string id, so no text is
    // stored.
    objectId = message;
}

void CKroHistoryInfo::SetValues(int32_t value1_in, int32_t value2_in, int32_t point_type) {
    // Also wipes valueText, so no text of earlier values remains. As pointType is replaced too, a
    // call after SetTargetPoint overrides the type found there.
    Clear(kHistoryValueGroup);
    value1 = value1_in;
    value2 = value2_in;
    pointType = point_type;
}

void CKroHistoryInfo::SetSourceUser(int32_t user_id) {
    Clear(kHistorySourceGroup);
    HistoryUserInfo_t info;
    const bool known = HistoryGetUserInfo(user_id, &info) == kAccountFound;
    // info.kind is read only after a successful lookup. The user id is stored either way, so an
    // unknown user can still be looked up when the record is read.
    sourceKind = known ? SourceKindOfAccount(info.kind) : 0;
    sourceUserId = user_id;
    if (known) {
        CopyToFixedText(info.name, kSourceNameUnits, sourceName);
    }
}

// Takes the id of a point or, failing that, of a hot-water-supply group. For a point it sets the
// object, the target fields and pointType, and leaves value1, value2 and valueText alone. If the
// id is neither, the record stays unchanged.
void CKroHistoryInfo::SetTargetPoint(int32_t point_id) {
    int32_t point_port = 0;
    int32_t point_address = 0;
    if (HistoryGetPointPortAddress(point_id, &point_port, &point_address) != 0) {
        pointType = HistoryGetPointDispType(point_id);
        SetObjectPoint(point_id);
        port = point_port;
        address = point_address;
        targetId = point_id;
        errorCode = 0;
        int32_t vistra = 0;
        switch (pointType) {
            case kDispTypeCoreDi:
            case kDispTypeCorePi:
                // Four inputs share one port of the controller.
                port = point_port / 4;
                // The remainder replaces the address that was looked up. Point port 6 gives port 6
                // / 4 = 1 and address 6 % 4 = 2, which the text accessors show as 2 and 3.
                address = point_port % 4;
                break;
            case kDispTypeOuter:
                // This reads eventCode, so the code must be set before SetTargetPoint is called;
                // otherwise a low-noise event would get the Vistra address.
                if (HistoryGetOuterVistraAddress(point_id, &vistra) &&
                    eventCode != kEventLowNoise) {
                    address = vistra;
                }
                break;
            case kDispTypeVirtualPi:
                if (HistoryGetVirtualPiVistraAddress(point_id, &vistra)) {
                    address = vistra;
                }
                break;
            default:
                break;
        }
        return;
    }
    CBasicStr<char16_t> name;
    int32_t group_no = 0;
    if (HistoryGetHwsGroup(point_id, &name, &group_no)) {
        // The id found as a group goes in as object and target; the error code starts at 0.
        SetObjectHwsGroup(group_no, point_id, 0);
    }
}

void CKroHistoryInfo::SetObjectHwsGroup(int32_t group_no, int32_t group_id, int32_t error_code) {
    // Both groups are cleared before any field is written, since clearing later would wipe the new
    // port, ids and error code. pointType is not touched.
    Clear(kHistoryTargetGroup);
    Clear(kHistoryObjectGroup);
    objectKind = kHistoryObjectHwsGroup;
    objectId = group_id;
    CBasicStr<char16_t> name;
    if (GetHwsGroupName(group_id, name)) {
        CopyToFixedText(name, kNameUnits, objectName);
    }
    port = group_no;
    address = 0;
    targetId = group_id;
    errorCode = error_code;
}

bool CKroHistoryInfo::GetEventNoText(CBasicStr<char16_t>& text) const {
    // The low 16 bits are the event number: 0x30100471 gives 0x0471 = 1137, shown as B137.
    return EventNumberText(eventCode & 0xFFFF, text);
}

bool EventNumberText(uint32_t number, CBasicStr<char16_t>& text) {
    text.Empty();
    // Leaves the letters A to E, so 4999 becomes E999 and 5000 is refused.
    if (number / 1000 >= 5) {
        return false;
    }
    const char16_t shown[] = {static_cast<char16_t>(u'A' + number / 1000),
                              static_cast<char16_t>(u'0' + number % 1000 / 100),
                              static_cast<char16_t>(u'0' + number % 100 / 10),
                              static_cast<char16_t>(u'0' + number % 10)};
    // The array has no terminating NUL, so the length must be passed.
    text.Append(shown, 4);
    return true;
}

uint32_t CKroHistoryInfo::GetCategory() const {
    const uint32_t category = eventCode & kHistoryCategoryMask;
    // The switch compares the whole masked value, so a code with two category bits set, or none,
    // matches no case and yields 0. For 0x30100471 the mask leaves 0x10000000, the status
    // category.
    switch (category) {
        case kHistoryCategoryError:
        case kHistoryCategoryRelease:
        case kHistoryCategoryControl:
        case kHistoryCategorySettings:
        case kHistoryCategoryStatus:
        case kHistoryCategoryOther:
            return category;
        default:
            return 0;
    }
}

bool CKroHistoryInfo::GetObjectName(CUtlName& name) const {
    CHistoryNamesNow names;
    // The temporary lookup outlives the call, and the name is copied out of it before it is
    // destroyed.
    return GetObjectName(name, names);
}

CKroHistoryInfo::NameFrom CKroHistoryInfo::FindObjectName(CHistoryNameLookup& names,
                                                          const CUtlName** current) const {
    *current = nullptr;
    switch (objectKind) {
        case kHistoryObjectUser:
            *current = names.Find(kHistoryNameUser, objectId);
            break;
        case kHistoryObjectArea:
            *current = names.Find(kHistoryNameArea, objectId);
            break;
        case kHistoryObjectPoint:
            *current = names.Find(kHistoryNamePoint, objectId);
            break;
        case kHistoryObjectMessage:
            return NameFrom::kMessage;
        case kHistoryObjectText:
            break;
        case kHistoryObjectHwsGroup:
            *current = names.Find(kHistoryNameHwsGroup, objectId);
            break;
        default:
            return NameFrom::kNone;
    }
    // A text object never asks the lookup, so the pointer is still null from the top and the
    // stored name is chosen, just as for an object the lookup does not find.
    return *current != nullptr ? NameFrom::kCurrent : NameFrom::kStored;
}

std::u16string_view CKroHistoryInfo::StoredObjectName() const {
    // The view points into this record: it is valid only while the record lives and its name is
    // not changed.
    return {objectName, FixedTextLength(objectName)};
}

bool CKroHistoryInfo::GetObjectName(CUtlName& name, CHistoryNameLookup& names) const {
    const CUtlName* current = nullptr;
    switch (FindObjectName(names, &current)) {
        case NameFrom::kNone:
            name.SetName(u"", 0);
            return false;
        case NameFrom::kMessage:
            name.SetStringId(objectId);
            return true;
        case NameFrom::kStored:
            name.SetName(objectName, static_cast<int32_t>(FixedTextLength(objectName)));
            return true;
        case NameFrom::kCurrent:
            // Copied at once, because the pointer holds only until the lookup's next call.
            name = *current;
            return true;
    }
    return false;
}

int32_t CKroHistoryInfo::GetSourceUserName(CBasicStr<char16_t>& text) const {
    CHistoryNamesNow names;
    return GetSourceUserName(text, names);
}

int32_t CKroHistoryInfo::GetSourceUserName(CBasicStr<char16_t>& text,
                                           CHistoryNameLookup& names) const {
    text.Empty();
    // The group entries carry no name of their own: the stored one stands.
    const bool group_entry = sourceUserId >= kFirstGroupUser && sourceUserId <= kLastGroupUser;
    const CUtlName* current = group_entry ? nullptr : names.Find(kHistoryNameUser, sourceUserId);
    if (current != nullptr) {
        text = current->GetName();
    } else {
        // Reads up to the NUL, so it relies on the last unit of sourceName staying 0.
        text.SetText(sourceName);
    }
    // The id comes back even when no name was found, so the caller can tell an empty name's user.
    return sourceUserId;
}

void CKroHistoryInfo::GetPortText(CBasicStr<char16_t>& text) const {
    text.Empty();
    if (pointType == kDispTypeComputedAi) {
        return;
    }
    if (IsBacnetDispType(pointType)) {
        // BACnet numbers are shown as they are, without the added 1, and cut to their low 22 bits.
        SetDecimalText(text, static_cast<uint32_t>(port) & kBacnetInstanceMask);
    } else {
        // Stored ports count from 0 and shown ones from 1. Widening first lets 2147483647 print as
        // 2147483648 instead of overflowing.
        SetDecimalText(text, int64_t{port} + 1);
    }
}

void CKroHistoryInfo::GetAddressText(CBasicStr<char16_t>& text) const {
    text.Empty();
    if (pointType == kDispTypeCoreDi || pointType == kDispTypeCorePi) {
        SetDecimalText(text, int64_t{address} + 1);
    } else if (IsBacnetDispType(pointType)) {
        // A BACnet object identifier: the instance, ":", the object type.
        const uint32_t id = static_cast<uint32_t>(address);
        // The low 22 bits are the instance and the upper 10 the object type: 8388613 is 2 *
        // 4194304 + 5, so 5 comes first and 2 after the colon. The unsigned copy keeps the shift
        // from dragging in a sign bit.
        SetDecimalText(text, id & kBacnetInstanceMask);
        text += CStringManager::GetUserString(kMessageColon);
        AppendDecimalText(text, id >> kBacnetTypeShift);
    } else {
        text = HistoryGetAddrText(pointType, address);
    }
}

void CKroHistoryInfo::GetErrorCodeText(CBasicStr<char16_t>& text) const {
    text.Empty();
    // The type goes along with the code, so pointType must already describe the point that raised
    // the error.
    text = HistoryGetErrCodeText(pointType, errorCode);
}

bool GetUserNameById(int32_t user_id, CBasicStr<char16_t>& text) {
    text.Empty();
    HistoryUserInfo_t info;
    if (HistoryGetUserInfo(user_id, &info) != kAccountFound) {
        return false;
    }
    text = info.name;
    return true;
}

bool GetHwsGroupName(int32_t group_id, CBasicStr<char16_t>& text) {
    // Needed only because the query also hands back the group's number, which is dropped here.
    int32_t group_no = 0;
    return HistoryGetHwsGroup(group_id, &text, &group_no);
}

void CopyToFixedText(const char16_t* text, int32_t length, int32_t limit, char16_t* array) {
    if (text == nullptr || array == nullptr || limit <= 0) {
        return;
    }
    // Clears the whole limit first, so a shorter text leaves no tail of the old one. The source
    // must not lie in the array itself, or it would be wiped before the copy.
    ZeroFill(array, limit);
    // A negative length counts as 0 and leaves the field empty; a longer text is cut at the limit.
    std::copy(text, text + std::clamp(length, int32_t{0}, limit), array);
}

void CopyToFixedText(const CBasicStr<char16_t>& text, int32_t limit, char16_t* array) {
    CopyToFixedText(text.GetString(), text.GetLength(), limit, array);
}

namespace {

// The digits of the value, a minus sign before them; returns the count.
int32_t DecimalDigits(int64_t value, char16_t (&digits)[24]) {
    int32_t n = 0;
    // The magnitude in unsigned arithmetic, so the most negative value too.
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Runs at least once, so 0 gives one digit. Digits come out lowest first and the sign last:
    // -30 is built as 0, 3, - and then reversed. The longest result, the lowest 64-bit value,
    // takes 20 of the 24 units.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits[n++] = u'-';
    }
    std::reverse(digits, digits + n);
    return n;
}

}  // namespace

CBasicStr<char16_t> DecimalText(int64_t value) {
    CBasicStr<char16_t> text;
    AppendDecimalText(text, value);
    return text;
}

void SetDecimalText(CBasicStr<char16_t>& text, int64_t value) {
    char16_t digits[24];
    // The digits carry no terminating NUL; the returned count sets the length.
    text.Assign(digits, DecimalDigits(value, digits));
}

void AppendDecimalText(CBasicStr<char16_t>& text, int64_t value) {
    char16_t digits[24];
    text.Append(digits, DecimalDigits(value, digits));
}
