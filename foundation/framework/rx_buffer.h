// The receive buffer of a task that takes data from a driver: received
// records (a 12-byte header, then the payload padded to whole words)
// collect in it under its lock, at most 4,194,304 bytes; the first record
// into an empty buffer wakes the task with one message, so one wake-up
// covers a burst of appends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/containers/var_buf.h"
#include "foundation/framework/abst_object.h"

class CFrmAbstTask;

class CFrmRxBuffer : public CFrmAbstObject {
public:
    static constexpr size_t kLimit = 0x400000;
    static constexpr size_t kHeaderSize = 12;
    // The message that tells the task its buffer overflowed and was emptied.
    static constexpr int32_t kOverflowNotice = 7;

    CFrmRxBuffer() : m_Buf(kStep) {}

    // Moves what was received into out (replacing its content) and empties
    // the buffer; the next record wakes the task again.
    void Take(CUtlVarBuf* out);
    size_t GetLength();

private:
    friend int32_t PostTaskRxData(CFrmAbstTask*, const uint8_t*, const void*);
    static constexpr size_t kStep = 4096;

    CUtlVarBuf m_Buf;
};

// Results of PostTaskRxData.
inline constexpr int32_t kRxAppended = 0;
inline constexpr int32_t kRxNoBuffer = -1;  // no task, or a task without a receive buffer
inline constexpr int32_t kRxOverflow = 1;   // emptied and reported instead

// Appends the header and the payload (its length its first 32-bit word,
// rounded up to a multiple of 4; none with a null payload) to the task's
// receive buffer.  When the buffer would pass its limit, the task is told
// (message 7), the buffer is emptied and the error-report task gets an
// event "overflow rx<size>KB" (fatalError when there is no such task).
int32_t PostTaskRxData(CFrmAbstTask* task, const uint8_t* header, const void* payload);
