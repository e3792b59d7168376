// Loading ManagerData.mpd through the manager: the model without ports of
// system type 2 and the empty model, and every way in which the head or a
// block rejects the file, with its lines and code.  The default model's
// ports and a model of ports, devices and sequencer ports are tested with
// the kinds that make them (points/item_kinds_test.cpp).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "points/core/loader/loader_test_support.h"

namespace {

using mdp::Block;

// System type 2 is the one for which a missing file builds no default model, so no port is made.
// The load still counts as a success, and it returns before the end line is printed, which is why
// only the start line and the notice are expected.
TEST_F(LoaderTest, MissingFileInSystemType2GivesNoModel) {
    answers_.system_type = 2;
    const Loaded loaded = LoadAsItStands();
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.out, std::string(kStartLoadLine) + "There is no ManagerData-FILE\n");
    EXPECT_EQ(manager_.GetPortList().GetSize(), 0);
    EXPECT_EQ(manager_.ModbusPortCount(), 0);
}

TEST_F(LoaderTest, FileThatCannotBeOpenedGivesAnEmptyModel) {
    // A gzip trailer that gives a size, in front of it no gzip data.
    const std::filesystem::path file =
        CompressedFilePath(files_.WorkDir(), "/FLASH/ManagerData.mpd");
    std::filesystem::create_directories(file.parent_path());
    // The length 17 is given because the text holds NUL bytes: 13 characters and a 4-byte trailer.
    // A gzip file ends with its unpacked size, low byte first, here 16, so the size check finds a
    // file and the failure comes from opening it.
    std::ofstream(file, std::ios::binary) << std::string("not gzip data\x10\0\0\0", 17);
    const Loaded loaded = LoadAsItStands();
    // A file that cannot be opened gives true with the state 4, while a rejected one gives false
    // with its code. The bool alone does not tell this empty model from a loaded one.
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.out, std::string(kStartLoadLine) + "Could Not Open ManagerData-FILE\n");
    EXPECT_EQ(loaded.state, 4);
    EXPECT_EQ(manager_.GetPortList().GetSize(), 0);
    EXPECT_EQ(manager_.ModbusPortCount(), 0);
}

// The 0 is the periodic value of the manager block. LoadManagerInfo picks its line by it and
// stores it, and the load goes on to the end line as it does for a periodic file.
TEST_F(LoaderTest, PowerDownFileIsSaidAndHandedOn) {
    mdp::File file;
    file.manager = mdp::ManagerBlock(0);
    const Loaded loaded = Load(file.Text());
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.out, std::string(kStartLoadLine) + "->->->->->Manager Load PowerDown File\n" +
                              kEndLoadLine);
    EXPECT_EQ(manager_.GetPeriodic(), 0);
}

// One rejected file: the blocks as the case changes them, the lines after
// the start line, and the code.
struct Rejection {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    void (*change)(mdp::File& file);
    std::string lines;
    int32_t code;
};

// LoadManagerInfo prints this as soon as it has read the periodic value, so cases that fail later
// expect it first and cases that fail in the file head or the manager's head do not. It is defined
// above the table because these objects are initialised in the order they stand, and the table
// joins it into its strings.
const std::string P = "->->->->->Manager Load Periodic File\n";
// The index 0 is that of the first record: the point cases that use this break the first one, so
// the load stops there.
const std::string kPointOrder0 = "Pnt Load Err Order[0]\nLoad Error in PointBlock\n";

// Wraps raw item text in a correct block frame, so that the item and not the frame makes the load
// fail. The count is not derived from the text: with the default of 1, the text stands for one
// item.
std::string Items(const std::string& name, const std::string& items, int64_t count = 1) {
    return TextBlockWriter().Head(name).Int(count).Raw(items).End(name).Text();
}

// The file ends with the block's text: the blocks after it are dropped.
void EndAfter(std::string& block, const std::string& text, mdp::File& file) {
    // block must be one of the strings of file, since the loop finds it by address. With
    // file.ports, the head and the manager block stay and the devices, points, groups, sequencer
    // ports and areas are cleared. Without that, the reader would find the next block's first line
    // where the case wants the file to end.
    block = text;
    bool after = false;
    for (std::string* b : {&file.manager, &file.ports, &file.devices, &file.points, &file.groups,
                           &file.seq_ports, &file.areas}) {
        // Cleared before the flag is updated, so the block itself keeps its text; the list has to
        // follow the order of the file.
        if (after) {
            b->clear();
        }
        after = after || b == &block;
    }
}

