// The energy-data export (mode 2) over the field-bus and BACnet points:
// the digital outputs and inputs of both families get a digital block, the
// field-bus pulse counter a pulse block, and the analog inputs an analog
// block; the analog outputs have none.  The BACnet points load with the
// devices of the file, one of which no point uses.
#include <string>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "points/io/wago/wago_test_records.h"
#include "points/kind/analog_test_records.h"
#include "points/kind/binary_test_records.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/energy_e2e_lines.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

using namespace io_test;

// One site holds a point of each kind, built by helpers that take the record tag and derive from
// it what differs between the two bus families. The test puts the points into digital, pulse and
// analog areas, gives each one a dump row, runs the program and compares the complete file. A
// point's id must agree in its record, its area and its dump row, and the expected blocks follow
// the order of the names.
constexpr const char* kFileName = kEnergyFileName;
constexpr const char* kHeader = kEnergyHeader;

// Only the id and name are set; the port fields keep the defaults of PComDef, as no expected text
// depends on them.
PComDef Common(int32_t id, const std::u16string& name) {
    PComDef pcom;
    pcom.id = id;
    pcom.name = name;
    return pcom;
}

std::string Binary(const std::string& tag, int32_t id, const std::u16string& name) {
    BinaryDef def;
    def.tag = tag;
    // The tag decides the flags: rfind at position 0 tests for the prefix, and a final "o" marks
    // an output. So "BACnetDio" sets both flags, "WagoDi" neither. A new tag must keep to this
    // spelling or the record is built for the wrong kind.
    def.bacnet = tag.rfind("BACnet", 0) == 0;
    def.output = tag.back() == 'o';
    def.version = def.output ? 1 : 0;
    def.pcom = Common(id, name);
    // Set for both families. The leading 5 refers to the first device of the model, and the id
    // serves as the object number so that points do not share one.
    def.binary_prop = {5, 3, id, 4, id, 0xffff, -1};
    return Framed(tag, def.Body());
}

std::string AnalogIn(const std::string& tag, int32_t id, const std::u16string& name) {
    AnalogInDef def;
    def.tag = tag;
    def.pcom = Common(id, name);
    // Only the BACnet record gets the extra section, again naming device 5; the field-bus record
    // keeps the default.
    if (tag == "BACnetAi") {
        def.extra = IntSection("BACnetAi", {5, 0, id});
    }
    return Framed(tag, def.Body());
}

std::string AnalogOut(const std::string& tag, int32_t id, const std::u16string& name) {
    AnalogOutDef def;
    def.tag = tag;
    def.pcom = Common(id, name);
    // As in AnalogIn, but the second number is 1 instead of 0.
    if (tag == "BACnetAo") {
        def.extra = IntSection("BACnetAo", {5, 1, id});
    }
    return Framed(tag, def.Body());
}

std::string Pulse(int32_t id, const std::u16string& name) {
    PulseDef def;
    def.pcom = Common(id, name);
    return Framed("WagoPi", def.Body());
}

std::string Block(const std::string& name, const std::string& kind, const std::string& heading,
                  const std::string& rows) {
    return "\r\nMgmt. point name," + name + "\r\nMgmt. point classification," + kind + "\r\n" +
           "Date,Time," + heading + "\r\n" + rows;
}

// The digital blocks of both families share these two columns, filled from the two values of a
// dump row.
constexpr char kRun[] = "Operation time(Total),Switch. Nb.";

using EnergyFieldPointsE2e = E2eSite;

TEST_F(EnergyFieldPointsE2e, FieldBusAndBACnetPointsGetTheirBlocks) {
    mdp::File file;
    // A BACnet object identifier keeps the instance number in its low 22 bits, so these are
    // devices 5 and 8. The points refer to 5; device 8 is the unused one, which must load without
    // a complaint.
    file.devices =
        mdp::Block("BACnetDev", {mdp::DeviceItem(0x2000005), mdp::DeviceItem(0x2000008)});
    file.points = mdp::Block(
        "BlockPnt",
        {Binary("WagoDio", 1, u"A fan"), Binary("WagoDi", 2, u"B contact"),
         Binary("BACnetDi", 3, u"C door"), Binary("BACnetDio", 4, u"D lamp"), Pulse(5, u"E meter"),
         AnalogIn("WagoAi", 6, u"F flow"), AnalogIn("BACnetAi", 7, u"G temp"),
         AnalogOut("WagoAo", 8, u"H valve"), AnalogOut("BACnetAo", 9, u"I damper")});
    // The analog outputs 8 and 9 are listed in the analog area and have dump rows as well. Their
    // missing blocks are therefore due to their kind, not to a missing area or missing data.
    file.areas =
        mdp::Block("BlockArea", {mdp::AreaItem(4, u"Digital", {{2, 1}, {2, 2}, {2, 3}, {2, 4}}),
                                 mdp::AreaItem(6, u"Pulse", {{2, 5}}),
                                 mdp::AreaItem(5, u"Analog", {{2, 6}, {2, 7}, {2, 8}, {2, 9}})});
    WriteManagerData(site_.path(), file.Text());
    site_.Write("DBdata/day1.txt",
                "1\t20230801100000\t10\t1\n"
                "2\t20230801100000\t20\t2\n"
                "3\t20230801100000\t30\t3\n"
                "4\t20230801100000\t40\t4\n"
                "5\t20230801100000\t1234.5\n"
                "6\t20230801100000\t21.25\t0\n"  // an analog row holds two values
                "7\t20230801100000\t-3.5\t0\n"
                "8\t20230801100000\t50\n"
                "9\t20230801100000\t60\n");
    Conf(LongFormConf("2", "day1.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    // Nothing but the saved message: analog outputs are skipped silently, whereas the fan step
    // ventilator of the ventilation tests ends the export with an error.
    EXPECT_EQ(run.err, SavedMessage(kFileName));
    EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) +
                                             "->->->->->Manager Load Periodic File\n" +
                                             kEndLoadLine + kHwsPowerUpLine);
    // Digital values pass through unchanged, the pulse value gets two decimals and analog values
    // one. 21.25 becomes 21.3, a half rounded away from zero. The comparison covers the whole
    // file, so a block for point 8 or 9 would fail it.
    EXPECT_EQ(
        site_.Read(kFileName),
        kHeader + Block("A fan", "External Dio", kRun, "01/08/2023,10:00,10,1\r\n") +
            Block("B contact", "External Di", kRun, "01/08/2023,10:00,20,2\r\n") +
            Block("C door", "BACnet Di", kRun, "01/08/2023,10:00,30,3\r\n") +
            Block("D lamp", "BACnet Dio", kRun, "01/08/2023,10:00,40,4\r\n") +
            Block("E meter", "External Pi", "Meter value(Total)", "01/08/2023,10:00,1234.50\r\n") +
            Block("F flow", "External Ai", "Analog Value(Average)", "01/08/2023,10:00,21.3\r\n") +
            Block("G temp", "BACnet Ai", "Analog Value(Average)", "01/08/2023,10:00,-3.5\r\n"));
}

}  // namespace
