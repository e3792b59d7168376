/*
 * Reads the settings of one port from a text stream and hands them out as copies, with the
 * object's lock held during each access. Both loaders go through the item version, the nested
 * section and the end line in that order, since the stream can only be read forward. They differ
 * in how they report a failure: CSeqPort answers false, CModbusPort the code 4.
 */
#include "points/core/seq_port/seq_port.h"

#include <new>

#include "foundation/framework/semaphore.h"
#include "platform/stdout.h"
#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/holder_sections.h"

namespace {

constexpr char kModbusPortEnd[] = ":ModbusPort\n";

}  // namespace

void CSeqPort::OnChange() {}

bool CSeqPort::LoadData(CUtlFFSStream& stream) {
    CUtlSemaphore guard(this);
    if (ReadInt(stream) != 0) {
        platform::WriteStdout("Illegal Data Version of SeqPort\n");
        return false;
    }
    // The fields go into a local record first, so a failure before the assignment below leaves the
    // port with its former values.
    SeqPortRec_t record;
    // The nested head and its version: a head that differs takes the fatal
    // path, another version fails quietly.
    if (ReadSectionHead(stream, kSeqPortBlockName) == 0) {
        return false;
    }
    if (ReadSeqPortFields(record, stream) == 0) {
        return false;
    }
    // Stored before the end line is checked: a false result from that check comes with the new
    // values already in place.
    m_Rec = record;
    // ExpectLine only reports the difference, so a wrong line here gives a message and false,
    // without the section handler being called.
    if (ExpectLine(stream, kSeqPortBlockName.end_line) == 0) {
        platform::WriteStdout("Illegal End Name of SeqPort\n");
        return false;
    }
    return true;
}

SeqPortRec_t CSeqPort::GetRecord() {
    CUtlSemaphore guard(this);
    return m_Rec;
}

int32_t CSeqPort::GetPortNo() {
    CUtlSemaphore guard(this);
    return m_Rec.port_no;
}

int32_t CSeqPort::GetExtra() {
    CUtlSemaphore guard(this);
    return m_nExtra;
}

void CModbusPort::OnChange() {}

int32_t CModbusPort::LoadItem(CUtlFFSStream& stream) {
    constexpr int32_t kFailed = 4;
    CUtlSemaphore guard(this);
    if (ReadInt(stream) != 0) {
        platform::WriteStdout("Illegal Data Version of ModbusPort\n");
        return kFailed;
    }
    // As in CSeqPort, a nested section that fails to load does not touch m_Rec.
    ModbusPortRec_t record;
    if (LoadModbusPortBlock(stream, record) == 0) {
        return kFailed;
    }
    m_Rec = record;
    if (ExpectLine(stream, kModbusPortEnd) == 0) {
        platform::WriteStdout("Illegal End Name of ModbusPort\n");
        return kFailed;
    }
    return 0;
}

ModbusPortRec_t CModbusPort::GetRecord() {
    CUtlSemaphore guard(this);
    return m_Rec;
}

void CModbusPort::SetRecord(const ModbusPortRec_t& record) {
    CUtlSemaphore guard(this);
    m_Rec = record;
}

int32_t CModbusPort::GetPortNo() {
    CUtlSemaphore guard(this);
    return m_Rec.port_no;
}

int32_t CModbusPort::GetExtra() {
    CUtlSemaphore guard(this);
    return m_nExtra;
}

// Returns null when memory runs out instead of throwing, so the result needs a check. No pointer
// to the new port is kept here.
CMdlAbst* CModbusPort::MakeDefault(int32_t first, int32_t port_no, int32_t third) {
    return new (std::nothrow) CModbusPort(ModbusPortRec_t{first, port_no, third});
}
