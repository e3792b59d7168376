// Lookups of the point manager: by identifier, physical address, kind, bus
// address and interface address, over one small model.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "points/core/pnt_manager.h"
#include "points/core/point_test_support.h"

namespace {

// Fixture with thirteen points that the constructor files with the manager, each under the add
// rule named beside it. The points are members of the fixture and not heap objects, so a test on
// it must not call Clear(), which deletes every registered point.
class PntManagerFindTest : public testing::Test {
protected:
    // Each point gets its addresses before the loop below files it, so that filing sees them
    // complete.
    PntManagerFindTest() {
        di5.At(0, 1, 0, 1);
        di133.At(0, 1, 0, 2);
        pi.At(0, 2, 0, 3);
        ai.At(0, 3, 0, 1);
        light.At(0, 5, 0, 1);
        outer.At(0, 6, 1, 32).Vistra(4);
        vpi.At(0, 24, 1, 1).Vistra(6);
        unit.At(0, 4, 2, 17).Inner(kInnerIndoor).Vistra(3).IfAddr(205);
        remote_unit.At(1, 4, 2, 17).Inner(kInnerChiller).IfAddr(105);
        xr_di.At(0, 4, 7, 127);
        rs485.At(0, 9, 0, 0).IfAddr(301);
        showcase.At(0, 8, 1, 4);
        wago.At(0, 11, 0, 1);
        using AddOp = const AddRule*;
        // The order counts: ByKind expects the list of type 0 to hold the points in just this
        // order of filing.
        const std::pair<AddOp, TestPoint*> filings[] = {
            {&AddRuleOf("Di"), &di5},
            {&AddRuleOf("Di"), &di133},
            {&AddRuleOf("Pi"), &pi},
            {&AddRuleOf("Ai"), &ai},
            {&AddRuleOf("NLight"), &light},
            {&AddRuleOf("XrOut"), &outer},
            {&AddRuleOf("VirtualPi"), &vpi},
            {&AddRuleOf("XrIn"), &unit},
            {&AddRuleOf("XrChil"), &remote_unit},
            {&AddRuleOf("XrDi"), &xr_di},
            {&AddRuleOf("RS485"), &rs485},
            {&AddRuleOf("Showcase"), &showcase},
            {&AddRuleOf("WagoDio"), &wago},
        };
        // Filing runs under capture because a complaint of the manager goes to standard output.
        // The check after it holds the fixture to thirteen filings without a message.
        const std::string printed = PrintedBy([&] {
            for (const auto& [add, point] : filings) {
                // AddPoint answers 1 for a point it took and 0 for one it refused; the identifier
                // names the culprit on failure.
                EXPECT_EQ(manager.AddPoint(point, *add), 1) << point->GetId();
            }
        });
        EXPECT_EQ(printed, "");
    }

    // Turns a list into a vector of typed pointers, so that a test can compare content and order
    // in one expectation. Points are compared by address, not by value.
    static std::vector<CMiraPoint*> Listed(const CPntPtrArray& list) {
        std::vector<CMiraPoint*> points;
        for (int32_t k = 0; k < list.GetSize(); ++k) {
            points.push_back(static_cast<CMiraPoint*>(list.GetAt(k)));
        }
        return points;
    }

    // The list starts with one foreign entry to show up a query that only appends:
    // OfType(kTypeCorePi) would then give di5 and pi instead of pi alone, and a kind without
    // points would give di5 instead of nothing.
    std::vector<CMiraPoint*> OfType(int32_t type) {
        CPntPtrArray list;
        list.Add(&di5);  // replaced, not appended to
        manager.GetPointsByType(type, list);
        return Listed(list);
    }

