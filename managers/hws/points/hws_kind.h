// What tells the three hot-water-supply point kinds apart, as one table
// row each: type code, name, equipment kind, bus addresses by index, the
// status blocks of their received frames and their slot in the group.
#pragma once

#include <cstdint>
#include <span>

class CMdlHwsGroup;
class CPntXrHwsAbst;
struct PHwsPrp_t;

inline constexpr int32_t kTypeHwsTank = 35;
inline constexpr int32_t kTypeHwsSource = 36;
inline constexpr int32_t kTypeHwsPostHeater = 37;

// The larger status block of any kind.
inline constexpr int32_t kHwsStatusRoom = 45;

struct HwsKind_t {
    int32_t type;
    const char* name;                    // "Tank", "Source", "PostHeater"
    const char* class_name;              // "CPntXrHwsTank" ...
    int32_t equip_kind;                  // 0 tank, 1 heat source, 20 post-heater
    std::span<const uint8_t> addresses;  // bus address by index; another index takes index 0's
    int32_t status_size;                 // the status block and its error bytes
    int32_t status_offset;               // status byte, then the high and low code bytes
    int32_t status_command;              // byte 6 of the status frame; -1: none
    int32_t second_command;              // byte 6 of the frame of the second block
    bool (CMdlHwsGroup::*attach)(CPntXrHwsAbst* point, int32_t index);
    void (CMdlHwsGroup::*detach)(int32_t index);
    int32_t (*count)(const PHwsPrp_t& data);  // the group's number of this kind
    CPntXrHwsAbst* (*make)();                 // a new point of the kind, null when none

    // The bus address of an index.
    uint8_t AddressOf(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < addresses.size() ? addresses[index]
                                                                           : addresses[0];
    }
};

extern const HwsKind_t kHwsTankKind;
extern const HwsKind_t kHwsSourceKind;
extern const HwsKind_t kHwsPostHeaterKind;

// The three in the order of a group's start-up.
inline constexpr const HwsKind_t* kHwsKinds[] = {&kHwsTankKind, &kHwsSourceKind,
                                                 &kHwsPostHeaterKind};
