// The sections nested in the blocks that are not points: "Port" and
// "ModbusPort" (items of "BlockPort"), "SeqPort" (items of
// "BlockSeqPort"), "GCom" (groups), "ACom" (areas) and "PHwsPrp" (the
// hot-water-supply groups of HwsManagerData.mpd).  Results as in
// point_sections.h.
#pragma once

#include <cstdint>

#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/holder_records.h"

class CUtlFFSStream;

int32_t SavePortBlock(const XrPortIdent_t& record, CUtlFFSStream& stream);
int32_t LoadPortBlock(CUtlFFSStream& stream, XrPortIdent_t& record);
int32_t ReadPortFields(XrPortIdent_t& record, CUtlFFSStream& stream);

int32_t SaveModbusPortBlock(const ModbusPortRec_t& record, CUtlFFSStream& stream);
int32_t LoadModbusPortBlock(CUtlFFSStream& stream, ModbusPortRec_t& record);

// The sequencer port's loader checks the head and the version itself
// (ReadSectionHead with this name), then reads the fields and the end line
// with ReadSeqPortFields.
inline constexpr BlockName kSeqPortBlockName{"SeqPort\n", ":SeqPort\n"};
int32_t SaveSeqPortBlock(const SeqPortRec_t& record, CUtlFFSStream& stream);
int32_t ReadSeqPortFields(SeqPortRec_t& record, CUtlFFSStream& stream);

int32_t SaveGComBlock(const GCom_t& record, CUtlFFSStream& stream);
int32_t LoadGComBlock(CUtlFFSStream& stream, GCom_t& record);
int32_t ReadGComFields(GCom_t& record, CUtlFFSStream& stream);

int32_t SaveAComBlock(const ACom_t& record, CUtlFFSStream& stream);
int32_t LoadAComBlock(CUtlFFSStream& stream, ACom_t& record);
int32_t ReadAComFields(ACom_t& record, CUtlFFSStream& stream);

// The flag line stores 1 for any value other than 0 (a bad line included).
int32_t SavePHwsPrpBlock(const PHwsPrp_t& record, CUtlFFSStream& stream);
int32_t LoadPHwsPrpBlock(CUtlFFSStream& stream, PHwsPrp_t& record);
