// Registration: each Add<Kind> makes its checks in order, prints the line of
// the first that fails and leaves the tables unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "points/core/pnt_manager.h"
#include "points/core/point_test_support.h"

namespace {

using AddOp = const AddRule*;

// The case table fills this by position, so the order of the fields matters: type, id, mira-no,
// port type, port-no, address, inner type, Vistra address, if-addr. Fields left off the end keep
// the defaults given here.
struct Def {
    int32_t type = kTypeCoreDi;
    int32_t id = 0;
    int32_t mira_no = 0;
    int32_t port_type = 1;
    int32_t port_no = 0;
    int32_t addr = 0;
    int32_t inner = -1;
    int32_t vistra = 0;
    int32_t if_addr = 0;
};

// A point that is filed before the candidate, with the rule it is filed under.
struct Filed {
    AddOp op;
    Def def;
};

// One run against a fresh manager: the points in before are filed in order, then candidate is
// offered under op.
struct Case {
    const char* what;
    std::vector<Filed> before;
    AddOp op;
    Def candidate;
    bool absent;  // the candidate is a null point
    // The value AddPoint must return. It also serves as the expected growth in the number of
    // registered points, so it has to be 0 or 1.
    int32_t result;
    // The whole expected output, newline included; empty when the point is accepted or is refused
    // without a line.
    std::string line;
};

// The caller owns the point and must keep it alive while the manager can still reach it, as the
// manager stores raw pointers.
std::unique_ptr<TestPoint> Make(const Def& s) {
    auto point = std::make_unique<TestPoint>(s.type, s.id);
    point->At(s.mira_no, s.port_type, s.port_no, s.addr).Inner(s.inner).Vistra(s.vistra);
    point->IfAddr(s.if_addr);
    return point;
}

// Port type and port-no are fixed at 1 and 0, so two of these collide on the physical address
// exactly when addr is equal.
Def CoreDi(int32_t id, int32_t addr) {
    return {kTypeCoreDi, id, 0, 1, 0, addr};
}
// All of these sit on port 1 of port type 4. Cases that need another port spell the Def out, as
// the one with Vistra address 3 on port 2 does.
Def Unit(int32_t id, int32_t inner, int32_t addr, int32_t vistra = 0, int32_t if_addr = 0) {
    return {kTypeXrUnit, id, 0, 4, 1, addr, inner, vistra, if_addr};
}
// The -1 only fills the place of the inner type, so that vistra lands in its own field.
Def Outer(int32_t id, int32_t addr, int32_t vistra = 0) {
    return {kTypeXrOuter, id, 0, 6, 2, addr, -1, vistra};
}
// The identifier doubles as the concent-addr. Two points with different identifiers therefore
// differ in physical address too, and a refusal can only come from the if-addr.
Def Rs485(int32_t id, int32_t if_addr) {
    return {kTypeRS485, id, 0, 9, 0, id, -1, 0, if_addr};
}
// mira_no is left open because a value other than 0 is itself a case: it brings the Invalid MiraNo
// line.
Def Showcase(int32_t id, int32_t mira_no, int32_t port_no, int32_t addr) {
    return {kTypeShowcase, id, mira_no, 8, port_no, addr};
}
// Address and Vistra address are set separately, so that two points can differ in the first, pass
// the physical check, and still meet on the second.
Def VirtualPi(int32_t id, int32_t addr, int32_t vistra) {
    return {kTypeVirtualPi, id, 0, 24, 3, addr, -1, vistra};
}

// One case a line or two; kept as laid out.
// clang-format off
const std::vector<Case>& Cases() {
    // Most refusals are set up so that only one check can fail. The cases about order make two
    // fail and tell from the line which came first: CoreDi(7, 1) offered to the Do rule has both a
    // wrong type and the filed identifier 7, and the type line is expected. A new case for a later
    // check must pass all the earlier ones, or it will print their line instead.
    static const std::vector<Case> cases = {
        {"absent point", {}, &AddRuleOf("Di"), {}, true, 0,
         "NULL Ptr CPntManager::AddCoreDi\n"},
        {"wrong type", {}, &AddRuleOf("Di"), {kTypeCoreDo, 1}, false, 0,
         "ILLEGAL Type CPntManager::AddCoreDi\n"},
        {"second digital input with a filed identifier",
         {{&AddRuleOf("Di"), CoreDi(7, 1)}}, &AddRuleOf("Di"), CoreDi(7, 2),
         false, 0, "Dup ID CPntManager::AddCoreDi\n"},
        {"output at a filed address", {{&AddRuleOf("Di"), CoreDi(1, 1)}},
         &AddRuleOf("Do"), {kTypeCoreDo, 2, 0, 1, 0, 1}, false, 0,
         "Dup Physical CPntManager::AddCoreDo\n"},
        {"type is checked before the identifier", {{&AddRuleOf("Di"), CoreDi(7, 1)}},
         &AddRuleOf("Do"), CoreDi(7, 1), false, 0,
         "ILLEGAL Type CPntManager::AddCoreDo\n"},
        {"identifier before the address", {{&AddRuleOf("Di"), CoreDi(7, 1)}},
         &AddRuleOf("Pi"), {kTypeCorePi, 7, 0, 1, 0, 1}, false, 0,
         "Dup ID CPntManager::AddCorePi\n"},
        {"identifiers sharing a bucket", {{&AddRuleOf("Di"), CoreDi(5, 1)}},
         &AddRuleOf("Di"), CoreDi(133, 2), false, 1, ""},
        {"analog output at a filed analog address",
         {{&AddRuleOf("Ai"), {kTypeCoreAi, 1, 0, 3, 0, 4}}}, &AddRuleOf("Ao"),
         {kTypeCoreAo, 2, 0, 3, 0, 4}, false, 0, "Dup Physical CPntManager::AddCoreAo\n"},
        {"ventilator of the air-handling inner type", {}, &AddRuleOf("XrVent"),
         Unit(1, kInnerAirhan, 1), false, 0, "ILLEGAL InnerType CPntManager::AddXrVent\n"},
        {"ventilator with a settable fan step", {}, &AddRuleOf("XrVent"),
         Unit(1, kInnerVentFanStep, 1), false, 1, ""},
        {"other ventilator", {}, &AddRuleOf("XrVent"), Unit(1, kInnerVent, 1), false, 1, ""},
        {"chiller registered as an indoor unit", {}, &AddRuleOf("XrIn"),
         Unit(1, kInnerChiller, 1), false, 0, "ILLEGAL InnerType CPntManager::AddXrInner\n"},
        {"inner type before the identifier", {{&AddRuleOf("XrChil"), Unit(4, 4, 1)}},
         &AddRuleOf("XrArvena"), Unit(4, kInnerIndoor, 2), false, 0,
         "ILLEGAL InnerType CPntManager::AddXrArvena\n"},
        {"unit at a filed bus address", {{&AddRuleOf("XrDi"), {kTypeXrDi, 1, 0, 4, 1, 9}}},
         &AddRuleOf("XrAir"), Unit(2, kInnerAirhan, 9), false, 0,
         "Dup Physical CPntManager::AddXrAirhan\n"},
        {"point of another unit at a filed address",
         {{&AddRuleOf("XrDi"), {kTypeXrDi, 1, 2, 4, 1, 9}}}, &AddRuleOf("XrDio"),
         {kTypeXrDio, 2, 2, 4, 1, 9}, false, 0, "Dup Physical CPntManager::AddXrDio\n"},
        {"two indoor units with Vistra address 0",
         {{&AddRuleOf("XrIn"), Unit(1, kInnerIndoor, 1, 0)}}, &AddRuleOf("XrIn"),
         Unit(2, kInnerIndoor, 2, 0), false, 1, ""},
        {"two indoor units with Vistra address 3",
         {{&AddRuleOf("XrIn"), Unit(1, kInnerIndoor, 1, 3)}}, &AddRuleOf("XrIn"),
         Unit(2, kInnerIndoor, 2, 3), false, 0, "Dup VistraAddress CPntManager::AddXrInner\n"},
        {"Vistra address 3 on another port",
         {{&AddRuleOf("XrIn"), Unit(1, kInnerIndoor, 1, 3)}}, &AddRuleOf("XrIn"),
         {kTypeXrUnit, 2, 0, 4, 2, 2, kInnerIndoor, 3}, false, 1, ""},
        {"indoor unit at if-addr 200 beside an RS485 point at 200",
         {{&AddRuleOf("RS485"), Rs485(1, 200)}}, &AddRuleOf("XrIn"),
         Unit(2, kInnerIndoor, 2, 0, 200), false, 1, ""},
        {"indoor unit at if-addr 201 beside an RS485 point at 201",
         {{&AddRuleOf("RS485"), Rs485(1, 201)}}, &AddRuleOf("XrIn"),
         Unit(2, kInnerIndoor, 2, 0, 201), false, 0, "Dup 485Address CPntManager::AddXrInner\n"},
        {"RS485 point at if-addr 200 beside another at 200",
         {{&AddRuleOf("RS485"), Rs485(1, 200)}}, &AddRuleOf("RS485"), Rs485(2, 200), false,
         0, "Dup 485Address CPntManager::AddRS485\n"},
        {"RS485 point at the if-addr of an indoor unit",
         {{&AddRuleOf("XrIn"), Unit(1, kInnerIndoor, 1, 0, 305)}}, &AddRuleOf("RS485"),
         Rs485(2, 305), false, 0, "Dup 485Address CPntManager::AddRS485\n"},
        {"outdoor units sharing address 32", {{&AddRuleOf("XrOut"), Outer(1, 32)}},
         &AddRuleOf("XrOut"), Outer(2, 32), false, 1, ""},
        {"outdoor units sharing address 5", {{&AddRuleOf("XrOut"), Outer(1, 5)}},
         &AddRuleOf("XrOut"), Outer(2, 5), false, 0, "Dup Physical CPntManager::AddXrOuter\n"},
        {"outdoor units with one Vistra address", {{&AddRuleOf("XrOut"), Outer(1, 5, 7)}},
         &AddRuleOf("XrOut"), Outer(2, 6, 7), false, 0,
         "Dup VistraAddress CPntManager::AddXrOuter\n"},
        {"outdoor units with Vistra address 0", {{&AddRuleOf("XrOut"), Outer(1, 5, 0)}},
         &AddRuleOf("XrOut"), Outer(2, 6, 0), false, 1, ""},
        {"virtual pulse points with Vistra address 0",
         {{&AddRuleOf("VirtualPi"), VirtualPi(1, 1, 0)}}, &AddRuleOf("VirtualPi"),
         VirtualPi(2, 2, 0), false, 0, "Dup VistraAddress CPntManager::AddVirtualPi\n"},
        {"showcase on a sub unit", {}, &AddRuleOf("Showcase"), Showcase(1, 1, 0, 5), false, 0,
         "Invalid MiraNo CPntManager::AddShowcase\n"},
        {"showcase at address 93", {}, &AddRuleOf("Showcase"), Showcase(1, 0, 0, 93), false, 0,
         ""},
        {"showcase at a negative port", {}, &AddRuleOf("Showcase"), Showcase(1, 0, -1, 5),
         false, 0, ""},
        {"showcase whose slot passes 32 bits", {}, &AddRuleOf("Showcase"),
         Showcase(1, 0, 0x7FFFFFFF, 5), false, 0, ""},
        {"showcase at a filed slot", {{&AddRuleOf("Showcase"), Showcase(1, 0, 2, 92)}},
         &AddRuleOf("Showcase"), Showcase(2, 0, 2, 92), false, 0,
         "Dup Physical CPntManager::AddShowcase\n"},
        {"computed analog points at one address", {{&AddRuleOf("PseudoAi"), {kTypePAi, 1}}},
         &AddRuleOf("PseudoAi"), {kTypePAi, 2}, false, 1, ""},
        {"computed digital point with a filed identifier", {{&AddRuleOf("PseudoDi"), {kTypePDi, 1}}},
         &AddRuleOf("PseudoDi"), {kTypePDi, 1}, false, 0, "Dup ID CPntManager::AddPDi\n"},
        {"BACnet multi-state output", {}, &AddRuleOf("BACnetMo"), {kTypeBACnetMo, 1}, false, 1,
         ""},
        {"BACnet input of the output type", {}, &AddRuleOf("BACnetDi"), {kTypeBACnetDio, 1},
         false, 0, "ILLEGAL Type CPntManager::AddBACnetDi\n"},
        {"Wago inputs sharing an identifier", {{&AddRuleOf("WagoDi"), {kTypeWagoDi, 1}}},
         &AddRuleOf("WagoDi"), {kTypeWagoDi, 1}, false, 1, ""},
        {"absent sequencer point", {}, &AddRuleOf("SeqDio"), {}, true, 0,
         "NULL Ptr CPntManager::AddSeqDio\n"},
        {"absent Wago pulse input", {}, &AddRuleOf("WagoPi"), {}, true, 0, ""},
        {"Wago pulse input of another type", {}, &AddRuleOf("WagoPi"), {kTypeWagoAi, 1}, false,
         0, "ILLEGAL Type CPntManager::AddWagoPi\n"},
        {"negative identifier", {}, &AddRuleOf("Di"), CoreDi(-5, 1), false, 0, ""},
        {"negative identifier of an analog input", {}, &AddRuleOf("Ai"),
         {kTypeCoreAi, -1, 0, 3, 0, 1}, false, 0, ""},
    };
    return cases;
}
// clang-format on

TEST(PntManagerAddTest, ChecksInOrderWithTheirLines) {
    for (const Case& c : Cases()) {
        // Adds the name of the case to a failure message; without it the message would not tell
        // which row of the table failed.
        SCOPED_TRACE(c.what);
        // A new manager for each case keeps the points filed by one row from colliding with those
        // of the next.
        CPntManager manager;
        // Keeps the filed points alive for the whole case. When the vector grows it moves the
        // unique_ptrs but not the points, so the pointers held by the manager stay valid.
        std::vector<std::unique_ptr<TestPoint>> points;
        for (const Filed& filed : c.before) {
            points.push_back(Make(filed.def));
            // A setup point that is refused would make the rest of the case meaningless. ASSERT_EQ
            // then leaves the whole test, so the rows after it do not run either.
            ASSERT_EQ(manager.AddPoint(points.back().get(), *filed.op), 1);
        }
        CPntPtrArray before;
        // Type 0 asks for all registered points, whatever their kind.
        manager.GetPointsByType(0, before);

        std::unique_ptr<TestPoint> candidate = c.absent ? nullptr : Make(c.candidate);
        // AddPoint returns 0 or 1, so -1 stands out if the call was never made.
        int32_t result = -1;
        const std::string printed =
            PrintedBy([&] { result = manager.AddPoint(candidate.get(), *c.op); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(printed, c.line);

        CPntPtrArray after;
        manager.GetPointsByType(0, after);
        // This holds only when a refused point is not registered. A network point off its port
        // stays registered though refused, so it has a test of its own below and cannot be a row
        // of this table.
        EXPECT_EQ(after.GetSize(), before.GetSize() + c.result);
        if (candidate != nullptr) {
            // Wago inputs may share an identifier. Both are accepted, but the lookup answers the
            // one registered first, so an accepted candidate with a shared identifier is not
            // expected to be found.
            bool shares_id = false;
            for (const Filed& filed : c.before) {
                shares_id = shares_id || filed.def.id == c.candidate.id;
            }
            CMiraPoint* found = manager.FindPointById(c.candidate.id);
            if (c.result == 0) {
                // The lookup may still answer another point: after a Dup ID refusal it gives the
                // one filed earlier. Only the candidate itself must not come back.
                EXPECT_NE(found, candidate.get());
            } else if (!shares_id) {
                EXPECT_EQ(found, candidate.get());
            }
        }
    }
}

TEST(PntManagerAddTest, NetworkPointOffItsPortStaysRegisteredButIsRefused) {
    CPntManager manager;
    TestPoint point(kTypeXrDi, 40);
    // Port type 3 is not the network's, which is 4. The rule's checks pass, RegisterPoint
    // succeeds, and then IndexXrPoint returns 0.
    point.At(0, 3, 1, 2);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(manager.AddPoint(&point, AddRuleOf("XrDi")), 0); }), "");
    EXPECT_EQ(manager.FindPointById(40), &point);
    CPntPtrArray network;
    manager.GetPointsByType(kTypeXrDi, network);
    // This kind is listed from m_XrList, which the point never reached because the refusal comes
    // before FileOnList.
    EXPECT_EQ(network.GetSize(), 0);
}

