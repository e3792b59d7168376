// The blocks of ManagerData.mpd around the points: the manager record, the
// network and Modbus ports, the BACnet devices and the sequencer ports.
#include <cstring>
#include <memory>
#include <new>

#include "foundation/framework/error_report.h"
#include "platform/stdout.h"
#include "points/core/loader/loader_lines.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "points/core/seq_port/seq_port.h"
#include "points/core/textblock/block_lines.h"
#include "points/io/bacnet_dev/bacnet_dev.h"
#include "points/network/port/xr_port.h"
#include "points/network/port/xr_port_item.h"

namespace {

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
    if (slots.GetSize() < slot_count) {
        slots.SetSize(slot_count);
    }
    delete static_cast<CMdlAbst*>(slots[port_no]);
    slots.SetAt(port_no, CPntManager::AsEntry(port.release()));
    ++count;
}

// A "ModbusPort" item after its kind line, filed in its slot.
int32_t LoadModbusPortItem(CPntManager& manager, CUtlFFSStream& stream) {
    std::unique_ptr<CModbusPort> port = MakeOrDie<CModbusPort>();
    const int32_t code = port->LoadItem(stream);
    if (code != kLoadOk) {
        return code;
    }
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
    if (!ExpectOrSay(stream, ":S\n", "No StartBlock of Manager\n")) {
        return kLoadFrame;
    }
    if (!ExpectOrSay(stream, "Manager\n", "Illegal Start Name of Manager\n")) {
        return kLoadFrame;
    }
    if (ReadInt(stream) != 1) {
        platform::WriteStdout("Illegal Version of ManagerInfo\n");
        return kLoadVersion;
    }
    const int32_t periodic = ReadInt(stream);
    SetPeriodic(periodic);
    platform::WriteStdout(periodic != 0 ? "->->->->->Manager Load Periodic File\n"
                                        : "->->->->->Manager Load PowerDown File\n");
    const int32_t first = ReadInt(stream);
    const int32_t second = ReadInt(stream);
    SetManagerValues(first, second);
    SetNextAreaId(ReadInt(stream));
    if (!ExpectOrSay(stream, ":Manager\n", "Illegal End Name of Manager\n")) {
        return kLoadFrame;
    }
    return kLoadOk;
}

int32_t CPntManager::LoadBlockPort(CUtlFFSStream& stream) {
    if (!ExpectOrSay(stream, ":S\n", "No StartBlock of PortBlock\n") ||
        !ExpectOrSay(stream, "BlockPort\n", "Illegal Start Name of PortBlock\n")) {
        return kLoadFrame;
    }
    const int32_t count = ReadInt(stream);
    for (int32_t i = 0; i < count; ++i) {
        if (!ExpectOrSay(stream, ":S\n", "No StartBlock of Port\n")) {
            return kLoadFrame;
        }
        char kind[kKindLineRoom];
        if (!ReadKindLine(stream, kind)) {
            return kLoadItemKind;
        }
        int32_t code = kLoadOk;
        if (const XrPortForm* form = FindXrPortForm(kind)) {
            if (form->main_unit != IsMainUnit()) {
                return kLoadRole;
            }
            CXrPort* port = nullptr;
            code = LoadXrPortItem(stream, *form, &port);
            if (code == kLoadOk) {
                GetPortList().Add(AsEntry(port));
            }
        } else if (std::strcmp(kind, "ModbusPort\n") == 0) {
            code = LoadModbusPortItem(*this, stream);
        } else {
            platform::WriteStdout("No StartBlock of Port\n");
            code = kLoadItemKind;
        }
        if (code != kLoadOk) {
            return code;
        }
    }
    if (!ExpectOrSay(stream, ":BlockPort\n", "Illegal End Name of PortBlock")) {
        return kLoadFrame;
    }
    return kLoadOk;
}

int32_t CPntManager::LoadBlockBACnetDev(CUtlFFSStream& stream) {
    if (!ExpectOrSay(stream, ":S\n", nullptr) || !ExpectOrSay(stream, "BACnetDev\n", nullptr)) {
        return kLoadFrame;
    }
    const int32_t count = ReadInt(stream);
    for (int32_t i = 0; i < count; ++i) {
        char kind[kKindLineRoom];
        if (!ExpectOrSay(stream, ":S\n", nullptr) || !ReadKindLine(stream, kind)) {
            return kLoadFrame;
        }
        if (std::strcmp(kind, "BACnetDev\n") != 0) {
            platform::WriteStdout("No StartBlock of BACnetDev\n");
            return kLoadItemKind;
        }
        std::unique_ptr<CMdlBACnetDev> device = MakeOrDie<CMdlBACnetDev>();
        const int32_t code = device->LoadItem(stream);
        if (code != kLoadOk) {
            return code;
        }
        GetBACnetDevList().Add(AsEntry(device.release()));
    }
    if (!ExpectOrSay(stream, ":BACnetDev\n", nullptr)) {
        return kLoadFrame;
    }
    return kLoadOk;
}

int32_t CPntManager::LoadBlockSeqPort(CUtlFFSStream& stream) {
    if (!ExpectOrSay(stream, ":S\n", nullptr) || !ExpectOrSay(stream, "BlockSeqPort\n", nullptr)) {
        return kLoadFrame;
    }
    const int32_t count = ReadInt(stream);
    for (int32_t i = 0; i < count; ++i) {
        char kind[kKindLineRoom];
        if (!ExpectOrSay(stream, ":S\n", nullptr) || !ReadKindLine(stream, kind)) {
            return kLoadFrame;
        }
        if (std::strcmp(kind, "SeqPort\n") != 0) {
            platform::WriteStdout("No StartBlock of SeqPort\n");
            return kLoadItemKind;
        }
        std::unique_ptr<CSeqPort> port = MakeOrDie<CSeqPort>();
        if (!port->LoadData(stream)) {
            return kLoadFrame;
        }
        const int32_t port_no = port->GetPortNo();
        if (!IsPortSlot(port_no, kSeqPortSlots)) {
            return kLoadFrame;
        }
        FilePortSlot(GetSeqPortSlots(), kSeqPortSlots, port_no, std::move(port), SeqPortCount());
    }
    if (!ExpectOrSay(stream, ":BlockSeqPort\n", nullptr)) {
        return kLoadFrame;
    }
    return kLoadOk;
}
