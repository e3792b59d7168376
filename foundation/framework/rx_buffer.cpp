/*
 * Gathers received records for a task: PostTaskRxData appends them and wakes the task, and Take
 * drains them. Both hold the buffer's lock.
 */
#include "foundation/framework/rx_buffer.h"

#include <cstdio>
#include <cstring>

#include "foundation/framework/abst_task.h"
#include "foundation/framework/semaphore.h"
#include "foundation/framework/task_registry.h"

void CFrmRxBuffer::Take(CUtlVarBuf* out) {
    CUtlSemaphore guard(this);
    out->Reset();
    out->Append(m_Buf.GetData(), m_Buf.GetLength());
    m_Buf.Reset();
}

size_t CFrmRxBuffer::GetLength() {
    CUtlSemaphore guard(this);
    return m_Buf.GetLength();
}

int32_t PostTaskRxData(CFrmAbstTask* task, const uint8_t* header, const void* payload) {
    CFrmRxBuffer* rx = task == nullptr ? nullptr : task->GetRxBuffer();
    if (rx == nullptr || header == nullptr) {
        return kRxNoBuffer;
    }
    uint32_t length = 0;
    if (payload != nullptr) {
        std::memcpy(&length, payload, sizeof length);
    }
    // Computed in 64 bits so that a huge length cannot wrap to a small one: 5 gives 8, and
    // 0xffffffff gives 4,294,967,296.
    const uint64_t rounded = (uint64_t{length} + 3) / 4 * 4;
    CUtlSemaphore guard(rx);
    const uint64_t would_be = rx->m_Buf.GetLength() + CFrmRxBuffer::kHeaderSize + rounded;
    // Tested before the payload is copied, so an oversized length word causes no read beyond that
    // word.
    if (would_be > CFrmRxBuffer::kLimit) {
        const int32_t notice = CFrmRxBuffer::kOverflowNotice;
        CFrmAbstTask::postMsg(task, sizeof notice, &notice, kFrmMsgUser);
        rx->m_Buf.Reset();
        char text[64];
        std::snprintf(text, sizeof text, "overflow rx%dKB", static_cast<int>(would_be / 1024));
        FrmPostErrorEvent(FrmGetErrorReportTask(), text);
        return kRxOverflow;
    }
    // Must be read before the appends, which make the length non-zero.
    const bool was_empty = rx->m_Buf.GetLength() == 0;
    rx->m_Buf.Append(header, CFrmRxBuffer::kHeaderSize);
    if (length > 0) {
        rx->m_Buf.Append(payload, length);
        static const uint8_t kZeros[4] = {};
        // Zero to three bytes: a length of 5 takes three.
        rx->m_Buf.Append(kZeros, static_cast<size_t>(rounded - length));
    }
    if (was_empty) {
        int32_t first_word;
        std::memcpy(&first_word, header, sizeof first_word);
        CFrmAbstTask::postMsg(task, sizeof first_word, &first_word, kFrmMsgUser);
    }
    return kRxAppended;
}
