// Line-by-line reading of a small UTF-8 text file (the settings file): a
// byte-order mark at the start is skipped, a line ends at LF or
// CR LF and the line end is not part of the line.  Lines are handed out as
// their bytes; decoding is the caller's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/host_error.h"
#include "platform/host_file.h"

namespace platform {

// The length of the UTF-8 byte-order mark that begins the bytes: 3, or 0
// when they begin otherwise.  Every reader of text skips it so.
size_t ByteOrderMarkSize(std::string_view bytes);

class TextFileReader {
public:
    enum class Result { kLine, kEnd, kError };

    TextFileReader();
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Opens a regular file for reading (a folder, a device or a pipe is not
    // opened, so reading can never block or run without end).
    [[nodiscard]] bool Open(std::u16string_view path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // The next line into *line.  kEnd once every line was read; kError on a
    // read failure, or when the file changed since it was opened (its size
    // or time: kChanged); the file should then count as unreadable.
    [[nodiscard]] Result ReadLine(std::string* line);
    // The same, keeping at most `most` bytes of the line in *line: the rest
    // is read on to the line's end and only counted, so a line without end
    // costs no memory.  *length gets the whole line's length.
    [[nodiscard]] Result ReadLine(std::string* line, size_t most, int64_t* length);

    // The size the file had when it was opened.
    int64_t OpenedSize() const { return opened_.size; }

    // Why the last Open or read failed (kNone while none did).
    HostError LastError() const { return error_; }

private:
    bool Fill();

    // A line longer than the buffer is read on in pieces, so its size only
    // sets how much one read takes.
    static constexpr size_t kBufferSize = 4096;

    int fd_ = -1;
    HostFileStatus opened_;  // the file's status at the open
    int64_t read_ = 0;       // the bytes read so far
    char buffer_[kBufferSize];
    size_t begin_ = 0;
    size_t end_ = 0;
    bool at_start_ = true;
    bool at_eof_ = false;
    HostError error_;
};

}  // namespace platform
