/*
 * Holds the state of one area object and moves it between free and in use. Reset puts every field
 * into the free state and Init builds on that, so nothing of an earlier use survives when the
 * manager hands the object out again. Methods that touch the fields hold the object's own lock,
 * and Init takes it again through Reset, so the lock must be re-entrant. Display names come from a
 * message table for identifiers 0 to 10 and from the stored record for others.
 */
#include "points/core/area/ctrl_area.h"

#include <iterator>

#include "foundation/framework/semaphore.h"
#include "foundation/strings/text_helpers.h"
#include "foundation/strings/utl_name.h"

namespace {

// The catalogue messages that name the fixed areas, by area identifier.
constexpr int32_t kSystemAreaMessages[] = {
    3016,  // 0 "Top"
    3030,  // 1 "All"
    2291,  // 2 "Indoor"
    795,   // 3 "Ventilator"
    3029,  // 4 "Dio"
    2288,  // 5 "Analog "
    2295,  // 6 "Pulse "
    2293,  // 7 "Outdoor"
    3028,  // 8 "Chiller"
    4537,  // 9 "ARVENA"
    4571,  // 10 "HW System"
};
// The identifier is the table index, so a new fixed area without a message stops the build here.
static_assert(std::size(kSystemAreaMessages) == kLastSystemAreaId + 1);

constexpr int32_t kAreaCommonValue = 1000;
constexpr int32_t kHotWaterAreaCommonValue = 1010;
constexpr int32_t kHotWaterAreaId = 10;
constexpr int32_t kMemberRoom = 64;

}  // namespace

int32_t SystemAreaMessage(int32_t area_id) {
    if (area_id < kTopAreaId || area_id > kLastSystemAreaId) {
        return -1;
    }
    return kSystemAreaMessages[area_id];
}

CMiraCtrlArea::CMiraCtrlArea() : m_Members(kMemberRoom, kMemberRoom) {
    Reset();
}

void CMiraCtrlArea::Reset() {
    CUtlSemaphore guard(this);
    m_ACom = ACom_t{};
    m_ACom.area_id = -1;
    m_ACom.common_value = kAreaCommonValue;
    m_Members.RemoveAll();
    CPntGUILib::InitDispStateInfo(m_DispState, 1);
    m_nParent = -1;
    m_byValid = 0;
}

void CMiraCtrlArea::Init(int32_t id, const char16_t* name, int32_t parent) {
    CUtlSemaphore guard(this);
    Reset();
    // Set after Reset, which clears the flag.
    m_byValid = 1;
    m_ACom.area_id = id;
    if (name != nullptr) {
        // Stops at the name's NUL: a shorter name is not read beyond its end.
        CopyWideText(name, m_ACom.name, kAreaNameUnits);
    }
    m_ACom.common_value = id == kHotWaterAreaId ? kHotWaterAreaCommonValue : kAreaCommonValue;
    m_nParent = parent;
}

// Area 0 is left out although it has a message: CreateArea keeps a requested identifier only when
// this is true, and EnsureTopArea makes the top area.
bool CMiraCtrlArea::IsSystemArea(int32_t id) {
    return id >= 1 && id <= kLastSystemAreaId;
}

void CMiraCtrlArea::AddMember(const CMiraCtrlAreaPntID& member) {
    CUtlSemaphore guard(this);
    // Type and identifier both count, so point 7 and sub-area 7 can stand together. LoadData adds
    // its pairs without this check.
    if (m_Members.Find(member) < 0) {
        m_Members.Add(member);
    }
}

void CMiraCtrlArea::GetName(CUtlName& name) {
    CUtlSemaphore guard(this);
    const int32_t message = SystemAreaMessage(m_ACom.area_id);
    if (message >= 0) {
        name.SetStringId(message);
    } else {
        // The length is passed because a name of 32 units fills the field and leaves no NUL to
        // stop at.
        name.SetName(CBasicStr<char16_t>(m_ACom.name, kAreaNameUnits));
    }
}

ACom_t CMiraCtrlArea::GetACom() {
    CUtlSemaphore guard(this);
    return m_ACom;
}

int32_t CMiraCtrlArea::GetId() {
    CUtlSemaphore guard(this);
    return m_ACom.area_id;
}

int32_t CMiraCtrlArea::GetParent() {
    CUtlSemaphore guard(this);
    return m_nParent;
}

bool CMiraCtrlArea::IsValid() {
    CUtlSemaphore guard(this);
    return m_byValid != 0;
}

DispStateInfo_t CMiraCtrlArea::GetDispState() {
    CUtlSemaphore guard(this);
    return m_DispState;
}

int32_t CMiraCtrlArea::GetMemberCount() {
    CUtlSemaphore guard(this);
    return m_Members.GetSize();
}

CMiraCtrlAreaPntID CMiraCtrlArea::GetMember(int32_t index) {
    CUtlSemaphore guard(this);
    if (!m_Members.IsValidIndex(index)) {
        return CMiraCtrlAreaPntID{};
    }
    return m_Members.GetAt(index);
}
