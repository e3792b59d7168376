/*
 * Links messages through their own next field, so queueing allocates nothing. The queue owns a
 * message from a successful Append until TakeHead returns it.
 */
#include "foundation/framework/msg_queue.h"

#include "foundation/framework/semaphore.h"

CFrmMsgQueue::~CFrmMsgQueue() {
    while (FrmTaskMsg_t* msg = TakeHead()) {
        FrmTaskMsg_t::Destroy(msg);
    }
}

bool CFrmMsgQueue::Append(FrmTaskMsg_t* msg) {
    CUtlSemaphore guard(this);
    // Not a test for equality: SetLimit may go below the current count, and appends then fail
    // until enough messages are taken.
    if (m_nCount >= m_nLimit) {
        return false;
    }
    msg->next = nullptr;
    if (m_pTail == nullptr) {
        m_pHead = msg;
    } else {
        m_pTail->next = msg;
    }
    m_pTail = msg;
    ++m_nCount;
    return true;
}

FrmTaskMsg_t* CFrmMsgQueue::TakeHead() {
    CUtlSemaphore guard(this);
    FrmTaskMsg_t* msg = m_pHead;
    if (msg != nullptr) {
        m_pHead = msg->next;
        // Without this, the next Append would link onto a message already handed out.
        if (m_pHead == nullptr) {
            m_pTail = nullptr;
        }
        msg->next = nullptr;
        --m_nCount;
    }
    return msg;
}

bool CFrmMsgQueue::IsFull() {
    CUtlSemaphore guard(this);
    return m_nCount >= m_nLimit;
}

bool CFrmMsgQueue::IsEmpty() {
    CUtlSemaphore guard(this);
    return m_nCount == 0;
}

uint32_t CFrmMsgQueue::GetCount() {
    CUtlSemaphore guard(this);
    return m_nCount;
}

uint32_t CFrmMsgQueue::GetLimit() {
    CUtlSemaphore guard(this);
    return m_nLimit;
}

void CFrmMsgQueue::SetLimit(uint32_t limit) {
    CUtlSemaphore guard(this);
    m_nLimit = limit;
}
