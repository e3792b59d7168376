// The blocks of ManagerData.mpd around the points: the manager record, the
// network and Modbus ports, the BACnet devices and the sequencer ports.  The
// network ports and the BACnet devices are made by their kinds
// (item_kinds.h).
#include <cstring>
#include <memory>
#include <new>

#include "foundation/base/error_report.h"
#include "platform/stdout.h"
#include "points/core/loader/item_kinds.h"
#include "points/core/loader/loader_lines.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "points/core/seq_port/seq_port.h"
#include "points/core/textblock/block_lines.h"

namespace {

// The nothrow form gives null when memory runs out, which goes to fatalError instead of an
// exception. The unique_ptr deletes the object on each early return of the callers until it is
// released into a slot.
template <class T>
std::unique_ptr<T> MakeOrDie() {
    T* made = new (std::nothrow) T();
    if (made == nullptr) {
        fatalError();
    }
    return std::unique_ptr<T>(made);
}

// Files a port in the slot of its number (checked by the caller), deleting
// the port that stood there: nothing else refers to it.
template <class Port>
void FilePortSlot(CPntPtrArray& slots, int32_t slot_count, int32_t port_no,
                  std::unique_ptr<Port> port, int32_t& count) {
    // Grown on first use and before the slot is read, so that port_no, already checked against the
    // slot count, is a valid index.
    if (slots.GetSize() < slot_count) {
        slots.SetSize(slot_count);
    }
    // The slot holds the pointer to the old port, so the deletion has to come before SetAt
    // overwrites it.
    delete static_cast<CMdlAbst*>(slots[port_no]);
    slots.SetAt(port_no, CPntManager::AsEntry(port.release()));
    // Counts the ports filed, not the slots in use: two items with the number 5 leave one port and
    // add 2.
    ++count;
}

// A "ModbusPort" item after its kind line, filed in its slot.
int32_t LoadModbusPortItem(CPntManager& manager, CUtlFFSStream& stream) {
    std::unique_ptr<CModbusPort> port = MakeOrDie<CModbusPort>();
    const int32_t code = port->LoadItem(stream);
    if (code != kLoadOk) {
        return code;
    }
    // The number is known only after LoadItem and is checked before it becomes an index: 30 and -1
    // fail with kLoadFrame, and the unique_ptr deletes the port.
    const int32_t port_no = port->GetPortNo();
    if (!IsPortSlot(port_no, kModbusPortSlots)) {
        return kLoadFrame;
    }
    FilePortSlot(manager.GetModbusPortSlots(), kModbusPortSlots, port_no, std::move(port),
                 manager.ModbusPortCount());
    return kLoadOk;
}

}  // namespace

int32_t CPntManager::LoadManagerInfo(CUtlFFSStream& stream) {
    constexpr VersionedHead kHead{"No StartBlock of Manager\n", "Manager\n",
                                  "Illegal Start Name of Manager\n", 1,
                                  "Illegal Version of ManagerInfo\n"};
    if (const int32_t code = ReadVersionedHead(stream, kHead); code != kLoadOk) {
        return code;
    }
    const int32_t periodic = ReadInt(stream);
    SetPeriodic(periodic);
    platform::WriteStdout(periodic != 0 ? "->->->->->Manager Load Periodic File\n"
                                        : "->->->->->Manager Load PowerDown File\n");
    // Read in two statements because C++ does not fix the order in which arguments are evaluated;
    // inside the call the two values could change places.
    const int32_t first = ReadInt(stream);
    const int32_t second = ReadInt(stream);
    SetManagerValues(first, second);
    SetNextAreaId(ReadInt(stream));
    // The values above are already set when this line is checked, so a wrong end line fails the
    // load but does not take them back.
    if (!ExpectOrSay(stream, ":Manager\n", "Illegal End Name of Manager\n")) {
        return kLoadFrame;
    }
    return kLoadOk;
}

int32_t CPntManager::LoadBlockPort(CUtlFFSStream& stream) {
    constexpr ListBlock kBlock{"No StartBlock of PortBlock\n", "BlockPort\n",
                               "Illegal Start Name of PortBlock\n", ":BlockPort\n",
                               "Illegal End Name of PortBlock"};
    return LoadListBlock(stream, kBlock, [&](int32_t) {
        if (!ExpectOrSay(stream, ":S\n", "No StartBlock of Port\n")) {
            // The braces give each return of the lambda the type int32_t; a plain LoadCode beside
            // the int32_t code would make the deduced return types differ.
            return int32_t{kLoadFrame};
        }
        char kind[kKindLineRoom];
        if (!ReadKindLine(stream, kind)) {
            // No line is printed here, and the code is 7, where ReadItemHead gives 4 for a kind
            // line that cannot be read.
            return int32_t{kLoadItemKind};
        }
        if (const PortKind* port_kind = FindPortKind(kind)) {
            // Checked before the port is read, so a port of another role is turned away without
            // being made.
            if (!IsRoleAllowed(port_kind->role, PointZorNo())) {
                return int32_t{kLoadRole};
            }
            CMdlAbst* port = nullptr;
            const int32_t code = port_kind->load(stream, &port);
            if (code == kLoadOk) {
                GetPortList().Add(AsEntry(port));
            }
            return code;
        }
        if (std::strcmp(kind, "ModbusPort\n") == 0) {
            return LoadModbusPortItem(*this, stream);
        }
        platform::WriteStdout("No StartBlock of Port\n");
        return int32_t{kLoadItemKind};
    });
}

int32_t CPntManager::LoadBlockBACnetDev(CUtlFFSStream& stream) {
    // The devices read before (of an earlier load) go first.
    DeleteOwned(m_BACnetDevList);
    // Drops the pointers to the deleted devices before the first read, so a load that fails at
    // once leaves an empty list behind.
    m_BACnetDevList.RemoveAll();
    constexpr ListBlock kBlock{nullptr, "BACnetDev\n", nullptr, ":BACnetDev\n", nullptr};
    const ItemLoader load_device = GetItemKinds().bacnet_device;
    return LoadListBlock(stream, kBlock, [&](int32_t) {
        int32_t code = ReadItemHead(stream, "BACnetDev\n", "No StartBlock of BACnetDev\n");
        if (code != kLoadOk) {
            return code;
        }
        CMdlAbst* device = nullptr;
        code = load_device(stream, &device);
        if (code == kLoadOk) {
            GetBACnetDevList().Add(AsEntry(device));
        }
        return code;
    });
}

int32_t CPntManager::LoadBlockSeqPort(CUtlFFSStream& stream) {
    constexpr ListBlock kBlock{nullptr, "BlockSeqPort\n", nullptr, ":BlockSeqPort\n", nullptr};
    return LoadListBlock(stream, kBlock, [&](int32_t) {
        const int32_t code = ReadItemHead(stream, "SeqPort\n", "No StartBlock of SeqPort\n");
        if (code != kLoadOk) {
            return code;
        }
        std::unique_ptr<CSeqPort> port = MakeOrDie<CSeqPort>();
        if (!port->LoadData(stream) || !IsPortSlot(port->GetPortNo(), kSeqPortSlots)) {
            return int32_t{kLoadFrame};
        }
        // Copied out before the call, since std::move(port) may empty the pointer before another
        // argument is evaluated.
        const int32_t port_no = port->GetPortNo();
        FilePortSlot(GetSeqPortSlots(), kSeqPortSlots, port_no, std::move(port), SeqPortCount());
        return int32_t{kLoadOk};
    });
}
