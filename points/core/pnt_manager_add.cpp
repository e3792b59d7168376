// Registration of the points by their kind's add rule (points/core/add_rule.h):
// the checks made in a fixed order (the first that fails prints its line and
// refuses the point) and the filing steps of the rule.
#include <cstdio>

#include "foundation/base/error_report.h"
#include "points/core/add_rule.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"

namespace {

// The concent-addr at which any number of outdoor units may stand.
constexpr int32_t kSharedOuterAddr = 32;

// snprintf cuts the text at 127 characters and still terminates it, so a long op name is shortened
// instead of running past the buffer.
void PrintRefusal(const char* prefix, const char* op) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %s", prefix, op);
    PrintLine(line);
}

}  // namespace

// Being nested in the manager, it can use the manager's private lists and helpers. It holds no
// state; the manager, rule and point come in as arguments.
struct CPntManager::Registration {
    static int32_t Add(CPntManager& manager, const AddRule& rule, CMiraPoint* point) {
        if (!Passes(manager, rule, point)) {
            return 0;
        }
        // ListOf answers null for PointList::kNone, and the first two filings dereference the
        // result, so a rule that uses either must name a list. The network and showcase filings do
        // not use it.
        CPntPtrArray* list = manager.ListOf(rule.list);
        switch (rule.filing) {
            case AddFiling::kRegisterThenList:
                // Registering comes first, so a refusal here leaves no list entry to take back.
                if (manager.RegisterPoint(point) == 0) {
                    return 0;
                }
                manager.FileOnList(*list, point);
                return 1;
            case AddFiling::kListThenRegister:
                if (manager.FileOnList(*list, point) < 0) {
                    PrintRefusal("Add Error", rule.op);
                    return 0;
                }
                if (manager.RegisterPoint(point) == 0) {
                    // UnfileLast takes back the newest entry, which is this point because nothing
                    // else is filed on the list in between. Without it a refused point would still
                    // be found at its address and block the next one there.
                    manager.UnfileLast(*list);
                    return 0;
                }
                return 1;
            case AddFiling::kNetwork:
                if (manager.RegisterPoint(point) == 0) {
                    return 0;
                }
                // A point that is not on a network port stays registered
                // but is refused here, without a line.
                if (manager.IndexXrPoint(point) == 0) {
                    return 0;
                }
                manager.FileOnList(manager.m_XrList, point);
                return 1;
            case AddFiling::kShowcase:
                return manager.FileShowcase(point);
        }
        return 0;
    }

    // The checks of the rule in their order; false after the first failure.
    static bool Passes(CPntManager& manager, const AddRule& rule, CMiraPoint* point) {
        if (point == nullptr) {
            // Without the check a point must still be present to be asked
            // anything: an absent one is refused without a line.
            if ((rule.checks & kAddCheckNull) != 0) {
                PrintRefusal("NULL Ptr", rule.op);
            }
            return false;
        }
        if ((rule.checks & kAddCheckType) != 0 && point->GetType() != rule.type) {
            PrintRefusal("ILLEGAL Type", rule.op);
            return false;
        }
        if ((rule.checks & kAddCheckInner) != 0) {
            // Both bounds are inclusive; a rule for a single inner type has inner_lo equal to
            // inner_hi.
            const int32_t inner = point->GetInnerType();
            if (inner < rule.inner_lo || inner > rule.inner_hi) {
                PrintRefusal("ILLEGAL InnerType", rule.op);
                return false;
            }
        }
        // FindPointById answers null for a negative identifier, so such a point passes here. It is
        // refused later without a line, when RegisterPoint returns 0.
        if ((rule.checks & kAddCheckId) != 0 && manager.FindPointById(point->GetId()) != nullptr) {
            PrintRefusal("Dup ID", rule.op);
            return false;
        }
        const CPhysicalInfo info = point->GetPhysicalInfo();
        // kAddCheckPhysical compares at every address, while kAddCheckPhysical32 skips
        // concent-addr 32: two outdoor units at 32 are both filed, but the second of two at 5 is
        // refused.
        const bool physical_checked =
            (rule.checks & kAddCheckPhysical) != 0 ||
            ((rule.checks & kAddCheckPhysical32) != 0 && info.m_nConcentAddr != kSharedOuterAddr);
        if (physical_checked && manager.FindPointByPhysical(info) != nullptr) {
            PrintRefusal("Dup Physical", rule.op);
            return false;
        }
        if (!PassesVistra(manager, rule, point, info)) {
            PrintRefusal("Dup VistraAddress", rule.op);
            return false;
        }
        if ((rule.checks & (kAddCheckIfAddrUnit | kAddCheckIfAddr)) != 0) {
            const int32_t if_addr = point->GetIfAddr();
            // With kAddCheckIfAddrUnit alone, multiples of 100 are exempt: 200 gives 200 % 100 ==
            // 0 and is not looked up, 201 gives 1 and is. kAddCheckIfAddr looks up both.
            const bool checked = (rule.checks & kAddCheckIfAddr) != 0 || if_addr % 100 != 0;
            // FindPointByIfAddr puts the two parts together again as unit * 100 + address, so 201
            // goes in as 2 and 1 and is sought as 201.
            if (checked && manager.FindPointByIfAddr(if_addr / 100, if_addr % 100) != nullptr) {
                PrintRefusal("Dup 485Address", rule.op);
                return false;
            }
        }
        if ((rule.checks & kAddCheckMiraNo) != 0 && info.m_nMiraNo != 0) {
            PrintRefusal("Invalid MiraNo", rule.op);
            return false;
        }
        // FileShowcase uses the slot as an index without testing for -1, so a rule that files by
        // kShowcase needs this check. It refuses without a line.
        if ((rule.checks & kAddCheckSlot) != 0 && ShowcaseSlot(info) < 0) {
            return false;
        }
        return true;
    }