    CPntManager manager;
    TestPoint di5{kTypeCoreDi, 5};
    TestPoint di133{kTypeCoreDi, 133};
    TestPoint pi{kTypeCorePi, 7};
    TestPoint ai{kTypeCoreAi, 8};
    TestPoint light{kTypeNLight, 9};
    TestPoint outer{kTypeXrOuter, 10};
    TestPoint vpi{kTypeVirtualPi, 11};
    TestPoint unit{kTypeXrUnit, 12};
    TestPoint remote_unit{kTypeXrUnit, 13};
    TestPoint xr_di{kTypeXrDi, 14};
    TestPoint rs485{kTypeRS485, 15};
    TestPoint showcase{kTypeShowcase, 16};
    TestPoint wago{kTypeWagoDio, 17};
};

TEST_F(PntManagerFindTest, ById) {
    EXPECT_EQ(manager.FindPointById(5), &di5);
    EXPECT_EQ(manager.FindPointById(133), &di133);  // same bucket as 5
    // 5, 133 and 261 lie 128 apart, and 261 was not filed. The lookup must therefore compare the
    // identifier itself and not settle for whatever its bucket holds.
    EXPECT_EQ(manager.FindPointById(261), nullptr);
    EXPECT_EQ(manager.FindPointById(-5), nullptr);
    // The extremes must not be turned into a bucket number carelessly: INT32_MIN has no positive
    // counterpart in 32 bits, so negating it would overflow.
    EXPECT_EQ(manager.FindPointById(INT32_MIN), nullptr);
    EXPECT_EQ(manager.FindPointById(INT32_MAX), nullptr);

    EXPECT_EQ(manager.FindXrUnitById(12), &unit);
    // Identifier 10 is filed, but as an outer unit. The lookups for one kind answer null for a
    // point of another kind instead of handing it out under the wrong type.
    EXPECT_EQ(manager.FindXrUnitById(10), nullptr);
    EXPECT_EQ(manager.FindXrOuterById(10), &outer);
    EXPECT_EQ(manager.FindXrOuterById(12), nullptr);
    EXPECT_EQ(manager.FindVirtualPiById(11), &vpi);
    EXPECT_EQ(manager.FindVirtualPiById(5), nullptr);
    EXPECT_EQ(manager.FindVirtualPiById(-1), nullptr);
}

TEST_F(PntManagerFindTest, ByPhysicalAddress) {
    struct Case {
        CPhysicalInfo info;
        CMiraPoint* expected;
        // Text the lookup is to print on standard output; empty where it has to stay silent even
        // though it finds nothing.
        std::string printed;
    };
    // The fields are unit, port type, port and address, as in At(). For port type 4 on unit 0,
    // ports run from 0 to 7 and addresses from 0 to 127; an address outside is reported, a port
    // outside is not. For port type 8 the slot is port * 93 + address: {0, 8, 1, 4} is slot 97,
    // and {0, 8, 0, 97} would reach the same slot, so the address must be checked against 0 to 92
    // first. With port INT32_MAX the product would overflow.
    const Case cases[] = {
        {{0, 1, 0, 1}, &di5, ""},
        {{0, 2, 0, 3}, &pi, ""},
        {{0, 1, 0, 3}, nullptr, ""},  // all four fields must match
        {{0, 3, 0, 1}, &ai, ""},
        {{0, 5, 0, 1}, &light, ""},
        {{0, 6, 1, 32}, &outer, ""},
        {{0, 24, 1, 1}, &vpi, ""},
        {{0, 4, 2, 17}, &unit, ""},  // this unit: through the index
        {{0, 4, 7, 127}, &xr_di, ""},
        {{1, 4, 2, 17}, &remote_unit, ""},  // another unit: the network list
        {{0, 4, 8, 17}, nullptr, ""},       // no such port: nothing is searched
        {{0, 4, -1, 17}, nullptr, ""},
        {{0, 4, 2, 128}, nullptr, "IndexErr CPntPtrArray::GetAt:128:Unknown\n\n"},
        {{0, 4, 2, -1}, nullptr, "IndexErr CPntPtrArray::GetAt:-1:Unknown\n\n"},
        {{0, 4, 3, 0}, nullptr, ""},  // a port without units: its slots are not made
        {{0, 4, 3, 127}, nullptr, ""},
        {{0, 4, 3, 128}, nullptr, "IndexErr CPntPtrArray::GetAt:128:Unknown\n\n"},
        {{0, 4, 3, -1}, nullptr, "IndexErr CPntPtrArray::GetAt:-1:Unknown\n\n"},
        {{0, 8, 1, 4}, &showcase, ""},
        {{1, 8, 1, 4}, nullptr, ""},
        {{0, 8, 1, 93}, nullptr, ""},
        {{0, 8, 0, 97}, nullptr, ""},  // the same slot number, but not an address
        {{0, 8, -1, 4}, nullptr, ""},
        {{0, 8, 5, 4}, nullptr, ""},  // beyond the slots
        {{0, 8, INT32_MAX, 92}, nullptr, ""},
        {{0, 9, 0, 0}, &rs485, ""},  // any other port type: every point
        {{0, 11, 0, 1}, &wago, ""},
    };
    for (const Case& c : cases) {
        // The expectations below are shared by the whole table, so the trace tells which address
        // failed.
        SCOPED_TRACE(testing::Message() << c.info.m_nMiraNo << "/" << c.info.m_nPortType << "/"
                                        << c.info.m_nPortNo << "/" << c.info.m_nConcentAddr);
        CMiraPoint* found = nullptr;
        // One call serves both checks: the body stores the result in found while its output is
        // captured.
        EXPECT_EQ(PrintedBy([&] { found = manager.FindPointByPhysical(c.info); }), c.printed);
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(PntManagerFindTest, ByVistraAndInterfaceAddress) {
    // The arguments are unit, port and Vistra address, here those of unit: At(0, 4, 2, 17) with
    // Vistra(3). The next two lines change one argument each, first the port and then the unit,
    // and must find nothing.
    EXPECT_EQ(manager.FindXrUnitByVistraAddress(0, 2, 3), &unit);
    EXPECT_EQ(manager.FindXrUnitByVistraAddress(0, 1, 3), nullptr);
    EXPECT_EQ(manager.FindXrUnitByVistraAddress(1, 2, 3), nullptr);
    EXPECT_EQ(manager.FindXrOuterByVistraAddress(0, 1, 4), &outer);
    EXPECT_EQ(manager.FindXrOuterByVistraAddress(0, 1, 3), nullptr);
    EXPECT_EQ(manager.FindVirtualPiByVistraAddress(0, 1, 6), &vpi);
    EXPECT_EQ(manager.FindVirtualPiByVistraAddress(0, 1, 0), nullptr);

    // The two arguments combine to first * 100 + second: 2 and 5 give 205, the address set on
    // unit.
    EXPECT_EQ(manager.FindPointByIfAddr(2, 5), &unit);
    EXPECT_EQ(manager.FindPointByIfAddr(1, 5), &remote_unit);
    EXPECT_EQ(manager.FindPointByIfAddr(3, 1), &rs485);
    EXPECT_EQ(manager.FindPointByIfAddr(0, 301), &rs485);  // only the sum counts
    EXPECT_EQ(manager.FindPointByIfAddr(3, 2), nullptr);
    // 100 times either extreme does not fit 32 bits. Such arguments must give null and must not
    // wrap round to an address that is filed.
    EXPECT_EQ(manager.FindPointByIfAddr(INT32_MAX, INT32_MAX), nullptr);
    EXPECT_EQ(manager.FindPointByIfAddr(INT32_MIN, -1), nullptr);

    // A point whose addresses changed after filing is not answered for the
    // addresses it was filed at.
    unit.Vistra(8).IfAddr(208);
    outer.Vistra(5);
    // Only the old addresses are asked for here; the test makes no statement about the new ones.
    EXPECT_EQ(manager.FindXrUnitByVistraAddress(0, 2, 3), nullptr);
    EXPECT_EQ(manager.FindXrOuterByVistraAddress(0, 1, 4), nullptr);
    EXPECT_EQ(manager.FindPointByIfAddr(2, 5), nullptr);
}

TEST_F(PntManagerFindTest, AddressIndexesFollowTheListsThroughARefusal) {
    // An RS485 point without a valid identifier is put on its list, then
    // refused by the registration and taken off again: its interface
    // address is free afterwards.
    TestPoint unnumbered{kTypeRS485, -1};
    // 303 is the address asked for below as 3 and 3. It differs from that of rs485, so the
    // identifier -1 is the ground for the refusal.
    unnumbered.At(0, 9, 0, 1).IfAddr(303);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(manager.AddPoint(&unnumbered, AddRuleOf("RS485")), 0); }),
              "");
    EXPECT_EQ(manager.FindPointByIfAddr(3, 3), nullptr);
    TestPoint other{kTypeRS485, 41};
    other.At(0, 9, 0, 2).IfAddr(303);
    EXPECT_EQ(manager.AddPoint(&other, AddRuleOf("RS485")), 1);
    // An entry left over from the refused point would show here, as the address must now lead to
    // the second point. The line after it checks that the neighbour at 301 was not taken off as
    // well.
    EXPECT_EQ(manager.FindPointByIfAddr(3, 3), &other);
    EXPECT_EQ(manager.FindPointByIfAddr(3, 1), &rs485);
}