TEST(PntManagerAddTest, NetworkAddressOutsideThePortIsReportedByTheIndex) {
    CPntManager manager;
    TestPoint point(kTypeXrDi, 41);
    // Even with no unit entered on the port, 128 is not answered quietly: XrUnitAt gives its early
    // null only for addresses below kXrAddresses, and passes others on to the array, which prints
    // the line.
    point.At(0, 4, 1, 128);
    // The duplicate check reads the index entry, the filing writes it: the
    // array reports both and nothing is stored.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(manager.AddPoint(&point, AddRuleOf("XrDi")), 1); }),
              "IndexErr CPntPtrArray::GetAt:128:Unknown\n\n"
              "IndexErr CPntPtrArray::SetAt:128:Unknown\n\n");
    // The point is registered although the address index could not hold it, so it is found by
    // identifier.
    EXPECT_EQ(manager.FindPointById(41), &point);
}

TEST(PntManagerAddTest, AddressLookupsFollowTheFilingOrder) {
    CPntManager manager;
    // An analog input refused after it went on its list leaves the address free.
    TestPoint refused(kTypeCoreAi, -1);
    // The identifier -1 passes the duplicate check, the point goes on the analog list, and only
    // RegisterPoint refuses it. UnfileLast must then take it off again.
    refused.At(0, 3, 0, 4);
    EXPECT_EQ(manager.AddPoint(&refused, AddRuleOf("Ai")), 0);
    // Port type 3 is looked up in the analog list, so a point left behind there would be found.
    EXPECT_EQ(manager.FindPointByPhysical(CPhysicalInfo(0, 3, 0, 4)), nullptr);
    TestPoint analog(kTypeCoreAi, 2);
    analog.At(0, 3, 0, 4);
    EXPECT_EQ(manager.AddPoint(&analog, AddRuleOf("Ai")), 1);
    EXPECT_EQ(manager.FindPointByPhysical(CPhysicalInfo(0, 3, 0, 4)), &analog);

    // Kinds without the address check may share one: the first filed is found,
    // as by a walk over the list.
    TestPoint first(kTypeBACnetDi, 10);
    TestPoint second(kTypeBACnetDi, 11);
    // Port type 31 has no case in FindPointByPhysical, so the search runs over all registered
    // points.
    first.At(0, 31, 1, 7);
    second.At(0, 31, 1, 7);
    EXPECT_EQ(manager.AddPoint(&first, AddRuleOf("BACnetDi")), 1);
    EXPECT_EQ(manager.AddPoint(&second, AddRuleOf("BACnetDi")), 1);
    EXPECT_EQ(manager.FindPointByPhysical(CPhysicalInfo(0, 31, 1, 7)), &first);
    // And of points sharing an identifier, the first registered.
    TestPoint wago_a(kTypeWagoDi, 20);
    TestPoint wago_b(kTypeWagoDi, 20);
    EXPECT_EQ(manager.AddPoint(&wago_a, AddRuleOf("WagoDi")), 1);
    EXPECT_EQ(manager.AddPoint(&wago_b, AddRuleOf("WagoDi")), 1);
    EXPECT_EQ(manager.FindPointById(20), &wago_a);
}

}  // namespace
