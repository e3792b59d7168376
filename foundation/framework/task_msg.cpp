/*
 * Builds a message in a pool item and takes it apart again; what Create returns must end in
 * Destroy, which gives the heap copy to delete[] and the item to the pool.
 */
#include "foundation/framework/task_msg.h"

#include <cstring>
#include <new>

#include "foundation/framework/memory_pool.h"

FrmTaskMsg_t* FrmTaskMsg_t::Create(const void* payload, uint32_t length, CFrmAbstTask* sender,
                                   int32_t kind) {
    void* item = FrmMsgPool().Alloc();
    if (item == nullptr) {
        return nullptr;
    }
    FrmTaskMsg_t* msg = new (item) FrmTaskMsg_t{};
    // A payload of 128 bytes still fits inline; one of 129 goes to the heap.
    if (length > kInlineSize) {
        msg->data = new (std::nothrow) uint8_t[length];
        if (msg->data == nullptr) {
            FrmMsgPool().Free(item);
            return nullptr;
        }
    } else {
        msg->data = msg->inline_data;
    }
    if (length > 0) {
        std::memcpy(msg->data, payload, length);
    }
    msg->length = length;
    msg->sender = sender;
    msg->kind = kind;
    msg->next = nullptr;
    return msg;
}

void FrmTaskMsg_t::Destroy(FrmTaskMsg_t* msg) {
    if (msg == nullptr) {
        return;
    }
    // Comes before the destructor and Free, because the test and the pointer both live in the item
    // itself.
    if (!msg->IsInline()) {
        delete[] msg->data;
    }
    msg->~FrmTaskMsg_t();
    FrmMsgPool().Free(msg);
}
