// CMiraCtrlAreaPntID: one member of an area's member list, and the item of
// the point lists that are sorted by name: a type (1 a sub-area, 2 a point,
// 0 none) and the identifier of that area or point.  A new item is {0, -1}.
#pragma once

#include <cstdint>

class CUtlFFSFileExt;

class CMiraCtrlAreaPntID {
public:
    static constexpr int32_t kMaxType = 2;

    int32_t type = 0;
    int32_t id = -1;

    // Reads the stored form, two little-endian int32 (type, then
    // identifier).  False on a short read or a type outside 0..2; a bad type
    // is not stored and the identifier is then not read.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file);

    // Equal when both fields match.
    friend bool operator==(const CMiraCtrlAreaPntID&, const CMiraCtrlAreaPntID&) = default;
};