    // Looks for a point of the same kind with the same mira-no, port-no and Vistra address. If a
    // rule sets several of the flags, the unit check wins over the outer one, and the outer over
    // the pulse one.
    static bool PassesVistra(CPntManager& manager, const AddRule& rule, CMiraPoint* point,
                             const CPhysicalInfo& info) {
        if ((rule.checks & (kAddCheckVistraUnit | kAddCheckVistraOuter | kAddCheckVistraPulse)) ==
            0) {
            return true;
        }
        const int32_t address = point->GetVistraAddress();
        const int32_t mira_no = info.m_nMiraNo;
        const int32_t port_no = info.m_nPortNo;
        if ((rule.checks & kAddCheckVistraUnit) != 0) {
            return address == 0 ||
                   manager.FindXrUnitByVistraAddress(mira_no, port_no, address) == nullptr;
        }
        if ((rule.checks & kAddCheckVistraOuter) != 0) {
            return address == 0 ||
                   manager.FindXrOuterByVistraAddress(mira_no, port_no, address) == nullptr;
        }
        // Zero is not exempt for pulse points: two of them with Vistra address 0 on one port
        // collide, while two indoor units with 0 do not.
        return manager.FindVirtualPiByVistraAddress(mira_no, port_no, address) == nullptr;
    }
};

CPntPtrArray* CPntManager::ListOf(PointList list) {
    switch (list) {
        case PointList::kNone:
            return nullptr;
        case PointList::kCoreDi:
            return &m_CoreDiList;
        case PointList::kCoreAi:
            return &m_CoreAiList;
        case PointList::kXrOuter:
            return &m_XrOuterList;
        case PointList::kNLight:
            return &m_NLightList;
        case PointList::kRS485:
            return &m_RS485List;
        case PointList::kPAi:
            return &m_PAiList;
        case PointList::kPDi:
            return &m_PDiList;
        case PointList::kVirtualPi:
            return &m_VirtualPiList;
        case PointList::kBACnet:
            return &m_BACnetList;
        case PointList::kSeq:
            return &m_SeqList;
        case PointList::kWago:
            return &m_WagoList;
    }
    return nullptr;
}

// The showcase slot port-no x 93 + concent-addr, or -1 when port-no is
// negative, concent-addr lies outside 0..92 or the slot would not fit in
// 32 bits.
int32_t CPntManager::ShowcaseSlot(const CPhysicalInfo& info) {
    if (info.m_nPortNo < 0 || info.m_nConcentAddr < 0 ||
        info.m_nConcentAddr >= kShowcaseSlotsPerPort) {
        return -1;
    }
    // The product is formed in 64 bits because port-no has no upper limit: port 0x7FFFFFFF would
    // overflow 32 bits, and here it ends as -1. Port 2 with address 92 gives 2 * 93 + 92 = 278,
    // and port 3 with address 0 gives 279, so ports never share a slot.
    const int64_t slot = int64_t{info.m_nPortNo} * kShowcaseSlotsPerPort + info.m_nConcentAddr;
    return slot > INT32_MAX ? -1 : static_cast<int32_t>(slot);
}

// The table is indexed by slot and grows to reach it, which leaves null entries for the slots in
// between. The slot must be free beforehand, since the write does not look at what is there and
// the undo sets it to null. After a failed registration the table keeps its new size.
int32_t CPntManager::FileShowcase(CMiraPoint* point) {
    const int32_t slot = ShowcaseSlot(point->GetPhysicalInfo());
    if (slot >= m_ShowcaseSlots.GetSize()) {
        m_ShowcaseSlots.SetSize(slot + 1);
    }
    m_ShowcaseSlots.SetAt(slot, point);
    if (RegisterPoint(point) == 0) {
        m_ShowcaseSlots.SetAt(slot, nullptr);
        return 0;
    }
    return 1;
}

// Returns 1 when the point was filed and 0 when it was refused. The tables keep the pointer
// itself, so the point must outlive its use through the manager.
int32_t CPntManager::AddPoint(CMiraPoint* point, const AddRule& rule) {
    return Registration::Add(*this, rule, point);
}
