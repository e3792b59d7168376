// Registration of the point kinds: one rule per Add<Kind> operation, the
// checks made in a fixed order (the first that fails prints its line and
// refuses the point) and the filing steps of the kind.
#include <cstdio>

#include "foundation/base/error_report.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"

namespace {

// The checks, in the order in which they are made.
enum Check : uint32_t {
    kNull = 1u << 0,         // the point is absent
    kType = 1u << 1,         // GetType differs from the operation's type
    kInner = 1u << 2,        // the unit's inner type is not the operation's
    kId = 1u << 3,           // the identifier is filed already
    kPhysical = 1u << 4,     // a point is filed at the physical address
    kPhysical32 = 1u << 5,   // the same, except at concent-addr 32
    kVistraUnit = 1u << 6,   // a unit with the same non-zero Vistra address
    kVistraOuter = 1u << 7,  // an outdoor unit with the same non-zero address
    kVistraPulse = 1u << 8,  // a virtual pulse point with the same address
    kIfAddrUnit = 1u << 9,   // the same if-addr, unless it is a multiple of 100
    kIfAddr = 1u << 10,      // the same if-addr
    kMiraNo = 1u << 11,      // mira-no is not 0
    kSlot = 1u << 12,        // the showcase slot is not valid (no line)
};

constexpr uint32_t kNT = kNull | kType;
constexpr uint32_t kNTIdPh = kNull | kType | kId | kPhysical;
constexpr uint32_t kUnit = kNull | kType | kInner | kId | kPhysical;

// How a kind is filed once its checks passed.
enum class Filing {
    kRegisterThenList,  // RegisterPoint, then the kind's list
    kListThenRegister,  // the kind's list ("Add Error" when it fails), then RegisterPoint
    kNetwork,           // RegisterPoint, IndexXrPoint, the network list
    kShowcase,          // the showcase slot, then RegisterPoint
};

struct AddRule {
    const char* op;
    int32_t type;
    int32_t inner_lo;  // inner types accepted by kInner
    int32_t inner_hi;
    uint32_t checks;
    Filing filing;
};

constexpr int32_t kNoInner = -1;

// The concent-addr at which any number of outdoor units may stand.
constexpr int32_t kSharedOuterAddr = 32;

void PrintRefusal(const char* prefix, const char* op) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %s", prefix, op);
    PrintLine(line);
}

}  // namespace

struct CPntManager::Registration {
    static int32_t Add(CPntManager& manager, const AddRule& rule, CPntPtrArray* list,
                       CMiraPoint* point) {
        if (!Passes(manager, rule, point)) {
            return 0;
        }
        switch (rule.filing) {
            case Filing::kRegisterThenList:
                if (manager.RegisterPoint(point) == 0) {
                    return 0;
                }
                manager.FileOnList(*list, point);
                return 1;
            case Filing::kListThenRegister:
                if (manager.FileOnList(*list, point) < 0) {
                    PrintRefusal("Add Error", rule.op);
                    return 0;
                }
                if (manager.RegisterPoint(point) == 0) {
                    manager.UnfileLast(*list);
                    return 0;
                }
                return 1;
            case Filing::kNetwork:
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
            case Filing::kShowcase:
                return manager.FileShowcase(point);
        }
        return 0;
    }

