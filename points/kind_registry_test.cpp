// What every kind of the registry does alike: the point its tag makes is of
// the class and type the table names, and the record it writes goes back
// through the factory into the same class and writes again line for line.
#include "points/kind_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "points/core/loader/point_kinds.h"
#include "points/io/nlight/nlight_task.h"
#include "points/kind/io_point_test_support.h"

namespace {

using namespace io_test;

// The class name as the Itanium mangling spells a class of the global
// namespace: its length, then the name.
std::string MangledClass(const char* name) {
    return std::to_string(std::char_traits<char>::length(name)) + name;
}

// What a fresh record lacks to be filed: the port a kind stands on (the
// network kinds on a network port, the contact input's Remote form on a
// digital port, the lighting point on a lighting port with its circuit's
// address as the port number).  -1 keeps the value.
struct PortOfKind {
    const char* class_prefix;
    int64_t port_type;
    int64_t port_no;
};
constexpr PortOfKind kPorts[] = {
    {"CPntXr", 4, -1},
    {"CPntCoreDiRemote", 1, -1},
    {"CPntNLight", 5, 1},
};

// The record with the PCom line `field` (0: the version line) set.
std::string WithPComLine(std::string record, int32_t field, int64_t value) {
    size_t at = record.find(":S\nPCom\n");
    for (int32_t line = 0; at != std::string::npos && line < field + 2; ++line) {
        at = record.find('\n', at) + 1;
    }
    const size_t end = record.find('\n', at);
    return record.replace(at, end - at, std::to_string(value));
}

std::string OnItsPort(const PointKind& kind, std::string record) {
    constexpr int32_t kPortTypeLine = 8;
    constexpr int32_t kPortNoLine = 9;
    for (const PortOfKind& port : kPorts) {
        if (std::string(kind.class_name).rfind(port.class_prefix, 0) != 0) {
            continue;
        }
        if (port.port_type >= 0) {
            record = WithPComLine(record, kPortTypeLine, port.port_type);
        }
        if (port.port_no >= 0) {
            record = WithPComLine(record, kPortNoLine, port.port_no);
        }
    }
    return record;
}

int32_t ZorNoOf(const PointKind& kind) {
    return kind.role == UnitRole::kMain ? 0 : 1;
}

class KindRegistryTest : public IoPointTest {
protected:
    // The points go, and with them the lighting circuits' addresses that
    // the lighting task holds.
    void ForgetPoints() {
        manager_->Clear();
        CNLightTask::ResetAddresses();
    }

    // The tag makes its class; the record of a new point, once through the
    // factory, is what a stored point of the kind writes, and it goes back
    // through the factory into the same class unchanged.
    void ExpectMadeAndWrittenBack(const PointKind& kind) {
        // The factory calls the maker of every tag it finds.
        ASSERT_NE(kind.make, nullptr);
        std::unique_ptr<CMiraPoint> made(kind.make());
        ASSERT_NE(made, nullptr);
        const CMiraPoint& point = *made;
        EXPECT_EQ(std::string(typeid(point).name()), MangledClass(kind.class_name));
        EXPECT_EQ(made->GetType(), kind.type);
        const std::string fresh = OnItsPort(kind, SavedRecord(*made));
        const FactoryLoad first = ThroughFactory(fresh, ZorNoOf(kind));
        ASSERT_EQ(first.code, 0) << first.out;
        EXPECT_EQ(first.out, "");
        CMiraPoint* filed = manager_->FindPointById(made->GetId());
        ASSERT_NE(filed, nullptr);
        const std::string record = SavedRecord(*filed);
        ForgetPoints();
        const FactoryLoad again = ThroughFactory(record, ZorNoOf(kind));
        EXPECT_EQ(again.code, 0) << again.out;
        EXPECT_EQ(again.out, "");
        filed = manager_->FindPointById(made->GetId());
        ASSERT_NE(filed, nullptr);
        EXPECT_EQ(typeid(*filed), typeid(point));
        EXPECT_EQ(SavedRecord(*filed), record);
    }
};

TEST_F(KindRegistryTest, EveryTagMakesItsClassAndItsRecordGoesBackThroughTheFactory) {
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < kPointKindCount; ++i) {
        SCOPED_TRACE(kinds[i].tag);
        ExpectMadeAndWrittenBack(kinds[i]);
        ForgetPoints();
    }
}

}  // namespace
