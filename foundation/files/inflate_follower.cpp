/*
 * Shares the output block between two threads under one mutex and one condition variable. The
 * inflater's thread publishes the block with Follow and its progress with Written; Run asks
 * NextTask for one piece, works on it outside the lock with busy_ set, then stores the result and
 * notifies. LetGo must come before a block moves and Follow after it, and Crc comes last.
 */
#include "foundation/files/inflate_follower.h"

#include <zlib.h>

#include <algorithm>

#include "platform/memory_advice.h"

namespace {

// The pages are readied this far ahead of the inflater, a piece at a time;
// the sum takes at most a piece at a time, so that a piece of new pages is
// never far behind.
constexpr size_t kAhead = size_t{4} << 20;
constexpr size_t kPiece = size_t{1} << 20;

uint32_t SumCrc(uint32_t crc, const unsigned char* bytes, size_t n) {
    return static_cast<uint32_t>(crc32_z(crc, bytes, n));
}

}  // namespace

CInflateFollower::~CInflateFollower() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        base_ = nullptr;
    }
    changed_.notify_all();
    thread_.Join();
}

void CInflateFollower::Follow(unsigned char* base, size_t room) {
    {
        std::lock_guard lock(mutex_);
        // summed_ and crc_ stay as they are: the new block must begin with the same written bytes,
        // so the sum goes on at the same offset.
        base_ = base;
        room_ = room;
        readied_ = written_;  // a moved block has no page readied
        if (!started_) {
            started_ = true;
            // Without the thread, Crc sums the bytes itself.
            (void)thread_.Start([](void* self) { static_cast<CInflateFollower*>(self)->Run(); },
                                this);
        }
    }
    changed_.notify_all();
}

void CInflateFollower::Written(size_t written) {
    {
        std::lock_guard lock(mutex_);
        written_ = written;
    }
    changed_.notify_all();
}

void CInflateFollower::LetGo() {
    std::unique_lock lock(mutex_);
    // Clearing base_ first keeps NextTask from giving out another piece; the wait then covers just
    // the one in work.
    base_ = nullptr;
    changed_.wait(lock, [this] { return !busy_; });
}

uint32_t CInflateFollower::Crc() {
    std::unique_lock lock(mutex_);
    room_ = written_;  // nothing more to ready
    if (thread_.Started()) {
        // Without a block nothing more can be summed, so waiting for summed_ alone would never
        // end.
        changed_.wait(lock, [this] { return (summed_ == written_ || base_ == nullptr) && !busy_; });
    } else if (base_ != nullptr && summed_ < written_) {
        crc_ = SumCrc(crc_, base_ + summed_, written_ - summed_);
        summed_ = written_;
    }
    base_ = nullptr;
    return crc_;
}

CInflateFollower::Task CInflateFollower::NextTask(size_t* from, size_t* to) const {
    if (base_ == nullptr) {
        return Task::kNone;
    }
    // With room for 9 MiB, 1 MiB written and 2 MiB readied, pages up to 5 MiB are wanted and the
    // piece is 2 to 3 MiB. Summing waits until no page in reach is left to ready.
    const size_t ready_end = std::min(room_, written_ + kAhead);
    const size_t ready_from = std::max(readied_, written_);
    if (ready_from < ready_end) {
        *from = ready_from;
        *to = std::min(ready_end, ready_from + kPiece);
        return Task::kReady;
    }
    if (summed_ < written_) {
        *from = summed_;
        *to = std::min(written_, summed_ + kPiece);
        return Task::kSum;
    }
    return Task::kNone;
}

void CInflateFollower::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        size_t from = 0;
        size_t to = 0;
        Task task = Task::kNone;
        changed_.wait(lock, [&] {
            task = NextTask(&from, &to);
            return stopping_ || task != Task::kNone;
        });
        if (stopping_) {
            return;
        }
        // Copied under the lock, because LetGo may clear base_ while the piece is in work.
        unsigned char* base = base_;
        const uint32_t crc = crc_;
        busy_ = true;
        lock.unlock();
        uint32_t summed = crc;
        if (task == Task::kReady) {
            platform::ReadyForWriting(base + from, to - from);
        } else {
            summed = SumCrc(crc, base + from, to - from);
        }
        lock.lock();
        busy_ = false;
        if (task == Task::kReady) {
            readied_ = std::max(readied_, to);
        } else {
            crc_ = summed;
            summed_ = to;
        }
        changed_.notify_all();
    }
}