    // The checks of the rule in their order; false after the first failure.
    static bool Passes(CPntManager& manager, const AddRule& rule, CMiraPoint* point) {
        if (point == nullptr) {
            // Without the check a point must still be present to be asked
            // anything: an absent one is refused without a line.
            if ((rule.checks & kNull) != 0) {
                PrintRefusal("NULL Ptr", rule.op);
            }
            return false;
        }
        if ((rule.checks & kType) != 0 && point->GetType() != rule.type) {
            PrintRefusal("ILLEGAL Type", rule.op);
            return false;
        }
        if ((rule.checks & kInner) != 0) {
            const int32_t inner = point->GetInnerType();
            if (inner < rule.inner_lo || inner > rule.inner_hi) {
                PrintRefusal("ILLEGAL InnerType", rule.op);
                return false;
            }
        }
        if ((rule.checks & kId) != 0 && manager.FindPointById(point->GetId()) != nullptr) {
            PrintRefusal("Dup ID", rule.op);
            return false;
        }
        const CPhysicalInfo info = point->GetPhysicalInfo();
        const bool physical_checked =
            (rule.checks & kPhysical) != 0 ||
            ((rule.checks & kPhysical32) != 0 && info.m_nConcentAddr != kSharedOuterAddr);
        if (physical_checked && manager.FindPointByPhysical(info) != nullptr) {
            PrintRefusal("Dup Physical", rule.op);
            return false;
        }
        if (!PassesVistra(manager, rule, point, info)) {
            PrintRefusal("Dup VistraAddress", rule.op);
            return false;
        }
        if ((rule.checks & (kIfAddrUnit | kIfAddr)) != 0) {
            const int32_t if_addr = point->GetIfAddr();
            const bool checked = (rule.checks & kIfAddr) != 0 || if_addr % 100 != 0;
            if (checked && manager.FindPointByIfAddr(if_addr / 100, if_addr % 100) != nullptr) {
                PrintRefusal("Dup 485Address", rule.op);
                return false;
            }
        }
        if ((rule.checks & kMiraNo) != 0 && info.m_nMiraNo != 0) {
            PrintRefusal("Invalid MiraNo", rule.op);
            return false;
        }
        if ((rule.checks & kSlot) != 0 && ShowcaseSlot(info) < 0) {
            return false;
        }
        return true;
    }

    static bool PassesVistra(CPntManager& manager, const AddRule& rule, CMiraPoint* point,
                             const CPhysicalInfo& info) {
        if ((rule.checks & (kVistraUnit | kVistraOuter | kVistraPulse)) == 0) {
            return true;
        }
        const int32_t address = point->GetVistraAddress();
        const int32_t mira_no = info.m_nMiraNo;
        const int32_t port_no = info.m_nPortNo;
        if ((rule.checks & kVistraUnit) != 0) {
            return address == 0 ||
                   manager.FindXrUnitByVistraAddress(mira_no, port_no, address) == nullptr;
        }
        if ((rule.checks & kVistraOuter) != 0) {
            return address == 0 ||
                   manager.FindXrOuterByVistraAddress(mira_no, port_no, address) == nullptr;
        }
        return manager.FindVirtualPiByVistraAddress(mira_no, port_no, address) == nullptr;
    }
};

// The showcase slot port-no x 93 + concent-addr, or -1 when port-no is
// negative, concent-addr lies outside 0..92 or the slot would not fit in
// 32 bits.
int32_t CPntManager::ShowcaseSlot(const CPhysicalInfo& info) {
    if (info.m_nPortNo < 0 || info.m_nConcentAddr < 0 ||
        info.m_nConcentAddr >= kShowcaseSlotsPerPort) {
        return -1;
    }
    const int64_t slot = int64_t{info.m_nPortNo} * kShowcaseSlotsPerPort + info.m_nConcentAddr;
    return slot > INT32_MAX ? -1 : static_cast<int32_t>(slot);
}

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

