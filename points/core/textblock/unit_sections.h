// The sections of the network units and of single point kinds, each a
// block of version 0 with the saver, loader and field reader of
// point_sections.h (the BACnet object sections are read in one function),
// and the seven unframed values of the BACnet digital points.
#pragma once

#include <cstdint>

#include "points/core/textblock/unit_records.h"

class CUtlFFSStream;

// On/off value, mode, set point (1 decimal), then the 14 bytes 32 to 45 of
// the operation record; the rest of the record keeps what it holds.
int32_t SaveInSBlock(const XrInnerOperation_t& record, CUtlFFSStream& stream);
int32_t LoadInSBlock(CUtlFFSStream& stream, XrInnerOperation_t& record);
int32_t ReadInSFields(XrInnerOperation_t& record, CUtlFFSStream& stream);

// Two ints, then the four temperatures with 1 decimal, read back rounded to
// a tenth and kept within -127.9 to 127.9.
int32_t SaveLimSBlock(const LimS_t& record, CUtlFFSStream& stream);
int32_t LoadLimSBlock(CUtlFFSStream& stream, LimS_t& record);
int32_t ReadLimSFields(LimS_t& record, CUtlFFSStream& stream);

// Four ints; the reader keeps the low 8 bits of each, widened with their sign.
int32_t SaveVentSBlock(const XrVentSetting_t& record, CUtlFFSStream& stream);
int32_t LoadVentSBlock(CUtlFFSStream& stream, XrVentSetting_t& record);
int32_t ReadVentSFields(XrVentSetting_t& record, CUtlFFSStream& stream);

int32_t SaveAirhanTBlock(const XrAirhanT_t& record, CUtlFFSStream& stream);
int32_t LoadAirhanTBlock(CUtlFFSStream& stream, XrAirhanT_t& record);
int32_t ReadAirhanTFields(XrAirhanT_t& record, CUtlFFSStream& stream);

int32_t SaveChillerTBlock(const XrChillerT_t& record, CUtlFFSStream& stream);
int32_t LoadChillerTBlock(CUtlFFSStream& stream, XrChillerT_t& record);
int32_t ReadChillerTFields(XrChillerT_t& record, CUtlFFSStream& stream);

int32_t SaveNLightSBlock(const NLightState_t& record, CUtlFFSStream& stream);
int32_t LoadNLightSBlock(CUtlFFSStream& stream, NLightState_t& record);
int32_t ReadNLightSFields(NLightState_t& record, CUtlFFSStream& stream);

int32_t SaveChikuPBlock(const XrOuterChikuP_t& record, CUtlFFSStream& stream);
int32_t LoadChikuPBlock(CUtlFFSStream& stream, XrOuterChikuP_t& record);
int32_t ReadChikuPFields(XrOuterChikuP_t& record, CUtlFFSStream& stream);

int32_t SaveRS485ChikuPBlock(const RS485ChikuP_t& record, CUtlFFSStream& stream);
int32_t LoadRS485ChikuPBlock(CUtlFFSStream& stream, RS485ChikuP_t& record);
int32_t ReadRS485ChikuPFields(RS485ChikuP_t& record, CUtlFFSStream& stream);

int32_t SaveShowcasePBlock(const ShowcaseP_t& record, CUtlFFSStream& stream);
int32_t LoadShowcasePBlock(CUtlFFSStream& stream, ShowcaseP_t& record);
int32_t ReadShowcasePFields(ShowcaseP_t& record, CUtlFFSStream& stream);

// High switch, high limit, high delay, low switch, low limit, low delay.
int32_t SaveShowcaseAiWatchPBlock(const ShowcaseAiWatchP_t& record, CUtlFFSStream& stream);
int32_t LoadShowcaseAiWatchPBlock(CUtlFFSStream& stream, ShowcaseAiWatchP_t& record);
int32_t ReadShowcaseAiWatchPFields(ShowcaseAiWatchP_t& record, CUtlFFSStream& stream);

// The source kind and two 16-byte names.
int32_t SaveANLinkPBlock(const ANLinkP_t& record, CUtlFFSStream& stream);
int32_t LoadANLinkPBlock(CUtlFFSStream& stream, ANLinkP_t& record);
int32_t ReadANLinkPFields(ANLinkP_t& record, CUtlFFSStream& stream);

int32_t SaveWagoDioPropBlock(const WagoDioProp_t& record, CUtlFFSStream& stream);
int32_t LoadWagoDioPropBlock(CUtlFFSStream& stream, WagoDioProp_t& record);
int32_t ReadWagoDioPropFields(WagoDioProp_t& record, CUtlFFSStream& stream);

// The BACnet object of each BACnet analog and multistate kind.
int32_t SaveBACnetAiBlock(const BACnetObjRef_t& record, CUtlFFSStream& stream);
int32_t LoadBACnetAiBlock(CUtlFFSStream& stream, BACnetObjRef_t& record);
int32_t SaveBACnetAoBlock(const BACnetObjRef_t& record, CUtlFFSStream& stream);
int32_t LoadBACnetAoBlock(CUtlFFSStream& stream, BACnetObjRef_t& record);
int32_t SaveBACnetMiBlock(const BACnetObjRef_t& record, CUtlFFSStream& stream);
int32_t LoadBACnetMiBlock(CUtlFFSStream& stream, BACnetObjRef_t& record);
int32_t SaveBACnetMoBlock(const BACnetObjRef_t& record, CUtlFFSStream& stream);
int32_t LoadBACnetMoBlock(CUtlFFSStream& stream, BACnetObjRef_t& record);

// An int, then the ten state texts of 25 units.
int32_t SaveMsPropBlock(const BACnetMsProp_t& record, CUtlFFSStream& stream);
int32_t LoadMsPropBlock(CUtlFFSStream& stream, BACnetMsProp_t& record);
int32_t ReadMsPropFields(BACnetMsProp_t& record, CUtlFFSStream& stream);

// Seven integer lines and nothing else: no head, name, version or end line,
// so nothing is checked (a missing line shifts the lines after it).
int32_t SaveBACnetBinaryProp(const BACnetBinaryProp_t& record, CUtlFFSStream& stream);
int32_t LoadBACnetBinaryProp(CUtlFFSStream& stream, BACnetBinaryProp_t& record);
