#include "foundation/files/utl_ffs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/error_report.h"
#include "foundation/base/raw_memory.h"
#include "foundation/containers/var_buf.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/files/gzip_format.h"
#include "foundation/files/utl_compress.h"
#include "foundation/files/utl_uncompress.h"
#include "foundation/framework/semaphore.h"
#include "platform/atomic_file.h"
#include "platform/host_file.h"
#include "platform/memory_advice.h"

namespace {

constexpr int64_t kGrowStep = 4096;
constexpr int64_t kMemberStep = 4096;
// The inflate buffer is sized up front from the length that the gzip trailer
// claims, within what deflate can reach from the input (about 1:1032) and
// never beyond this much at once.  Pages of the block not yet filled cost
// nothing; a block made whole at once keeps its large pages, where one
// grown later is moved and loses them.
constexpr int64_t kLargestFirstStep = int64_t{256} << 20;
constexpr int64_t kDeflateRatio = 1032;

// A file read whole of this size or more gives back what has been read
// every few megabytes (its large pages, for the memory made meanwhile).
constexpr int32_t kGiveBackFrom = int32_t{8} << 20;
constexpr int32_t kGiveBackStep = int32_t{4} << 20;

constexpr unsigned kOwnerReadWrite = 0600;  // as the file layer creates files

constexpr char kCompressedEnding[] = ".gz";
constexpr char kBackupEnding[] = ".ORG";

// Frees a block of Allocate.
struct FreeBlock {
    void operator()(unsigned char* block) const { std::free(block); }
};

// A block of n bytes, or null for none; no memory takes the failure path of
// the raw blocks.
unsigned char* Allocate(size_t n) {
    if (n == 0) {
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(AllocateRawBlock(n));
    if (block == nullptr) {
        RawMemoryRanOut();
        fatalError();
    }
    return block;
}

std::u16string_view View(const CBasicStr<char16_t>& text) {
    return std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
}

size_t InflateStepFor(const unsigned char* member, int64_t length) {
    int64_t step = kMemberStep;
    if (length >= static_cast<int64_t>(gzip_format::kTrailerSize)) {
        const int64_t claimed = GetLE32(member + length - 4);
        step = std::min({claimed + 1, length * kDeflateRatio + 1, kLargestFirstStep});
    }
    return static_cast<size_t>(std::max(step, kMemberStep));
}

}  // namespace

CUtlFFS::CUtlFFS(bool compressed) : compressed_(compressed) {}

CUtlFFS::~CUtlFFS() {
    (void)Close();  // a destructor has no one to tell
    CleanUp();
}

int32_t CUtlFFS::Open(const char* path, int32_t flags) {
    if (IsOpen()) {
        return kFfsErrState;  // the open file is kept
    }
    if (path == nullptr) {
        return kFfsErrInvalid;
    }
    const size_t given = std::strlen(path);
    const size_t ending = compressed_ ? sizeof kCompressedEnding - 1 : 0;
    if (given + ending + sizeof kBackupEnding - 1 > static_cast<size_t>(kNameCapacity)) {
        return kFfsErrInvalid;
    }
    std::memcpy(name_, path, given);
    std::memcpy(name_ + given, kCompressedEnding, ending);
    name_[given + ending] = '\0';
    const int32_t mode = flags & 0xF;
    if (mode < 1 || mode > 3) {
        CleanUp();
        return kFfsErrState;
    }
    if (flags & kFfsStartEmpty) {
        start_empty_ = true;
    } else if (const int32_t rc = Load(); rc != 0) {
        CleanUp();
        return rc;
    }
    position_ = 0;
    size_ = capacity_;
    mode_ = mode;
    give_back_at_ = mode == kFfsRead && size_ >= kGiveBackFrom ? kGiveBackStep : INT32_MAX;
    return 0;
}

// Reads the host file of the stored name whole into the buffer.
int32_t CUtlFFS::Load() {
    gzip_fault_ = gzip_format::GzipFault::kNone;
    gzip_inside_ = false;
    const int32_t fd = FfsOpen(kFfsRead, name_);
    if (fd < 0) {
        return fd;
    }
    platform::HostFileStatus status;
    if (!platform::HostFStat(fd, &status) || status.size > INT32_MAX) {
        (void)FfsClose(fd);  // a file only read: its close loses nothing
        return kFfsErrState;
    }
    const int64_t length = status.size;
    if (compressed_ && length <= 0) {
        (void)FfsClose(fd);  // a file only read: its close loses nothing
        return 0;            // an empty compressed file is an empty file
    }
    std::unique_ptr<unsigned char, FreeBlock> raw;
    try {
        raw.reset(Allocate(static_cast<size_t>(length)));
    } catch (...) {
        (void)FfsClose(fd);  // memory handed over: the file is not held
        throw;
    }
    const int64_t got =
        length == 0 ? 0 : platform::HostRead(fd, raw.get(), static_cast<size_t>(length));
    // The file as it was opened, or not at all: one cut, grown or written
    // while it was read fails as a short read does.
    const bool whole = platform::HostReadAsOpened(fd, status, got);
    (void)FfsClose(fd);  // a file only read: its close loses nothing
    if (!whole) {
        return kFfsErrState;
    }
    if (!compressed_) {
        buffer_ = raw.release();
        capacity_ = static_cast<int32_t>(length);
        return 0;
    }
    CUtlVarBuf inflated(InflateStepFor(raw.get(), length));
    CUtlUnCompress reader;
    const int32_t rc = reader.Uncompress(raw.get(), static_cast<int32_t>(length), &inflated);
    raw.reset();
    if (rc != 0) {
        gzip_fault_ = reader.Fault();
        return kFfsErrState;
    }
    if (inflated.GetLength() > INT32_MAX) {
        return kFfsErrState;  // content counts in 32 bits
    }
    // The inflated block becomes the file's content as it is.
    capacity_ = static_cast<int32_t>(inflated.GetLength());
    buffer_ = inflated.Release();
    gzip_inside_ = capacity_ >= 2 && buffer_[0] == gzip_format::kHeader[0] &&
                   buffer_[1] == gzip_format::kHeader[1];
    return 0;
}

// 0 when the open mode allows the transfer of n bytes at the pointer, else
// its result code.
int32_t CUtlFFS::CheckTransfer(int32_t refused_mode, int32_t n, const void* pointer) const {
    if (mode_ == refused_mode) {
        return kFfsErrAccess;
    }
    if (!IsOpen()) {
        return kFfsErrState;
    }
    if (n < 0 || (n > 0 && pointer == nullptr)) {
        return kFfsErrInvalid;
    }
    return 0;
}

int32_t CUtlFFS::Read(int32_t n, void* destination) {
    if (const int32_t rc = CheckTransfer(kFfsWrite, n, destination); rc != 0) {
        return rc;
    }
    const int32_t count = std::min(n, size_ - position_);
    if (count > 0) {
        std::memcpy(destination, buffer_ + position_, static_cast<size_t>(count));
        Skip(count);
    }
    return count;
}

int32_t CUtlFFS::PeekReadable(const unsigned char** data) const {
    if (mode_ != 1 && mode_ != 3) {
        *data = nullptr;
        return 0;
    }
    *data = buffer_ + position_;
    return size_ - position_;
}

int32_t CUtlFFS::Write(int32_t n, const void* source) {
    if (const int32_t rc = CheckTransfer(kFfsRead, n, source); rc != 0) {
        return rc;
    }
    if (static_cast<int64_t>(capacity_) - position_ < n) {
        const int64_t grown = kGrowStep * ((int64_t{n} + size_) / kGrowStep + 1);
        if (grown > INT32_MAX) {
            return kFfsErrInvalid;  // content counts in 32 bits
        }
        void* block = ResizeRawBlock(buffer_, static_cast<size_t>(grown));
        if (block == nullptr) {
            RawMemoryRanOut();  // the file stays as it was
            fatalError();
        }
        buffer_ = static_cast<unsigned char*>(block);
        capacity_ = static_cast<int32_t>(grown);
    }
    if (n > 0) {
        std::memcpy(buffer_ + position_, source, static_cast<size_t>(n));
    }
    position_ += n;
    size_ = std::max(size_, position_);
    modified_ = true;
    return n;
}

int32_t CUtlFFS::Truncate() {
    if (mode_ == 1) {
        return kFfsErrInvalid;
    }
    std::free(buffer_);
    buffer_ = nullptr;
    capacity_ = size_ = position_ = 0;
    truncated_ = true;
    modified_ = true;
    return 0;
}

int32_t CUtlFFS::Close() {
    CUtlSemaphore guard(FfsGetLock());
    int32_t result = 0;
    if (!IsOpen()) {
        result = kFfsErrState;
    } else if (truncated_ || start_empty_ || modified_) {
        result = WriteBack(truncated_ || start_empty_);
        if (result != 0) {
            return result;  // still open: a later close tries again
        }
    }
    CleanUp();
    return result;
}

// Writes the content to the host file of the stored name: a rewrite first
// moves an existing file to the backup name, an update needs the file to
// exist.  The content reaches the host file whole or not at all.
int32_t CUtlFFS::WriteBack(bool rewrite) {
    const CBasicStr<char16_t> host = FfsMapPath(name_);
    const std::string backup = std::string(name_) + kBackupEnding;
    const bool exists = platform::HostExists(View(host));
    if (rewrite && exists) {
        FfsUnlink(backup.c_str());
        if (const int32_t rc = FfsMove(name_, backup.c_str()); rc != 0) {
            return rc;
        }
    } else if (!rewrite && !exists) {
        return kFfsErrOther;
    }
    platform::AtomicFile file;
    if (!file.Open(platform::Utf16ToUtf8(View(host)), kOwnerReadWrite)) {
        return kFfsErrFailed;
    }
    bool written = true;
    if (size_ > 0 && compressed_) {
        CUtlCompress writer;
        CUtlVarBuf member(kMemberStep);
        writer.Write(buffer_, size_);
        writer.Finish(&member);
        written = file.Write(member.GetData(), member.GetLength());
    } else if (size_ > 0) {
        written = file.Write(buffer_, static_cast<size_t>(size_));
    }
    if (!written || !file.Commit()) {
        return kFfsErrFailed;  // the backup stays until a write-back succeeds
    }
    if (rewrite) {
        FfsUnlink(backup.c_str());
    }
    return 0;
}

void CUtlFFS::GiveBackRead() {
    platform::GiveBack(buffer_, static_cast<size_t>(position_));
    give_back_at_ = position_ < INT32_MAX - kGiveBackStep ? position_ + kGiveBackStep : INT32_MAX;
}

void CUtlFFS::CleanUp() {
    std::free(buffer_);
    buffer_ = nullptr;
    descriptor_ = -1;
    capacity_ = size_ = position_ = mode_ = 0;
    give_back_at_ = INT32_MAX;
    modified_ = truncated_ = start_empty_ = false;
    name_[0] = '\0';
}