// The cases stand in file order, and each leaves the blocks before its own intact, so the load
// reaches the block it breaks. Some counts are worth tracing: 2147483647 ports without an item
// fail at item 0, where the end line stands instead of ":S"; a count of -3 points runs no item and
// fails at the end line; an area count of -1 is 4294967295 when taken unsigned and gives 11, as
// 663 does.
const Rejection kRejections[] = {
    {"HeadWithoutStart", [](mdp::File& f) { f.head = "S\nAll\n2\n"; },
     "No StartBlock of File Head\n", 4},
    {"HeadName", [](mdp::File& f) { f.head = ":S\nAll \n2\n"; }, "Illegal Start Name of File\n", 4},
    {"HeadVersion3", [](mdp::File& f) { f.head = ":S\nAll\n3\n"; }, "File Vers is not Current\n",
     5},
    {"EmptyFile", [](mdp::File& f) { f = mdp::File{"", "", "", "", "", "", "", ""}; },
     "No StartBlock of File Head\n", 4},
    {"ManagerWithoutStart", [](mdp::File& f) { f.manager = "Manager\n1\n"; },
     "No StartBlock of Manager\nLoad Error in ManagerInfo\n", 4},
    {"ManagerName", [](mdp::File& f) { f.manager = ":S\nManagr\n1\n"; },
     "Illegal Start Name of Manager\nLoad Error in ManagerInfo\n", 4},
    {"ManagerVersion", [](mdp::File& f) { f.manager = mdp::ManagerBlock(1, 1, 1, 101, 2); },
     "Illegal Version of ManagerInfo\nLoad Error in ManagerInfo\n", 5},
    {"ManagerEnd", [](mdp::File& f) { f.manager = ":S\nManager\n1\n1\n1\n1\n101\n:Managed\n"; },
     P + "Illegal End Name of Manager\nLoad Error in ManagerInfo\n", 4},
    {"PortBlockStart", [](mdp::File& f) { f.ports = "BlockPort\n0\n:BlockPort\n"; },
     P + "No StartBlock of PortBlock\nLoad Error in PortBlock\n", 4},
    {"PortBlockName", [](mdp::File& f) { f.ports = Block("BlockPorts", {}); },
     P + "Illegal Start Name of PortBlock\nLoad Error in PortBlock\n", 4},
    {"PortBlockEnd", [](mdp::File& f) { f.ports = ":S\nBlockPort\n0\n:BlockPnt\n"; },
     P + "Illegal End Name of PortBlockLoad Error in PortBlock\n", 4},
    {"PortItemStart", [](mdp::File& f) { f.ports = Items("BlockPort", "Port\n0\n"); },
     P + "No StartBlock of Port\nLoad Error in PortBlock\n", 4},
    {"PortCountBeyondItems", [](mdp::File& f) { f.ports = Block("BlockPort", {}, 2147483647); },
     P + "No StartBlock of Port\nLoad Error in PortBlock\n", 4},
    {"PortItemKindUnknown", [](mdp::File& f) { f.ports = Items("BlockPort", ":S\nPorts\n"); },
     P + "No StartBlock of Port\nLoad Error in PortBlock\n", 7},
    {"PortItemKindTooLong",
     [](mdp::File& f) { f.ports = Items("BlockPort", ":S\nModbusPortModbusPort\n"); },
     P + "No StartBlock of Port\nLoad Error in PortBlock\n", 7},
    {"PortItemKindMissing", [](mdp::File& f) { EndAfter(f.ports, ":S\nBlockPort\n1\n:S\n", f); },
     P + "Load Error in PortBlock\n", 7},
    {"LocalPortVersion",
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::PortItem("Port", 0, 0, 0, 0, 1)}); },
     P + "Illegal Data Version of XrPortLocal\nLoad Error in PortBlock\n", 7},
    {"ProxyPortVersion",
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::PortItem("Port-P", 0, 0, 0, 0, -1)}); },
     P + "Illegal Data Version of XrPortProxy\nLoad Error in PortBlock\n", 7},
    {"PortSectionVersion",
     [](mdp::File& f) {
         // The item's own version 0 is accepted and the nested section's version 1 is not. A wrong
         // item version prints a line of its own, a wrong section version does not, so the block's
         // line stands alone here.
         f.ports = Items("BlockPort", ":S\nPort\n0\n:S\nPort\n1\n0\n0\n0\n0\n:Port\n:Port\n");
     },
     P + "Load Error in PortBlock\n", 7},
    {"PortEnd",
     [](mdp::File& f) {
         // The nested section closes with its own ":Port"; the item's end line after it is the
         // wrong one, that of another port kind.
         f.ports = Items("BlockPort", ":S\nPort\n0\n:S\nPort\n0\n0\n0\n0\n0\n:Port\n:Port-P\n");
     },
     P + "Illegal End Name of Port\nLoad Error in PortBlock\n", 7},
    {"RemotePortOnTheMainUnit",
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::PortItem("Port-R", 1, 0)}); },
     P + "Load Error in PortBlock\n", 6},
    {"ModbusVersion",
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::ModbusItem(0, 0, 0, 1)}); },
     P + "Illegal Data Version of ModbusPort\nLoad Error in PortBlock\n", 4},
    {"ModbusSectionVersion",
     [](mdp::File& f) {
         // The same pattern as for the network port, but a Modbus port that cannot be read gives
         // 4, where the network port gives 7.
         f.ports = Items("BlockPort",
                         ":S\nModbusPort\n0\n:S\nModbusPort\n2\n0\n0\n0\n:ModbusPort\n"
                         ":ModbusPort\n");
     },
     P + "Load Error in PortBlock\n", 4},
    {"ModbusEnd",
     [](mdp::File& f) {
         f.ports = Items("BlockPort",
                         ":S\nModbusPort\n0\n:S\nModbusPort\n0\n0\n0\n0\n:ModbusPort\n:Modbus\n");
     },
     P + "Illegal End Name of ModbusPort\nLoad Error in PortBlock\n", 4},
    {"ModbusNumber30",
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::ModbusItem(0, 30, 0)}); },
     P + "Load Error in PortBlock\n", 4},
    {"ModbusNumberNegative",
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::ModbusItem(0, -1, 0)}); },
     P + "Load Error in PortBlock\n", 4},
    {"ModbusNumberHuge",
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::ModbusItem(0, 4294967296, 0)}); },
     P + "Load Error in PortBlock\n", 4},
    {"DevicesStart", [](mdp::File& f) { f.devices = "BACnetDev\n0\n:BACnetDev\n"; },
     P + "Load Error in BACnetDevBlock\n", 4},
    {"DevicesName", [](mdp::File& f) { f.devices = Block("BACnetDevs", {}); },
     P + "Load Error in BACnetDevBlock\n", 4},
    {"DeviceKind", [](mdp::File& f) { f.devices = Items("BACnetDev", ":S\nBACnetDe\n"); },
     P + "No StartBlock of BACnetDev\nLoad Error in BACnetDevBlock\n", 7},
    {"DeviceVersion",
     [](mdp::File& f) { f.devices = Block("BACnetDev", {mdp::DeviceItem(1, 0, 0, 0, 1)}); },
     P + "Illegal Data Version of CMdlBACnetDev\nLoad Error in BACnetDevBlock\n", 4},
    {"DeviceEnd",
     [](mdp::File& f) { f.devices = Items("BACnetDev", ":S\nBACnetDev\n0\n1\n2\n3\n4\n5\n"); },
     P + "Illegal End Name of CMdlBACnetDev\nLoad Error in BACnetDevBlock\n", 4},
    {"DeviceCountBeyondItems",
     [](mdp::File& f) { f.devices = Block("BACnetDev", {mdp::DeviceItem(1)}, 1000000); },
     P + "Load Error in BACnetDevBlock\n", 4},
    {"PointBlockStart", [](mdp::File& f) { f.points = "BlockPnt\n0\n:BlockPnt\n"; },
     P + "No StartBlock of PntBlock\nLoad Error in PointBlock\n", 4},
    {"PointBlockName", [](mdp::File& f) { f.points = Block("BlockPoint", {}); },
     P + "Illegal Start Name of PntBlock\nLoad Error in PointBlock\n", 4},
    {"PointBlockEnd", [](mdp::File& f) { f.points = ":S\nBlockPnt\n-3\n:BlockGrp\n"; },
     P + "Illegal End Name of PntBlock\nLoad Error in PointBlock\n", 4},
    {"PointStart", [](mdp::File& f) { f.points = Items("BlockPnt", "Di\n"); },
     P + "No StartBlock of Pnt\n" + kPointOrder0, 4},
    {"PointCountBeyondRecords", [](mdp::File& f) { f.points = Block("BlockPnt", {}, 99999); },
     P + "No StartBlock of Pnt\n" + kPointOrder0, 4},
    {"PointKindMissing", [](mdp::File& f) { EndAfter(f.points, ":S\nBlockPnt\n1\n:S\n", f); },
     P + kPointOrder0, 8},
    {"PointKindWithBlank", [](mdp::File& f) { f.points = Items("BlockPnt", ":S\nXrIn \n"); },
     P + "UnKnown Pnt Type Name\n" + kPointOrder0, 10},
    {"PointKindWithoutLineEnd",
     [](mdp::File& f) { EndAfter(f.points, ":S\nBlockPnt\n1\n:S\nXrIn", f); }, P + kPointOrder0, 8},
    {"PointRecordRefused", [](mdp::File& f) { f.points = Items("BlockPnt", ":S\nRS485\n7\n"); },
     P + "Illegal Data Version of RS485\nLoadData Err CPntRS485\n" + kPointOrder0, 8},
    {"SubUnitPointOnTheMainUnit",
     [](mdp::File& f) { f.points = Items("BlockPnt", ":S\nDi-R\n0\n"); }, P + kPointOrder0, 6},
    {"GroupBlockStart", [](mdp::File& f) { f.groups = "BlockGrp\n0\n:BlockGrp\n"; },
     P + "No StartBlock of GrpBlock\nLoad Error in GroupBlock\n", 4},
    {"GroupBlockName", [](mdp::File& f) { f.groups = Block("BlockGroup", {}); },
     P + "Illegal Start Name of GrpBlock\nLoad Error in GroupBlock\n", 4},
    {"GroupBlockEnd", [](mdp::File& f) { f.groups = ":S\nBlockGrp\n0\n:BlockGr\n"; },
     P + "Illegal End Name of GrpBlock\nLoad Error in GroupBlock\n", 4},
    {"GroupRecordVersion", [](mdp::File& f) { f.groups = Items("BlockGrp", ":S\nGrp\n1\n"); },
     P + "Illegal Version of Grp\nLoad Error in GroupBlock\n", 9},
    {"SeqPortBlockStart", [](mdp::File& f) { f.seq_ports = "BlockSeqPort\n0\n:BlockSeqPort\n"; },
     P + "Load Error in SeqPortBlock\n", 4},
    {"SeqPortBlockEnd", [](mdp::File& f) { f.seq_ports = ":S\nBlockSeqPort\n0\n:BlockArea\n"; },
     P + "Load Error in SeqPortBlock\n", 4},
    {"SeqPortKind", [](mdp::File& f) { f.seq_ports = Items("BlockSeqPort", ":S\nSeqPrt\n"); },
     P + "No StartBlock of SeqPort\nLoad Error in SeqPortBlock\n", 7},
    {"SeqPortVersion",
     [](mdp::File& f) { f.seq_ports = Block("BlockSeqPort", {mdp::SeqPortItem(0, 0, "a", 0, 1)}); },
     P + "Illegal Data Version of SeqPort\nLoad Error in SeqPortBlock\n", 4},
    {"SeqPortSectionVersion",
     [](mdp::File& f) {
         // The nested section has the version 1 while the item has 0. LoadData gives only success
         // or failure, so LoadBlockSeqPort turns this into 4, like a number outside the slots.
         f.seq_ports = Items("BlockSeqPort",
                             ":S\nSeqPort\n0\n:S\nSeqPort\n1\n0\n0\na\n0\n:SeqPort\n:SeqPort\n");
     },
     P + "Load Error in SeqPortBlock\n", 4},
    {"SeqPortEnd",
     [](mdp::File& f) {
         f.seq_ports =
             Items("BlockSeqPort", ":S\nSeqPort\n0\n:S\nSeqPort\n0\n0\n0\na\n0\n:SeqPort\n:Seq\n");
     },
     P + "Illegal End Name of SeqPort\nLoad Error in SeqPortBlock\n", 4},
    {"SeqPortNumber20",
     [](mdp::File& f) { f.seq_ports = Block("BlockSeqPort", {mdp::SeqPortItem(0, 20, "a", 0)}); },
     P + "Load Error in SeqPortBlock\n", 4},
    {"SeqPortNumberNegative",
     [](mdp::File& f) { f.seq_ports = Block("BlockSeqPort", {mdp::SeqPortItem(0, -5, "a", 0)}); },
     P + "Load Error in SeqPortBlock\n", 4},
    {"AreaBlockStart", [](mdp::File& f) { f.areas = "BlockArea\n0\n:BlockArea\n"; },
     P + "No StartBlock of AreaBlock\nLoad Error in AreaBlock\n", 4},
    {"AreaBlockName", [](mdp::File& f) { f.areas = Block("BlockAreas", {}); },
     P + "Illegal Start Name of AreaBlock\nLoad Error in AreaBlock\n", 4},
    {"AreaBlockEnd", [](mdp::File& f) { f.areas = ":S\nBlockArea\n0\n:BlockAREA\n"; },
     P + "Illegal End Name of AREABlock\nLoad Error in AreaBlock\n", 4},
    {"AreaCount663", [](mdp::File& f) { f.areas = Block("BlockArea", {}, 663); },
     P + "Load Error in AreaBlock\n", 11},
    {"AreaCountNegative", [](mdp::File& f) { f.areas = ":S\nBlockArea\n-1\n:BlockArea\n"; },
     P + "Load Error in AreaBlock\n", 11},
    {"AreaRecordVersion", [](mdp::File& f) { f.areas = Items("BlockArea", ":S\nArea\n2\n"); },
     P + "Illegal Version of Area\nLoad Error in AreaBlock\n", 11},
};

