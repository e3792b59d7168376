#include "app/history_export/dump_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/abst_job.h"
#include "app/ordered_chunks.h"
#include "platform/host_file.h"
#include "platform/memory_advice.h"

namespace {

// The parts read side by side.
constexpr size_t kReadPart = size_t{4} << 20;
// The size a file claims is room asked for, not a promise: a larger claim (a
// sparse file, say) is read on as the bytes come.
constexpr int64_t kMostClaimed = int64_t{1} << 31;
// The least growth of the room for bytes beyond the claimed size.
constexpr size_t kLeastGrowth = size_t{1} << 20;

// Room for at least the bytes held and more; false when none can be had.
bool Grow(DumpBytes* bytes, size_t* room) {
    const size_t more = std::max(*room, kLeastGrowth);
    if (more > SIZE_MAX - *room) {
        return false;
    }
    void* larger = std::realloc(bytes->data.get(), *room + more);
    if (larger == nullptr) {
        return false;
    }
    (void)bytes->data.release();  // realloc took it over
    bytes->data.reset(static_cast<char*>(larger));
    *room += more;
    return true;
}

// Room for size bytes (at least one, so that an empty file holds a buffer
// too), or null.
DumpByteBuffer NewDumpBytes(size_t size) {
    DumpByteBuffer bytes(static_cast<char*>(std::malloc(std::max<size_t>(size, 1))));
    platform::AdviseFilledWhole(bytes.get(), size);
    return bytes;
}

}  // namespace

int32_t ReadDumpBytes(std::u16string_view host_path, DumpBytes* bytes,
                      const std::function<bool()>& cancelled, const DumpBytesArrived& arrived) {
    *bytes = DumpBytes();
    const platform::HostScopedFd file(
        platform::HostOpenInput(host_path, platform::HostInputKind::kFile, &bytes->error));
    if (file.get() < 0) {
        return kJobInvalidData;
    }
    platform::HostFileStatus status;
    const bool known = platform::HostFStat(file.get(), &status);
    const int64_t claimed = known ? std::clamp<int64_t>(status.size, 0, kMostClaimed) : 0;
    // The bytes are those of the file as it was opened: one written, cut or
    // grown while it was read counts as a read that failed.
    auto finished = [&] {
        if (known && !bytes->read_failed &&
            !platform::HostReadAsOpened(file.get(), status, static_cast<int64_t>(bytes->size))) {
            bytes->read_failed = true;
            bytes->error = platform::HostError{platform::HostReason::kChanged, 0};
        }
        return kJobDone;
    };
    size_t room = static_cast<size_t>(claimed);
    bytes->data = NewDumpBytes(room);
    if (bytes->data == nullptr) {
        return kJobOutputError;
    }

    // The claimed bytes, part by part; each part notes how many it got.
    const size_t parts = (room + kReadPart - 1) / kReadPart;
    auto part_length = [room](size_t part) { return std::min(kReadPart, room - part * kReadPart); };
    std::vector<int64_t> got(parts, 0);
    std::vector<platform::HostError> errors(parts);
    // The parts are taken in order: the bytes from the start are whole up to
    // the first part that failed or came short.
    bool whole = true;
    auto taken = [&](int32_t part) {
        const auto p = static_cast<size_t>(part);
        whole = whole && got[p] == static_cast<int64_t>(part_length(p));
        return whole ? arrived(std::string_view(bytes->data.get(), p * kReadPart + part_length(p)))
                     : kJobDone;
    };
    const int32_t code = RunJobParts(
        static_cast<int32_t>(parts),
        [&](int32_t part) {
            const auto p = static_cast<size_t>(part);
            const size_t start = p * kReadPart;
            got[p] = platform::HostReadAt(file.get(), static_cast<int64_t>(start),
                                          bytes->data.get() + start, part_length(p));
            if (got[p] < 0) {
                errors[p] = platform::LastHostError();
            }
            return kJobDone;
        },
        arrived != nullptr ? std::function<int32_t(int32_t)>(taken) : nullptr, cancelled);
    if (code != kJobDone) {
        *bytes = DumpBytes();
        return code;
    }
    // The bytes end at the first part that failed or came short (the file
    // shrank); after full parts the file may hold more.
    for (size_t part = 0; part < parts; ++part) {
        if (got[part] < 0) {
            bytes->read_failed = true;
            bytes->error = errors[part];
            return finished();
        }
        bytes->size += static_cast<size_t>(got[part]);
        if (static_cast<size_t>(got[part]) < part_length(part)) {
            return finished();
        }
    }
    while (true) {
        if (cancelled != nullptr && cancelled()) {
            *bytes = DumpBytes();
            return kJobCancelled;
        }
        if (bytes->size == room) {
            // Full: a byte more first, so that a file of just its size is
            // not copied into larger room.
            char probe = 0;
            const int64_t more =
                platform::HostReadAt(file.get(), static_cast<int64_t>(bytes->size), &probe, 1);
            if (more < 0) {
                bytes->read_failed = true;
                bytes->error = platform::LastHostError();
                return finished();
            }
            if (more == 0) {
                return finished();
            }
            if (!Grow(bytes, &room)) {
                *bytes = DumpBytes();
                return kJobOutputError;
            }
        }
        const size_t wanted = room - bytes->size;
        const int64_t read = platform::HostReadAt(file.get(), static_cast<int64_t>(bytes->size),
                                                  bytes->data.get() + bytes->size, wanted);
        if (read < 0) {
            bytes->read_failed = true;
            bytes->error = platform::LastHostError();
            return finished();
        }
        bytes->size += static_cast<size_t>(read);
        if (static_cast<size_t>(read) < wanted) {
            return finished();
        }
    }
}

void ShrinkDumpBytes(DumpBytes* bytes, size_t size) {
    if (bytes->data == nullptr || size >= bytes->size) {
        return;
    }
    bytes->size = size;
    // A failed shrink leaves the larger room, which still holds the bytes.
    if (void* smaller = std::realloc(bytes->data.get(), std::max<size_t>(size, 1))) {
        (void)bytes->data.release();
        bytes->data.reset(static_cast<char*>(smaller));
    }
}
