// A task's message queue: messages appended at the tail and taken from the
// head, at most its limit of them at once (1,024 unless the task's
// parameters say otherwise).  The object's lock guards it; any thread may
// append, the task's own thread takes.
#pragma once

#include <cstdint>

#include "foundation/framework/abst_object.h"
#include "foundation/framework/task_msg.h"

class CFrmMsgQueue : public CFrmAbstObject {
public:
    static constexpr uint32_t kDefaultLimit = 1024;

    CFrmMsgQueue() = default;
    ~CFrmMsgQueue() override;  // frees the messages still queued
    CFrmMsgQueue(const CFrmMsgQueue&) = delete;
    CFrmMsgQueue& operator=(const CFrmMsgQueue&) = delete;

    // Appends the message unless the queue already holds its limit; false
    // (the message stays the caller's) when it is full.
    bool Append(FrmTaskMsg_t* msg);
    // Takes the head message, or null when the queue is empty.
    FrmTaskMsg_t* TakeHead();

    bool IsFull();
    bool IsEmpty();
    uint32_t GetCount();
    uint32_t GetLimit();
    void SetLimit(uint32_t limit);

private:
    FrmTaskMsg_t* m_pHead = nullptr;
    FrmTaskMsg_t* m_pTail = nullptr;
    uint32_t m_nCount = 0;
    uint32_t m_nLimit = kDefaultLimit;
};
