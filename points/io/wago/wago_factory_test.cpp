// The point factory makes the field-bus module points from their kind lines
// on the main unit only.
#include <string>

#include "points/kind/analog_test_records.h"
#include "points/kind/binary_test_records.h"
#include "points/io/wago/wago_analog.h"
#include "points/io/wago/wago_digital.h"
#include "points/io/wago/wago_pi.h"
#include "points/io/wago/wago_test_records.h"

namespace {

using namespace io_test;

using WagoFactoryTest = IoPointTest;

TEST_F(WagoFactoryTest, EachTagMakesItsPointOnTheMainUnit) {
    BinarySpec dio;
    dio.pcom.id = 1;
    BinarySpec di;
    di.tag = "WagoDi";
    di.output = false;
    di.version = 0;
    di.pcom.id = 2;
    AnalogOutSpec ao;
    ao.tag = "WagoAo";
    ao.pcom.id = 3;
    AnalogInSpec ai;
    ai.tag = "WagoAi";
    ai.pcom.id = 4;
    PulseSpec pi;
    pi.pcom.id = 5;
    ExpectFactoryMakes("WagoDio", dio.Body(), 0, 1, IsForm<CPntWagoDioLocal>);
    ExpectFactoryMakes("WagoDi", di.Body(), 0, 2, IsForm<CPntWagoDiLocal>);
    ExpectFactoryMakes("WagoAo", ao.Body(), 0, 3, IsForm<CPntWagoAoLocal>);
    ExpectFactoryMakes("WagoAi", ai.Body(), 0, 4, IsForm<CPntWagoAiLocal>);
    ExpectFactoryMakes("WagoPi", pi.Body(), 0, 5, IsForm<CPntWagoPiLocal>);
}

TEST_F(WagoFactoryTest, PointsSharingAnIdentifierAreAllFiled) {
    BinarySpec di;
    di.tag = "WagoDi";
    di.output = false;
    di.version = 0;
    di.pcom.id = 9;
    CPntWagoDiLocal* first = FiledAs<CPntWagoDiLocal>(di.Body());
    CPntWagoDiLocal* second = FiledAs<CPntWagoDiLocal>(di.Body());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CPntPtrArray inputs;
    manager_->GetPointsByType(kTypeWagoDi, inputs);
    EXPECT_EQ(inputs.GetSize(), 2) << "the field-bus registration has no duplicate check";
}

}  // namespace
