// The field-bus module points are filed without a duplicate check of their
// identifiers.
#include <string>

#include "points/io/wago/wago_analog.h"
#include "points/io/wago/wago_digital.h"
#include "points/io/wago/wago_pi.h"
#include "points/io/wago/wago_test_records.h"
#include "points/kind/analog_test_records.h"
#include "points/kind/binary_test_records.h"

namespace {

using namespace io_test;

using WagoFactoryTest = IoPointTest;

// The same record is loaded twice under id 9, and both loads must hand back a filed point.
TEST_F(WagoFactoryTest, PointsSharingAnIdentifierAreAllFiled) {
    BinaryDef di;
    di.tag = "WagoDi";
    // WagoDi's record has no stored output, and only WagoDio's goes up to version 1.
    di.output = false;
    di.version = 0;
    di.pcom.id = 9;
    CPntWagoDiLocal* first = FiledAs<CPntWagoDiLocal>(di.Body());
    CPntWagoDiLocal* second = FiledAs<CPntWagoDiLocal>(di.Body());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CPntPtrArray inputs;
    manager_->GetPointsByType(kTypeWagoDi, inputs);
    // The type's list holds one entry per filed point, not one per identifier.
    EXPECT_EQ(inputs.GetSize(), 2) << "the field-bus registration has no duplicate check";
}

}  // namespace
