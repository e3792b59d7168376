// One queued task message: a payload of up to 128 bytes is held inline, a
// longer one in a heap copy of its own; a payload of length 0 is a single
// NUL in the inline area.  Messages come from the framework's message pool.
#pragma once

#include <cstdint>

class CFrmAbstTask;

// What a message carries, by its kind.
enum FrmTaskMsgKind : int32_t {
    kFrmMsgUser = 0,
    kFrmMsgChangeDate = 1,
    kFrmMsgPowerWatch = 2,
    kFrmMsgChangeDST = 3,
    kFrmMsgBiDir = 4,
};

struct FrmTaskMsg_t {
    static constexpr uint32_t kInlineSize = 128;

    uint8_t inline_data[kInlineSize];
    uint8_t* data;  // inline_data, or the heap copy
    uint32_t length;
    CFrmAbstTask* sender;  // the posting thread's task, or null
    int32_t kind;
    FrmTaskMsg_t* next;

    // A message from the pool holding a copy of the payload; null when the
    // pool or the heap copy cannot be had.
    static FrmTaskMsg_t* Create(const void* payload, uint32_t length, CFrmAbstTask* sender,
                                int32_t kind);
    // Frees the heap copy and gives the message back to the pool.
    static void Destroy(FrmTaskMsg_t* msg);

    bool IsInline() const { return data == inline_data; }
};
