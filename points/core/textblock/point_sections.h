// The common sections of point records: "PCom" (every point), "Rep",
// "Lim", "Wat" (the on/off kinds), "PiCom" (pulse kinds), "AiCom", "AiWat"
// (analog inputs) and "AoCom" (analog outputs).  Each is a block of version
// 0.  Savers give 1 when every line was written, 0 at the first that could
// not be.  Loaders check the head and the version and read the fields and
// the end line: 1, or 0 for a version other than 0 or a missing text line; a
// head, name or end line that differs ends the process (block_frame.h).
// Field readers read the fields and the end line.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"

class CUtlFFSStream;

// Thirty lines: twenty numbers, then the ten texts.  The end date stands
// after the emergency-stop targets; the equipment value's line is read and
// dropped, and the field becomes 2.
int32_t SavePComBlock(const PCom_t& record, CUtlFFSStream& stream);
int32_t LoadPComBlock(CUtlFFSStream& stream, PCom_t& record);
int32_t ReadPComFields(PCom_t& record, CUtlFFSStream& stream);

int32_t SaveRepBlock(const Rep_t& record, CUtlFFSStream& stream);
int32_t LoadRepBlock(CUtlFFSStream& stream, Rep_t& record);
int32_t ReadRepFields(Rep_t& record, CUtlFFSStream& stream);

int32_t SaveLimBlock(const Lim_t& record, CUtlFFSStream& stream);
int32_t LoadLimBlock(CUtlFFSStream& stream, Lim_t& record);

int32_t SaveWatBlock(const Wat_t& record, CUtlFFSStream& stream);
int32_t LoadWatBlock(CUtlFFSStream& stream, Wat_t& record);
int32_t ReadWatFields(Wat_t& record, CUtlFFSStream& stream);

int32_t SavePiComBlock(const PiCom_t& record, CUtlFFSStream& stream);
int32_t LoadPiComBlock(CUtlFFSStream& stream, PiCom_t& record);
int32_t ReadPiComFields(PiCom_t& record, CUtlFFSStream& stream);

int32_t SaveAiComBlock(const AiCom_t& record, CUtlFFSStream& stream);
int32_t LoadAiComBlock(CUtlFFSStream& stream, AiCom_t& record);
int32_t ReadAiComFields(AiCom_t& record, CUtlFFSStream& stream);

int32_t SaveAiWatBlock(const AiWat_t& record, CUtlFFSStream& stream);
int32_t LoadAiWatBlock(CUtlFFSStream& stream, AiWat_t& record);
int32_t ReadAiWatFields(AiWat_t& record, CUtlFFSStream& stream);

// The restore setting, fourth in memory, is the seventh line.
int32_t SaveAoComBlock(const AoCom_t& record, CUtlFFSStream& stream);
int32_t LoadAoComBlock(CUtlFFSStream& stream, AoCom_t& record);
int32_t ReadAoComFields(AoCom_t& record, CUtlFFSStream& stream);
