#include "platform/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/host_file.h"

namespace platform {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

size_t ByteOrderMarkSize(std::string_view bytes) {
    return bytes.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
}

TextFileReader::TextFileReader() = default;

TextFileReader::~TextFileReader() {
    Close();
}

bool TextFileReader::Open(std::u16string_view path) {
    Close();
    error_ = HostError{};
    const int fd = HostOpenInput(path, HostInputKind::kFile, &error_);
    if (fd < 0) {
        return false;
    }
    if (!HostFStat(fd, &opened_)) {
        error_ = LastHostError();
        (void)HostClose(fd);  // a file only read: its close loses nothing
        return false;
    }
    fd_ = fd;
    read_ = 0;
    begin_ = end_ = 0;
    at_start_ = true;
    at_eof_ = false;
    return true;
}

void TextFileReader::Close() {
    if (fd_ >= 0) {
        (void)HostClose(fd_);  // a file only read: its close loses nothing
        fd_ = -1;
    }
}

bool TextFileReader::Fill() {
    if (begin_ > 0) {
        std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    const size_t room = kBufferSize - end_;
    const int64_t got = HostRead(fd_, buffer_ + end_, room);
    if (got < 0) {
        error_ = LastHostError();
        return false;
    }
    end_ += static_cast<size_t>(got);
    read_ += got;
    // The read goes on until the room is full or the file has ended, so a
    // short one has met the end: no further read is needed to find it.
    at_eof_ = static_cast<size_t>(got) < room;
    // The lines are those of the file as it was opened: one written, cut or
    // grown since is refused.
    if (at_eof_ ? !HostReadAsOpened(fd_, opened_, read_) : !HostFileUnchanged(fd_, opened_)) {
        error_ = HostError{HostReason::kChanged, 0};
        return false;
    }
    return true;
}

TextFileReader::Result TextFileReader::ReadLine(std::string* line) {
    int64_t length = 0;
    return ReadLine(line, std::string::npos, &length);
}

TextFileReader::Result TextFileReader::ReadLine(std::string* line, size_t most, int64_t* length) {
    line->clear();
    *length = 0;
    // Bytes of the line go to *line up to `most`, and are counted all.
    const auto take_bytes = [&](const char* from, size_t n) {
        if (line->size() < most) {
            line->append(from, std::min(n, most - line->size()));
        }
        *length += static_cast<int64_t>(n);
    };
    if (fd_ < 0) {
        return Result::kError;
    }
    if (at_start_) {
        while (end_ - begin_ < kBom.size() && !at_eof_) {
            if (!Fill()) {
                return Result::kError;
            }
        }
        begin_ += ByteOrderMarkSize(std::string_view(buffer_ + begin_, end_ - begin_));
        at_start_ = false;
    }
    bool any = false;
    while (true) {
        const char* start = buffer_ + begin_;
        const size_t avail = end_ - begin_;
        if (const void* lf = std::memchr(start, '\n', avail)) {
            const size_t n = static_cast<size_t>(static_cast<const char*>(lf) - start);
            // A CR that ends the line goes with its LF.
            const size_t body = n > 0 && start[n - 1] == '\r' ? n - 1 : n;
            take_bytes(start, body);
            begin_ += n + 1;
            return Result::kLine;
        }
        if (avail > 0) {
            // Keep a trailing CR in the buffer: it may be the first half of CR LF.
            const size_t take = start[avail - 1] == '\r' && !at_eof_ ? avail - 1 : avail;
            take_bytes(start, take);
            begin_ += take;
            any = any || take > 0;
        }
        if (at_eof_) {
            if (begin_ < end_) {  // a final lone CR
                take_bytes(buffer_ + begin_, end_ - begin_);
                begin_ = end_;
                any = true;
            }
            return any ? Result::kLine : Result::kEnd;
        }
        if (!Fill()) {
            return Result::kError;
        }
    }
}

}  // namespace platform
