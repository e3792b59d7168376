// A helper thread that follows the inflater through its output block: it
// readies the pages just ahead of the inflater for writing (so that the
// inflater meets no page fault) and sums the CRC-32 of the bytes already
// written (so that the sum is ready when the inflater ends).  It only reads
// the bytes the inflater has handed over, and touches no byte while the
// block is being moved.  Without a thread the inflater's own thread sums the
// bytes at the end, with the same result.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/thread.h"

class CInflateFollower {
public:
    CInflateFollower() = default;
    ~CInflateFollower();  // stops and waits for the thread
    CInflateFollower(const CInflateFollower&) = delete;
    CInflateFollower& operator=(const CInflateFollower&) = delete;

    // Follows the block of `room` bytes at base into which the inflater
    // writes from its start.  A block given again (after it moved or grew)
    // replaces the one before.
    void Follow(unsigned char* base, size_t room);
    // The first `written` bytes of the block hold the inflater's output.
    void Written(size_t written);
    // Waits until the thread has let go of the block, which may then be moved
    // or freed; Follow gives the thread the block again.
    void LetGo();
    // Waits for the sum of the written bytes of the block followed, then
    // lets go of it: the CRC-32 of all of them.
    uint32_t Crc();

private:
    enum class Task { kNone, kReady, kSum };

    void Run();
    // The next task under the lock and its byte range [*from, *to).
    Task NextTask(size_t* from, size_t* to) const;

    platform::Thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    unsigned char* base_ = nullptr;  // null while the thread must let go
    size_t room_ = 0;
    size_t written_ = 0;
    size_t readied_ = 0;
    size_t summed_ = 0;
    uint32_t crc_ = 0;
    bool busy_ = false;  // the thread works on the block outside the lock
    bool stopping_ = false;
    bool started_ = false;
};