#define TABULON_ADD_KIND(Name, type, lo, hi, checks, filing, list)                           \
    int32_t CPntManager::Name(CMiraPoint* point) {                                           \
        static constexpr AddRule kRule{"CPntManager::" #Name, type, lo, hi, checks, filing}; \
        return Registration::Add(*this, kRule, list, point);                                 \
    }

TABULON_ADD_KIND(AddCoreDo, 3, kNoInner, kNoInner, kNTIdPh, Filing::kRegisterThenList,
                 &m_CoreDiList)
TABULON_ADD_KIND(AddCoreDi, 4, kNoInner, kNoInner, kNTIdPh, Filing::kRegisterThenList,
                 &m_CoreDiList)
TABULON_ADD_KIND(AddCorePi, 5, kNoInner, kNoInner, kNTIdPh, Filing::kRegisterThenList,
                 &m_CoreDiList)
TABULON_ADD_KIND(AddCoreAi, 1, kNoInner, kNoInner, kNTIdPh, Filing::kListThenRegister,
                 &m_CoreAiList)
TABULON_ADD_KIND(AddCoreAo, 11, kNoInner, kNoInner, kNTIdPh, Filing::kListThenRegister,
                 &m_CoreAiList)
TABULON_ADD_KIND(AddXrDi, 6, kNoInner, kNoInner, kNTIdPh, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrDio, 7, kNoInner, kNoInner, kNTIdPh, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrPi, 2, kNoInner, kNoInner, kNTIdPh, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrAi, 15, kNoInner, kNoInner, kNTIdPh, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrAo, 17, kNoInner, kNoInner, kNTIdPh, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrDefrost, 19, kNoInner, kNoInner, kNTIdPh, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrInner, 9, kInnerIndoor, kInnerIndoor, kUnit | kVistraUnit | kIfAddrUnit,
                 Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrAirhan, 9, kInnerAirhan, kInnerAirhan, kUnit, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrVent, 9, kInnerVentFanStep, kInnerVent, kUnit, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrChiller, 9, kInnerChiller, kInnerChiller, kUnit, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrArvena, 9, kInnerArvena, kInnerArvena, kUnit, Filing::kNetwork, nullptr)
TABULON_ADD_KIND(AddXrOuter, 8, kNoInner, kNoInner, kNT | kId | kPhysical32 | kVistraOuter,
                 Filing::kListThenRegister, &m_XrOuterList)
TABULON_ADD_KIND(AddNLight, 10, kNoInner, kNoInner, kNTIdPh, Filing::kListThenRegister,
                 &m_NLightList)
TABULON_ADD_KIND(AddRS485, 12, kNoInner, kNoInner, kNT | kId | kIfAddr, Filing::kListThenRegister,
                 &m_RS485List)
TABULON_ADD_KIND(AddPAi, 16, kNoInner, kNoInner, kNT | kId, Filing::kListThenRegister, &m_PAiList)
TABULON_ADD_KIND(AddPDi, 25, kNoInner, kNoInner, kNT | kId, Filing::kListThenRegister, &m_PDiList)
TABULON_ADD_KIND(AddShowcase, 18, kNoInner, kNoInner, kNTIdPh | kMiraNo | kSlot, Filing::kShowcase,
                 nullptr)
TABULON_ADD_KIND(AddVirtualPi, 24, kNoInner, kNoInner, kNTIdPh | kVistraPulse,
                 Filing::kRegisterThenList, &m_VirtualPiList)
TABULON_ADD_KIND(AddBACnetDi, 31, kNoInner, kNoInner, kNT | kId, Filing::kListThenRegister,
                 &m_BACnetList)
TABULON_ADD_KIND(AddBACnetDio, 32, kNoInner, kNoInner, kNT | kId, Filing::kListThenRegister,
                 &m_BACnetList)
TABULON_ADD_KIND(AddBACnetAi, 33, kNoInner, kNoInner, kNT | kId, Filing::kListThenRegister,
                 &m_BACnetList)
TABULON_ADD_KIND(AddBACnetAo, 34, kNoInner, kNoInner, kNT | kId, Filing::kListThenRegister,
                 &m_BACnetList)
TABULON_ADD_KIND(AddBACnetMi, 38, kNoInner, kNoInner, kNT | kId, Filing::kListThenRegister,
                 &m_BACnetList)
TABULON_ADD_KIND(AddBACnetMo, 39, kNoInner, kNoInner, kNT | kId, Filing::kListThenRegister,
                 &m_BACnetList)
TABULON_ADD_KIND(AddSeqAi, 20, kNoInner, kNoInner, kNT, Filing::kRegisterThenList, &m_SeqList)
TABULON_ADD_KIND(AddSeqAo, 21, kNoInner, kNoInner, kNT, Filing::kRegisterThenList, &m_SeqList)
TABULON_ADD_KIND(AddSeqDi, 22, kNoInner, kNoInner, kNT, Filing::kRegisterThenList, &m_SeqList)
TABULON_ADD_KIND(AddSeqDio, 23, kNoInner, kNoInner, kNT, Filing::kRegisterThenList, &m_SeqList)
TABULON_ADD_KIND(AddWagoDio, 26, kNoInner, kNoInner, kNT, Filing::kRegisterThenList, &m_WagoList)
TABULON_ADD_KIND(AddWagoDi, 27, kNoInner, kNoInner, kNT, Filing::kRegisterThenList, &m_WagoList)
TABULON_ADD_KIND(AddWagoAo, 28, kNoInner, kNoInner, kNT, Filing::kRegisterThenList, &m_WagoList)
TABULON_ADD_KIND(AddWagoAi, 29, kNoInner, kNoInner, kNT, Filing::kRegisterThenList, &m_WagoList)
TABULON_ADD_KIND(AddWagoPi, 30, kNoInner, kNoInner, kType, Filing::kRegisterThenList, &m_WagoList)

#undef TABULON_ADD_KIND
