// The sequencer port tasks and the messages that the sequencer points hand
// them.  The tasks are held in a table of their own (apart from the task
// channels of the point model core), one per sequencer port 0..19, which
// the task framework would fill as it starts a port's task.  This system
// starts none: the program's table is empty, so every registration and
// write request is skipped without a message.  Tests install a table that
// keeps what is posted.
//
// Each message is 12 bytes, three little-endian 32-bit fields: a code, the
// offset of the register in its window, and the point's identifier (a
// registration) or the value (a write).
#pragma once

#include <cstdint>

class CPntSeqAbst;

inline constexpr int32_t kSeqTaskPorts = 20;
inline constexpr int32_t kSeqMessageSize = 12;

// Message codes.
inline constexpr int32_t kSeqRegisterAi = 0;
inline constexpr int32_t kSeqRegisterAo = 1;
inline constexpr int32_t kSeqRegisterDigital = 2;
inline constexpr int32_t kSeqWriteAnalog = 3;
inline constexpr int32_t kSeqWriteDigital = 4;

class CSeqTaskTable {
public:
    virtual ~CSeqTaskTable() = default;
    // Whether the port (0..19) has a task.
    virtual bool HasTask(int32_t port_no) = 0;
    // Hands the message to the port's task, which copies it.
    virtual void Post(int32_t port_no, const void* data, int32_t size) = 0;
};

// Null puts the program's empty table back.
void SetSeqTaskTable(CSeqTaskTable* table);
CSeqTaskTable& SeqTasks();

// An address window of a message code: low .. low + span, both ends
// included; the offset is the address minus low.
struct SeqWindow {
    int32_t low;
    int32_t span;
    int32_t code;
};

// The registration window of a sequencer kind code (0 analog input, 1
// analog output, 2 digital input, 3 digital output); null for another.
const SeqWindow* SeqRegistrationWindow(int32_t seq_kind);
inline constexpr SeqWindow kSeqAoWriteWindow{512, 256, kSeqWriteAnalog};
inline constexpr SeqWindow kSeqDioWriteWindow{768, 512, kSeqWriteDigital};

// Posts {window code, address - low, value} to the port's task; nothing
// when the port is not 0..19, has no task, or the address lies outside the
// window.  True when posted.
bool PostSeqMessage(int32_t port_no, const SeqWindow& window, int32_t address, int32_t value);

// The registration of the point at the address with the port's task, by the
// point's sequencer kind; the message carries the point's identifier.
bool RequestSeqRegistration(int32_t address, CPntSeqAbst& point, int32_t port_no);
