#include "app/history_export/dump_bytes.h"

#include <algorithm>
#include <cstdlib>

#include "platform/host_file.h"
#include "platform/memory_advice.h"

DumpByteBuffer NewDumpBytes(size_t n) {
    return DumpByteBuffer(static_cast<char*>(std::malloc(std::max<size_t>(n, 1))));
}

bool DumpPackedStore::Reserve(size_t parts, size_t room) {
    parts_.assign(parts, nullptr);
    at_.assign(parts, 0);
    own_.resize(parts);
    block_ = NewDumpBytes(room);
    if (block_ == nullptr) {
        return false;
    }
    platform::AdviseFilledWhole(block_.get(), room);
    room_ = room;
    used_ = 0;
    return true;
}

char* DumpPackedStore::Take(size_t part, size_t n) {
    const size_t at = used_.fetch_add(n, std::memory_order_relaxed);
    if (at <= room_ && n <= room_ - at) {
        at_[part] = at;
        parts_[part] = block_.get() + at;
    } else {
        own_[part] = NewDumpBytes(n);
        parts_[part] = own_[part].get();
    }
    return parts_[part];
}

void DumpPackedStore::Shrink() {
    const size_t used = std::min(used_.load(), room_);
    void* smaller = std::realloc(block_.get(), std::max<size_t>(used, 1));
    if (smaller == nullptr) {
        return;  // the larger room still holds the bytes
    }
    (void)block_.release();  // realloc took it over
    block_.reset(static_cast<char*>(smaller));
    room_ = used;
    for (size_t part = 0; part < parts_.size(); ++part) {
        if (parts_[part] != nullptr && own_[part] == nullptr) {
            parts_[part] = block_.get() + at_[part];
        }
    }
}

bool DumpWindow::Read(int fd, size_t from, size_t to) {
    fd_ = fd;
    from_ = from;
    held_ = 0;
    ended_ = false;
    error_ = platform::HostError{};
    return to <= from || ReadTo(to - 1);
}

// The least a read asks for, and the most it asks for beyond what is
// wanted.
constexpr size_t kLeastRoom = size_t{64} << 10;
constexpr size_t kMostStep = size_t{4} << 20;

bool DumpWindow::ReadTo(size_t place) {
    while (!ended_ && place >= End()) {
        const size_t wanted = place - End() + 1;
        if (wanted > room_ - held_) {
            // At least double the room, so that a long line is read in few steps.
            const size_t room = std::max({held_ + wanted, room_ * 2, kLeastRoom});
            void* larger = std::realloc(bytes_.get(), room);
            if (larger == nullptr) {
                return false;
            }
            (void)bytes_.release();  // realloc took it over
            bytes_.reset(static_cast<char*>(larger));
            room_ = room;
        }
        // What is wanted, or as much as is held up to a step (a long line
        // is read in few steps, and its reader asks for a cancel between
        // them), never the rest of a room a long line left.
        const size_t asked =
            std::min(room_ - held_, std::max({wanted, std::min(held_, kMostStep), kLeastRoom}));
        const int64_t got =
            platform::HostReadAt(fd_, static_cast<int64_t>(End()), bytes_.get() + held_, asked);
        if (got < 0) {
            error_ = platform::LastHostError();
            if (error_.reason == platform::HostReason::kNone) {
                error_ = platform::HostError{platform::HostReason::kIo, 0};
            }
            return false;
        }
        held_ += static_cast<size_t>(got);
        ended_ = static_cast<size_t>(got) < asked;
    }
    return true;
}

void DumpWindow::Trim(size_t most) {
    if (room_ > most) {
        bytes_.reset();
        room_ = 0;
        held_ = 0;
    }
}
