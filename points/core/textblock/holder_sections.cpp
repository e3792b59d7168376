/*
 * Describes each section as a table of line steps, in the order the lines stand in the file, and
 * has the macros at the end turn the tables into save and read functions. Both directions share
 * one table, so they cannot drift apart, but moving, adding or dropping a step changes the stored
 * format.
 */
#include "points/core/textblock/holder_sections.h"

#include "points/core/textblock/section_layout.h"

namespace {

constexpr LineStep kPortSteps[] = {
    TB_STEP(XrPortIdent_t, unit, kInt32, 0),
    TB_STEP(XrPortIdent_t, port_no, kInt32, 0),
    TB_STEP(XrPortIdent_t, spare, kInt32, 0),
    TB_STEP(XrPortIdent_t, comm_off, kInt32, 0),
};
TB_LAYOUT(kPort, XrPortIdent_t, "Port", kPortSteps);

constexpr LineStep kModbusPortSteps[] = {
    TB_STEP(ModbusPortRec_t, unit, kInt32, 0),
    TB_STEP(ModbusPortRec_t, port_no, kInt32, 0),
    TB_STEP(ModbusPortRec_t, value3, kInt32, 0),
};
TB_LAYOUT(kModbusPort, ModbusPortRec_t, "ModbusPort", kModbusPortSteps);

// value goes through a 16-bit step though it is unsigned: 0xBEEF is written as 48879, and a line
// of -1 reads back as 0xFFFF.
constexpr LineStep kSeqPortSteps[] = {
    TB_STEP(SeqPortRec_t, value1, kInt32, 0),
    TB_STEP(SeqPortRec_t, port_no, kInt32, 0),
    TB_STEP(SeqPortRec_t, name, kName16, 0),
    TB_STEP(SeqPortRec_t, value, kInt16, 0),
};
// Spelled out in place of TB_LAYOUT so that the layout carries kSeqPortBlockName, the same name a
// caller passes to ReadSectionHead. The assert stops the build when a step does not fit the
// record.
static_assert(StepsFit(kSeqPortSteps, sizeof(SeqPortRec_t)));
constexpr SectionLayout kSeqPort{kSeqPortBlockName, kSeqPortSteps,
                                 static_cast<int32_t>(std::size(kSeqPortSteps)),
                                 sizeof(SeqPortRec_t)};

// The last argument of a kHex step is the array's length in units and must follow the record: 32
// for name, 8 for short_name.
constexpr LineStep kGComSteps[] = {
    TB_STEP_AT(GCom_t, values, 0, kInt32, 0), TB_STEP_AT(GCom_t, values, 1, kInt32, 0),
    TB_STEP_AT(GCom_t, values, 2, kInt32, 0), TB_STEP_AT(GCom_t, values, 3, kInt32, 0),
    TB_STEP_AT(GCom_t, values, 4, kInt32, 0), TB_STEP(GCom_t, name, kHex, 32),
    TB_STEP(GCom_t, short_name, kHex, 8),
};
TB_LAYOUT(kGCom, GCom_t, "GCom", kGComSteps);

constexpr LineStep kAComSteps[] = {
    TB_STEP(ACom_t, area_id, kInt32, 0), TB_STEP(ACom_t, common_value, kInt32, 0),
    TB_STEP(ACom_t, value3, kInt32, 0),  TB_STEP(ACom_t, value4, kInt32, 0),
    TB_STEP(ACom_t, name, kHex, 32),     TB_STEP(ACom_t, text, kHex, 50),
};
TB_LAYOUT(kACom, ACom_t, "ACom", kAComSteps);

// The two texts come before the numbers here, unlike in GCom and ACom.
constexpr LineStep kPHwsPrpSteps[] = {
    TB_STEP(PHwsPrp_t, name, kHex, 32),          TB_STEP(PHwsPrp_t, text, kHex, 50),
    TB_STEP(PHwsPrp_t, group_no, kInt32, 0),     TB_STEP(PHwsPrp_t, group_id, kInt32, 0),
    TB_STEP(PHwsPrp_t, value3, kInt32, 0),       TB_STEP(PHwsPrp_t, tank_count, kInt32, 0),
    TB_STEP(PHwsPrp_t, source_count, kInt32, 0), TB_STEP(PHwsPrp_t, post_heater_count, kInt32, 0),
    TB_STEP(PHwsPrp_t, flag, kFlag8, 0),
};
TB_LAYOUT(kPHwsPrp, PHwsPrp_t, "PHwsPrp", kPHwsPrpSteps);

}  // namespace

TB_SECTION_FUNCTIONS(Port, XrPortIdent_t, kPort)
TB_SECTION_SAVER(ModbusPort, ModbusPortRec_t, kModbusPort)
TB_SECTION_LOADER(ModbusPort, ModbusPortRec_t, kModbusPort)
TB_SECTION_SAVER(SeqPort, SeqPortRec_t, kSeqPort)
TB_SECTION_FIELD_READER(SeqPort, SeqPortRec_t, kSeqPort)
TB_SECTION_FUNCTIONS(GCom, GCom_t, kGCom)
TB_SECTION_FUNCTIONS(ACom, ACom_t, kACom)
TB_SECTION_SAVER(PHwsPrp, PHwsPrp_t, kPHwsPrp)
TB_SECTION_LOADER(PHwsPrp, PHwsPrp_t, kPHwsPrp)
