/*
 * Checks a sequencer point's address against the window of its kind and posts a 12-byte message to
 * the task of its port. A registration looks up the window by kind, then goes through the same
 * posting routine that takes a caller's window. Both reach the tasks through one replaceable table
 * pointer, which starts at a table without tasks.
 */
#include "points/io/seq/seq_tasks.h"

#include <iterator>

#include "foundation/framework/semaphore.h"
#include "points/core/requests/message_bytes.h"
#include "points/io/seq/seq_abst.h"

namespace {

class CEmptySeqTaskTable : public CSeqTaskTable {
public:
    bool HasTask(int32_t /*port_no*/) override { return false; }
    void Post(int32_t /*port_no*/, const void* /*data*/, int32_t /*size*/) override {}
};

CEmptySeqTaskTable g_empty_table;
// Never null, so SeqTasks can dereference it unchecked.
CSeqTaskTable* g_table = &g_empty_table;

// By sequencer kind code.
constexpr SeqWindow kRegistrationWindows[] = {
    {256, 256, kSeqRegisterAi},
    {512, 256, kSeqRegisterAo},
    {768, 512, kSeqRegisterDigital},
    {768, 512, kSeqRegisterDigital},
};

bool IsSeqPort(int32_t port_no) {
    return port_no >= 0 && port_no < kSeqTaskPorts;
}

}  // namespace

void SetSeqTaskTable(CSeqTaskTable* table) {
    // The table is borrowed, not owned: it must stay alive until another call replaces it.
    g_table = table != nullptr ? table : &g_empty_table;
}

CSeqTaskTable& SeqTasks() {
    return *g_table;
}

const SeqWindow* SeqRegistrationWindow(int32_t seq_kind) {
    if (seq_kind < 0 || seq_kind >= static_cast<int32_t>(std::size(kRegistrationWindows))) {
        return nullptr;
    }
    return &kRegistrationWindows[seq_kind];
}

bool PostSeqMessage(int32_t port_no, const SeqWindow& window, int32_t address, int32_t value) {
    if (!IsSeqPort(port_no) || !SeqTasks().HasTask(port_no)) {
        return false;
    }
    // Wider: an address read from the file may lie anywhere in 32 bits.
    const int64_t offset = int64_t{address} - window.low;
    // Both ends pass: address 512 is offset 256 for an analog input and offset 0 for an analog
    // output, so the code must travel with the offset.
    if (offset < 0 || offset > window.span) {
        return false;
    }
    uint8_t message[kSeqMessageSize];
    PutMessageInt(message, window.code);
    PutMessageInt(message + 4, static_cast<int32_t>(offset));
    PutMessageInt(message + 8, value);
    SeqTasks().Post(port_no, message, kSeqMessageSize);
    return true;
}

bool RequestSeqRegistration(int32_t address, CPntSeqAbst& point, int32_t port_no) {
    CUtlSemaphore guard(&point);
    const SeqWindow* window = SeqRegistrationWindow(point.GetSeqKind());
    return window != nullptr && PostSeqMessage(port_no, *window, address, point.GetId());
}
