// The kinds of the items other than points that the loader makes from
// ManagerData.mpd and whose classes are built above the point model core:
// the network ports of "BlockPort" (beside the Modbus ports, which the core
// makes itself) and the BACnet devices of "BACnetDev".  As the point kinds
// (point_kinds.h), they are the kind registry's (points/kind_registry.cpp):
// the loader reads the blocks' frames and each item's kind line, keeps a
// unit to the items of its role and files what the kind made.
#pragma once

#include <cstdint>

#include "points/core/loader/point_kinds.h"
#include "points/core/pnt_manager.h"

class CMdlAbst;
class CUtlFFSStream;

// Reads an item's lines after its kind line into a new object of the kind:
// 0 with the object handed back, else the block's result code (nothing
// kept).  An object that cannot be had ends the process through fatalError.
using ItemLoader = int32_t (*)(CUtlFFSStream& stream, CMdlAbst** made);

struct PortKind {
    const char* tag;  // "Port-P", without the LF of its line
    UnitRole role;
    ItemLoader load;
};

struct ItemKinds {
    const PortKind* ports;  // the network port forms, compared in order
    int32_t port_count;
    ItemLoader bacnet_device;               // a "BACnetDev" item
    CPntManager::XrPortMaker default_port;  // a network port of the default model
};

// The kind registry's table.
const ItemKinds& GetItemKinds();

// The network port kind of a kind line (the tag and its LF, nothing else),
// null when the line names none.
const PortKind* FindPortKind(const char* kind_line);
