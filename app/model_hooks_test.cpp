// The hooks of the start-up over a point model in the manager: what the
// history texts read of it, the display helpers' pulse records, and the
// history event of a BACnet device removed after loading; and what the
// energy-data export and the energy-data manager read of the system's point
// model.
#include "app/model_hooks.h"

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "app/energy_export/watly_output_csv.h"
#include "history/event_dispatch.h"
#include "history/history_manager.h"
#include "history/point_queries.h"
#include "managers/hws/hws_pnt_manager.h"
#include "managers/hws/mdl_hws_group.h"
#include "points/core/area/area_test_support.h"
#include "points/core/gui_lib/list_item_info.h"
#include "points/core/gui_lib/pnt_com_readers.h"
#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/core/loader/manager_data_test_file.h"
#include "points/core/loader/point_config.h"
#include "points/core/point_clock.h"
#include "points/io/bacnet/bacnet_analog.h"
#include "points/io/bacnet_dev/bacnet_dev.h"
#include "points/io/core_dio/core_dio_test_records.h"
#include "points/io/core_pi/core_pi.h"
#include "points/io/pseudo_ai/pseudo_ai_test_records.h"
#include "points/io/pseudo_di/pseudo_di_sources.h"
#include "points/io/wago/wago_analog.h"
#include "points/io/wago/wago_pi.h"
#include "points/kind/analog_test_records.h"
#include "points/network/xr_pi/xr_pi.h"
#include "points/point_model.h"

namespace {

class ModelHooksTest : public RegisteredPointsTest {
protected:
    void SetUp() override {
        RegisteredPointsTest::SetUp();
        SetPointConfigAnswers(&answers_);
        SetPointClock([] { return int32_t{1700000000}; });
        InstallModelHooks();
    }
    void TearDown() override {
        ResetHistoryPointQueries();
        SetPiComReader(kTypeCorePi, nullptr);
        SetAiComReader(kTypePAi, nullptr);
        SetPiComReader(kTypeVirtualPi, nullptr);
        for (const int32_t type : {kTypeWagoAi, kTypeBACnetAi}) {
            SetAiComReader(type, nullptr);
        }
        SetHwsGroupReader(nullptr);
        SetNetworkPulseReader(nullptr);
        SetBACnetDevRemovedReporter(nullptr);
        SetPointClock(nullptr);
        SetPointConfigAnswers(nullptr);
        RegisteredPointsTest::TearDown();
    }

    // A controller digital input of the input use, loaded through the
    // point factory.
    void LoadDi(int32_t id, const std::u16string& name, int32_t input_use) {
        io_test::DigitalDef def;
        def.pcom.id = id;
        def.pcom.name = name;
        def.pcom.port_type = 1;
        def.pcom.port_no = id;  // each at its own physical address
        def.values = {1, input_use};
        auto stream = Reader(io_test::Framed("Di", def.Body()));
        ASSERT_EQ(manager_->LoadPnt(*stream), 0) << id;
    }

    // A point record of the tag, loaded through the point factory.
    void LoadRecord(const std::string& tag, const std::string& body) {
        auto stream = Reader(io_test::Framed(tag, body));
        ASSERT_EQ(manager_->LoadPnt(*stream), 0) << tag;
    }

