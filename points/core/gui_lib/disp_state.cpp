// The display state of a list item.
#include "points/core/area/area_access.h"
#include "points/core/gui_lib/pnt_gui_lib.h"

namespace {

// Keeps the values that the masking below may clear: extended int 1, extended
// int 4 and extended bytes 7..9 (byte 7 lowest).
void KeepUnmaskedCopies(DispStateInfo_t& r) {
    r.saved[0] = r.ext_ints[0];
    r.saved[1] = r.ext_ints[3];
    r.saved[2] = r.ExtByte(7) | (r.ExtByte(8) << 8) | (r.ExtByte(9) << 16);
}

// Clears what the unit-state status bytes say is not to be shown.
void MaskByStatus(DispStateInfo_t& r) {
    if (r.StatusByte(1) == 0) {
        r.ExtByte(7) = 0;
        r.ExtByte(8) = 0;
        r.ExtByte(9) = 0;
    } else if (r.StatusByte(1) == 1) {
        r.ExtByte(7) = 0;
    }
    if (r.StatusByte(2) == 0) {
        r.ext_ints[0] = 0;
    }
    if (r.StatusByte(3) == 0) {
        r.ext_ints[3] = 0;
    }
    r.ExtByte(2) = 0;
    r.ext_byte13 = 0;
    r.ext_word = 0;
}

}  // namespace

bool CPntGUILib::GetDispStateInfo(const CMiraCtrlAreaPntID& item, DispStateInfo_t& record,
                                  const DispStateOptions_t& options) {
    InitDispStateInfo(record, 2);
    if (item.type == 2) {
        return GetPointDispStateInfo(item.id, record);
    }
    if (item.type != 1) {
        return false;
    }
    GetAreaDispState(record, item.id);
    KeepUnmaskedCopies(record);
    if (options.unmasked == 0) {
        MaskByStatus(record);
    }
    return true;
}

bool GetPointDispStateInfo(int32_t /*point_id*/, DispStateInfo_t& /*record*/) {
    return false;
}
