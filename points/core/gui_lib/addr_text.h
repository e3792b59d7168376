// The address and error-code texts of points, by display kind (the type
// code, with 101..106 for the indoor-type units; pnt_gui_lib.h).  Each text
// is formatted as ASCII and held as display text.
#pragma once

#include <cstdint>

#include "foundation/strings/basic_str.h"

namespace CPntGUILib {

// Controller digital and pulse inputs (4, 5): "1:0"; network digital points
// and units (6, 7, 101..106): the bus address as MakeXrAddrText without a
// unit; outdoor units, virtual pulse points and Wago points (8, 24,
// 26..30): the address in decimal; any other kind: empty.
void GetAddrText(int32_t disp_kind, int32_t address, CBasicStr<char16_t>& text);
// A bus address n as group n / 16 + 1 and number n % 16: "%d-%02d", or with
// a unit number (not -1) "%d:%d-%02d" with the unit + 1 first.
void MakeXrAddrText(int32_t address, int32_t unit, CBasicStr<char16_t>& text);

// Controller digital input (4): "--"; Wago points (26..30): "%03X", empty
// for the codes 0 and 1; BACnet points (31..34, 38, 39): "%d", empty for 0;
// any other kind: MakeXrErrCodeText of the code with bit 1 cleared.
void GetErrCodeText(CBasicStr<char16_t>& text, int32_t disp_kind, int32_t error_code);
// The network error-code text of the code's low 16 bits: a character chosen
// by bits 12..15 and bit 0, one by bits 8..11, and "-%02d" of bits 2..7 when
// they are not 0; five blanks when none of bits 0 and 8..15 is set.
void MakeXrErrCodeText(CBasicStr<char16_t>& text, int32_t error_code);

}  // namespace CPntGUILib