    PointConfigAnswers answers_;
};

TEST_F(ModelHooksTest, HistoryTextsNameThePointsAndAreasOfTheModel) {
    AddPoint(kTypeCoreDi, 11, u"Door").At(0, 1, 6, 0);
    AddPoint(kTypeXrUnit, 12, u"Vent").At(0, 4, 2, 17).Inner(kInnerVent);
    AddPoint(kTypeXrOuter, 13, u"Roof").Vistra(5);
    AddPoint(kTypeVirtualPi, 14, u"Sum").Vistra(1);
    AddArea(101, u"East");

    CBasicStr<char16_t> name;
    EXPECT_EQ(HistoryGetPointName(11, &name), 1);
    EXPECT_EQ(Text(name), u"Door");
    EXPECT_EQ(HistoryGetPointName(99, &name), 0);
    EXPECT_EQ(HistoryGetPointDispType(12), 104);
    EXPECT_EQ(HistoryGetPointDispType(99), 0);
    int32_t port = -1;
    int32_t address = -1;
    EXPECT_EQ(HistoryGetPointPortAddress(12, &port, &address), 1);
    EXPECT_EQ(port, 2);
    EXPECT_EQ(address, 17);
    EXPECT_EQ(HistoryGetPointPortAddress(99, &port, &address), 0);

    CUtlName area;
    EXPECT_TRUE(HistoryGetAreaName(101, &area));
    EXPECT_EQ(Text(area.GetName()), u"East");
    EXPECT_FALSE(HistoryGetAreaName(555, &area));

    // Each Vistra lookup answers for its own kind only.
    int32_t vistra = -1;
    EXPECT_TRUE(HistoryGetOuterVistraAddress(13, &vistra));
    EXPECT_EQ(vistra, 5);
    EXPECT_FALSE(HistoryGetOuterVistraAddress(14, &vistra));
    EXPECT_TRUE(HistoryGetVirtualPiVistraAddress(14, &vistra));
    EXPECT_EQ(vistra, 1);
    EXPECT_FALSE(HistoryGetVirtualPiVistraAddress(13, &vistra));

    EXPECT_EQ(Text(HistoryGetAddrText(104, 17)), u"2-01");
    EXPECT_EQ(Text(HistoryGetAddrText(8, 5)), u"5");
    EXPECT_EQ(Text(HistoryGetErrCodeText(4, 7)), u"--");
    EXPECT_EQ(Text(HistoryGetErrCodeText(31, 7)), u"7");
    int32_t group_no = -1;
    EXPECT_FALSE(HistoryGetHwsGroup(1, &name, &group_no));  // no hot-water-supply manager

    // The record makers take the point's texts from the model: four inputs
    // share one port of the controller; an outdoor unit shows its Vistra
    // address.
    CKroHistoryInfo record(0x213203f0);
    record.SetTargetPoint(11);
    EXPECT_EQ(record.pointType, 4);
    EXPECT_EQ(record.port, 1);
    EXPECT_EQ(record.address, 2);
    EXPECT_EQ(std::u16string(record.objectName), u"Door");
    record.SetTargetPoint(13);
    EXPECT_EQ(record.address, 5);
}

TEST_F(ModelHooksTest, EnergyExportCollectsTheManagedPointsOfTheModel) {
    AddPoint(kTypeXrUnit, 21, u"Hall").Inner(kInnerIndoor);
    AddPoint(kTypeXrUnit, 22, u"AHU").Inner(kInnerAirhan);
    LoadDi(31, u"Bell", 0);
    LoadDi(32, u"Alarm", 3);
    LoadDi(33, u"Pass", 1);
    AddPoint(kTypeCoreDo, 34, u"Lamp");  // no type with a block
    AddPoint(kTypeCorePi, 41, u"Meter");
    AddArea(2, u"Indoor", {{2, 21}, {2, 22}, {2, 99}});
    AddArea(4, u"Digital", {{2, 31}, {2, 32}, {2, 33}, {2, 34}});
    AddArea(6, u"Pulse", {{2, 41}, {2, 21}});

    const PointModel& points = SystemPointModel();
    int32_t value = -1;
    EXPECT_TRUE(points.GetPointType(41, &value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(points.GetPointType(99, &value));
    EXPECT_TRUE(points.GetInnerType(22, &value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(points.GetInnerType(41, &value));
    EXPECT_TRUE(points.GetCoreDiInputUse(32, &value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(points.GetCoreDiInputUse(34, &value));

    // Sorted by name; the indoor unit listed in two areas stands twice; the
    // inputs of another use, the output and the missing point are left out.
    CLongArray list;
    CollectManagedPoints(points, list, UserPrefs_t());
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{22, 31, 21, 21, 41}));
    CBasicStr<char16_t> name;
    EXPECT_EQ(points.GetPntName(31, &name), 1);
    EXPECT_EQ(Text(name), u"Bell");
}

TEST_F(ModelHooksTest, EnergyDataManagerReadsIndoorUnitsAndPulsePoints) {
    // Filed in the lists of their kinds, as their registrations file them.
    const auto pulse = [](int32_t type, int32_t id) {
        auto* point = new TestPoint(type, id);
        point->At(0, 1, id, id);
        return point;
    };
    ASSERT_EQ(manager_->AddPoint(pulse(kTypeCorePi, 41), AddRuleOf("Pi")), 1);
    ASSERT_EQ(manager_->AddPoint(pulse(kTypeWagoPi, 42), AddRuleOf("WagoPi")), 1);
    ASSERT_EQ(manager_->AddPoint(pulse(kTypeCorePi, 43), AddRuleOf("Pi")), 1);
    AddArea(2, u"Indoor", {{2, 21}});
    const PointModel& points = SystemPointModel();
    CLongArray list;
    list.Add(-7);
    points.GetPointIdsByType(list, kTypeCorePi);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{41, 43}));
    points.GetAreaPntList(list, 2);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{21}));
}

TEST_F(ModelHooksTest, PulseRecordsOfTheControllerPulseInput) {
    CPntCorePiLocal pulse;
    PiCom_t record;
    record.divisor = -1;
    EXPECT_TRUE(ReadPiCom(pulse, record));
    EXPECT_TRUE(record == pulse.GetPiCom());
    // A point of the type that is no controller pulse input has none.
    TestPoint other(kTypeCorePi, 50);
    EXPECT_FALSE(ReadPiCom(other, record));
}

TEST_F(ModelHooksTest, CommonRecordsOfTheFieldBusAndBACnetPoints) {
    CPntWagoAiLocal wago_ai;
    CPntBACnetAiLocal bacnet_ai;
    CPntWagoAoLocal wago_ao;
    CPntBACnetAoLocal bacnet_ao;
    CPntWagoPiLocal wago_pi;
    AiCom_t ai;
    EXPECT_TRUE(ReadAiCom(wago_ai, ai));
    EXPECT_EQ(ai.raw_max, 32760);
    EXPECT_TRUE(ReadAiCom(bacnet_ai, ai));
    EXPECT_EQ(ai.raw_max, 4095);
    AoCom_t ao;
    EXPECT_TRUE(ReadAoCom(wago_ao, ao));
    EXPECT_EQ(ao.raw_max, 32760);
    EXPECT_TRUE(ReadAoCom(bacnet_ao, ao));
    EXPECT_EQ(ao.raw_max, 4095);
    PiCom_t pi;
    EXPECT_TRUE(ReadPiCom(wago_pi, pi));
    EXPECT_FLOAT_EQ(pi.scale, 0.1f);
    // A point of such a type that is not of the kind has none.
    for (const int32_t type : {kTypeWagoAi, kTypeBACnetAi}) {
        TestPoint other(type, 51);
        EXPECT_FALSE(ReadAiCom(other, ai));
    }
    TestPoint other_pi(kTypeWagoPi, 52);
    EXPECT_FALSE(ReadPiCom(other_pi, pi));
}

// The analog common settings of the three kinds that have them decide
// whether the history texts show an analog value as a temperature.
TEST_F(ModelHooksTest, AnalogValueTextsFollowTheTemperatureFlagOfThePoint) {
    const auto analog = [](int32_t id, const std::string& tag, int64_t temp_flag) {
        io_test::AnalogInDef def;
        def.tag = tag;
        def.pcom.id = id;
        def.pcom.port_no = id;
        def.temp_flag = temp_flag;
        return def;
    };
    io_test::PseudoAiDef computed;
    computed.ai = analog(61, "PseudoAi", 1);
    LoadRecord("PseudoAi", computed.Body());
    LoadRecord("WagoAi", analog(62, "WagoAi", 1).Body());
    io_test::AnalogInDef bacnet = analog(63, "BACnetAi", 1);
    bacnet.extra = io_test::IntSection("BACnetAi", {9, 0, 3});
    LoadRecord("BACnetAi", bacnet.Body());
    LoadRecord("WagoAi", analog(64, "WagoAi", 0).Body());
    LoadDi(65, u"Door", 0);

    struct Case {
        int32_t id;
        int32_t found;
        int32_t flag;
        const char16_t* text;
    } cases[] = {
        {61, 1, 1, u"Analog value modified(Hysteresis:2.0)"},
        {62, 1, 1, u"Analog value modified(Hysteresis:2.0)"},
        {63, 1, 1, u"Analog value modified(Hysteresis:2.0)"},
        {64, 1, 0, u"Analog value modified(Hysteresis:2.00)"},
        {65, 0, -1, u"Analog value modified(Hysteresis:2.00)"},  // no analog settings
        {99, 0, -1, u"Analog value modified(Hysteresis:2.00)"},  // no point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int32_t flag = -1;
        EXPECT_EQ(HistoryGetAiComTempFlag(c.id, &flag), c.found);
        EXPECT_EQ(flag, c.flag);
        CKroHistoryInfo record(0x48101023);
        record.targetId = c.id;
        record.value1 = std::bit_cast<int32_t>(2.0f);
        HistoryTexts_t texts;
        ASSERT_TRUE(FormatHistoryEvent(texts, record, UserPrefs_t()));
        EXPECT_EQ(Text(texts.contentsText), c.text);
    }
}

TEST_F(ModelHooksTest, PointListsShowTheHotWaterSupplyGroups) {
    CHwsPntManager* hws = CHwsPntManager::create();
    hws->ResetForTests();
    auto* group = new CMdlHwsGroup();
    PHwsPrp_t data;
    data.group_no = 2;
    data.group_id = 7001;
    const std::u16string name = u"Tank room";
    std::copy(name.begin(), name.end(), data.name);
    group->SetData(data);
    ASSERT_TRUE(hws->AddHwsGrp(group));

    ListItemInfo_t info;
    ASSERT_TRUE(CPntGUILib::GetListItemInfo(CMiraCtrlAreaPntID{2, 7001}, info));
    EXPECT_EQ(info.disp_kind, kHwsGroupDispKind);
    EXPECT_EQ(info.common_value, 7001);
    EXPECT_EQ(Text(info.name.GetName()), u"Tank room");
    EXPECT_FALSE(CPntGUILib::GetListItemInfo(CMiraCtrlAreaPntID{2, 7002}, info));

    // The history texts find the same group.
    CBasicStr<char16_t> group_name;
    int32_t group_no = -1;
    EXPECT_TRUE(HistoryGetHwsGroup(7001, &group_name, &group_no));
    EXPECT_EQ(Text(group_name), u"Tank room");
    EXPECT_EQ(group_no, 2);
    hws->ResetForTests();
}

// A computed digital point reads a network pulse source's count only while
// the source's link is normal.
TEST_F(ModelHooksTest, NetworkPulsePointsAreUsableSourcesOfComputedDigitalPoints) {
    CPntXrPiLocal source;
    std::array<uint8_t, kXrMeterFrameSize> frame{};
    frame[6] = 0x12;
    frame[7] = 0x34;
    frame[8] = 0x56;
    source.OnPulseData(frame);
    PulseSourceReading reading;
    ASSERT_TRUE(ReadPulseSource(source, reading));
    EXPECT_FALSE(reading.usable) << "the link is not normal yet";
    source.OnCommState(CommState::kNormal);
    ASSERT_EQ(source.IsCommNormal(), 1);
    ASSERT_TRUE(ReadPulseSource(source, reading));
    EXPECT_TRUE(reading.usable);
    EXPECT_EQ(reading.count, source.GetCount());
    EXPECT_NE(reading.count, 0);
    PiCom_t settings;
    source.GetPiCom(settings);
    EXPECT_FLOAT_EQ(reading.scale, settings.scale);
}

TEST_F(ModelHooksTest, RemovedBACnetDevicesPostTheirHistoryEvent) {
    CKroHistoryManager::create();
    auto stream =
        Reader(mdp::Block("BACnetDev", {mdp::DeviceItem(0x2000005), mdp::DeviceItem(0x2000009)}));
    ASSERT_EQ(manager_->LoadBlockBACnetDev(*stream), 0);
    const int32_t before = GetHistorySequenceCounter();
    manager_->RemoveUnusedBACnetDev();
    EXPECT_EQ(GetHistorySequenceCounter(), before + 2);
    EXPECT_EQ(manager_->GetBACnetDevList().GetSize(), 0);
}

}  // namespace
