#include "points/core/gui_lib/addr_text.h"

#include <cinttypes>
#include <cstdio>

#include "foundation/files/codepage.h"

namespace {

// Texts are formatted into a zeroed buffer of this size.
constexpr size_t kTextBuffer = 32;

void SetAscii(CBasicStr<char16_t>& text, const char* ascii) {
    text = Latin1ToWide(CBasicStr<char>(ascii));
}

// The kinds that keep their own address rule; 101..106 count as 9, any
// other as 0.
int32_t AddressKind(int32_t kind) {
    if (kind == 0 || (kind >= 3 && kind <= 8) || kind == 16 || kind == 24 ||
        (kind >= 26 && kind <= 34)) {
        return kind;
    }
    return kind >= 101 && kind <= 106 ? 9 : 0;
}

// First character by bits 12..15: [bits][bit 0]; 0 for none.
constexpr char kFirstChars[16][2] = {
    {'0', '3'}, {'A', '2'}, {'C', '1'}, {'E', 'G'}, {'H', 'K'}, {'F', 'M'}, {'J', 'N'}, {'L', 'R'},
    {'P', 'T'}, {'U', 'V'}, {'9', 'W'}, {'8', 'X'}, {'7', 'Y'}, {'6', 'Z'}, {'5', 0},   {'4', 0},
};
// Second character by bits 8..11.
constexpr char kSecondChars[] = "0123456789AHCJEF";

}  // namespace

void CPntGUILib::MakeXrAddrText(int32_t address, int32_t unit, CBasicStr<char16_t>& text) {
    char buffer[kTextBuffer] = {};
    const int32_t group = address / 16 + 1;
    const int32_t number = address % 16;
    if (unit == -1) {
        std::snprintf(buffer, sizeof buffer, "%" PRId32 "-%02" PRId32, group, number);
    } else {
        // Wider, so that the largest unit number cannot overflow.
        std::snprintf(buffer, sizeof buffer, "%" PRId64 ":%" PRId32 "-%02" PRId32,
                      int64_t{unit} + 1, group, number);
    }
    SetAscii(text, buffer);
}

void CPntGUILib::GetAddrText(int32_t disp_kind, int32_t address, CBasicStr<char16_t>& text) {
    char buffer[kTextBuffer] = {};
    switch (AddressKind(disp_kind)) {
        case 4:
        case 5:
            std::snprintf(buffer, sizeof buffer, "%d:%d", 1, 0);
            break;
        case 6:
        case 7:
        case 9:
            MakeXrAddrText(address, -1, text);
            return;
        case 8:
        case 24:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
            std::snprintf(buffer, sizeof buffer, "%" PRId32, address);
            break;
        default:
            break;
    }
    SetAscii(text, buffer);
}

void CPntGUILib::MakeXrErrCodeText(CBasicStr<char16_t>& text, int32_t error_code) {
    const uint32_t word = static_cast<uint32_t>(error_code) & 0xFFFF;
    char buffer[kTextBuffer] = {};
    if ((word & 0xFF01) == 0) {
        SetAscii(text, "     ");
        return;
    }
    int32_t n = 0;
    if (const char first = kFirstChars[word >> 12][word & 1]; first != 0) {
        buffer[n++] = first;
    }
    buffer[n++] = kSecondChars[(word >> 8) & 0xF];
    if (const uint32_t sub = (word >> 2) & 0x3F; sub != 0) {
        std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "-%02" PRIu32, sub);
    }
    SetAscii(text, buffer);
}

void CPntGUILib::GetErrCodeText(CBasicStr<char16_t>& text, int32_t disp_kind, int32_t error_code) {
    char buffer[kTextBuffer] = {};
    if (disp_kind == 4) {
        SetAscii(text, "--");
    } else if (disp_kind >= 26 && disp_kind <= 30) {
        if (error_code != 0 && error_code != 1) {
            std::snprintf(buffer, sizeof buffer, "%03" PRIX32, static_cast<uint32_t>(error_code));
        }
        SetAscii(text, buffer);
    } else if ((disp_kind >= 31 && disp_kind <= 34) || disp_kind == 38 || disp_kind == 39) {
        if (error_code != 0) {
            std::snprintf(buffer, sizeof buffer, "%" PRId32, error_code);
        }
        SetAscii(text, buffer);
    } else {
        MakeXrErrCodeText(text, error_code & ~2);
    }
}