// GoogleTest builds a new fixture object for each case, so a case has its own manager_ and files_
// and does not see what another one loaded.
class LoaderRejectionTest : public LoaderTest, public testing::WithParamInterface<Rejection> {};

TEST_P(LoaderRejectionTest, StopsWithItsLinesAndCode) {
    const Rejection& c = GetParam();
    // Starts as a complete file, so what fails is what the case changed.
    mdp::File file;
    c.change(file);
    const Loaded loaded = Load(file.Text());
    EXPECT_FALSE(loaded.ok);
    // The whole output is compared, so a rejected file that still printed the end line of a load
    // would fail here as well.
    EXPECT_EQ(loaded.out, kStartLoadLine + c.lines);
    EXPECT_EQ(loaded.state, c.code);
    // These rejections travel as return codes; the fatal path is taken by a nested section whose
    // head differs, which has its own test below.
    EXPECT_EQ(fatal_calls_, 0);
}

INSTANTIATE_TEST_SUITE_P(Blocks, LoaderRejectionTest, testing::ValuesIn(kRejections),
                         [](const testing::TestParamInfo<Rejection>& info) {
                             return std::string(info.param.name);
                         });

// A nested section whose head differs takes the readers' fatal path; with a
// handler that returns, the item fails instead.
TEST_F(LoaderTest, NestedSectionFrameTakesTheFatalPath) {
    mdp::File file;
    // The item's head is right, and its nested section is named "Prt" instead of "Port".
    file.ports = Items("BlockPort", ":S\nPort\n0\n:S\nPrt\n0\n0\n0\n0\n0\n:Port\n:Port\n");
    const Loaded loaded = Load(file.Text());
    EXPECT_FALSE(loaded.ok);
    // Exactly one call: after it the item must fail without a second one, and LoadBlockPort passes
    // the port's code 7 on.
    EXPECT_EQ(fatal_calls_, 1);
    EXPECT_EQ(loaded.state, 7);
}

}  // namespace