TEST_F(PntManagerFindTest, ByKind) {
    using List = std::vector<CMiraPoint*>;
    // Type 0 stands for every point, whatever its kind.
    EXPECT_EQ(OfType(0), (List{&di5, &di133, &pi, &ai, &light, &outer, &vpi, &unit, &remote_unit,
                               &xr_di, &rs485, &showcase, &wago}));
    EXPECT_EQ(OfType(kTypeCoreDi), (List{&di5, &di133}));
    EXPECT_EQ(OfType(kTypeCorePi), (List{&pi}));
    EXPECT_EQ(OfType(kTypeCoreAi), (List{&ai}));
    EXPECT_EQ(OfType(kTypeCoreAo), List{});
    EXPECT_EQ(OfType(kTypeXrOuter), (List{&outer}));
    EXPECT_EQ(OfType(kTypeNLight), (List{&light}));
    EXPECT_EQ(OfType(kTypeRS485), (List{&rs485}));
    // Points of another unit belong to the kind too: remote_unit is filed for unit 1.
    EXPECT_EQ(OfType(kTypeXrUnit), (List{&unit, &remote_unit}));
    EXPECT_EQ(OfType(kTypeXrDi), (List{&xr_di}));
    EXPECT_EQ(OfType(kTypeShowcase), (List{&showcase}));
    EXPECT_EQ(OfType(kTypeVirtualPi), (List{&vpi}));
    EXPECT_EQ(OfType(kTypeWagoDio), (List{&wago}));
    // The point filed as kTypeWagoDio must not turn up under kTypeWagoDi.
    EXPECT_EQ(OfType(kTypeWagoDi), List{});
    for (int32_t none : {13, 14, 35, 38, 39, -1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(OfType(none), List{}) << none;
    }
}

// Files the higher slot first: late goes to 3 * 93 + 0 = 279 and early to 0 * 93 + 92 = 92. The
// list must follow the slots and not the filing, and must leave out the empty slots between them.
TEST(PntManagerShowcaseTest, SlotsGrowOnDemandAndListInSlotOrder) {
    CPntManager manager;
    TestPoint late(kTypeShowcase, 1);
    TestPoint early(kTypeShowcase, 2);
    late.At(0, 8, 3, 0);
    early.At(0, 8, 0, 92);
    ASSERT_EQ(manager.AddPoint(&late, AddRuleOf("Showcase")), 1);
    ASSERT_EQ(manager.AddPoint(&early, AddRuleOf("Showcase")), 1);
    EXPECT_EQ(manager.FindPointByPhysical({0, 8, 3, 0}), &late);
    EXPECT_EQ(manager.FindPointByPhysical({0, 8, 0, 92}), &early);
    // Slot 1 * 93 + 0 = 93 exists once slot 279 does, but holds no point.
    EXPECT_EQ(manager.FindPointByPhysical({0, 8, 1, 0}), nullptr);  // a slot between, empty
    CPntPtrArray list;
    manager.GetPointsByType(kTypeShowcase, list);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0), &early);
    EXPECT_EQ(list.GetAt(1), &late);
}

}  // namespace
