/*
 * Builds a gzip member by running the input through zlib into a fixed work buffer, which is
 * emptied into member_ when it fills, while the CRC is summed over the input. The first Write or
 * Finish makes the stream through Reset, which also puts the header into member_. Finish drains
 * the stream, hands out the member with its trailer and resets at once, so one object can build
 * members in turn.
 */
#include "foundation/files/utl_compress.h"

#include <zlib.h>

#include <new>

#include "foundation/base/error_report.h"
#include "foundation/files/gzip_format.h"

namespace {

constexpr size_t kMemberStep = 4096;
constexpr uInt kWorkSize = 16384;
constexpr int kMemoryLevel = 9;
constexpr int kRawWindowBits = -15;  // raw deflate: the framing is ours

}  // namespace

CUtlCompress::CUtlCompress() : member_(kMemberStep) {}

CUtlCompress::~CUtlCompress() {
    if (stream_ != nullptr) {
        deflateEnd(stream_);
        delete stream_;
    }
    delete[] work_;
}

void CUtlCompress::Reset() {
    if (stream_ != nullptr) {
        // Frees zlib's inner state of the member before; zeroing the struct below would lose the
        // pointer to it.
        deflateEnd(stream_);
    } else {
        stream_ = new (std::nothrow) z_stream{};
        if (stream_ == nullptr) {
            fatalError();
        }
    }
    if (work_ == nullptr) {
        work_ = new (std::nothrow) unsigned char[kWorkSize];
        if (work_ == nullptr) {
            fatalError();
        }
    }
    *stream_ = z_stream{};
    if (deflateInit2(stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        fatalError();
    }
    stream_->next_out = work_;
    stream_->avail_out = kWorkSize;
    crc_ = 0;
    member_.Reset();
    member_.Append(gzip_format::kHeader, gzip_format::kHeaderSize);
}

// Moves what the work buffer holds into the member and hands the whole
// buffer back to the stream.
void CUtlCompress::FlushWork() {
    // The filled part is what avail_out no longer counts: 384 bytes free means 16000 to append.
    member_.Append(work_, kWorkSize - stream_->avail_out);
    stream_->next_out = work_;
    stream_->avail_out = kWorkSize;
}

void CUtlCompress::Write(const void* data, int32_t n) {
    // The pointer is tested before the count, so null ends the process even with n = 0.
    if (n < 0 || data == nullptr) {
        fatalError();
    }
    if (n == 0) {
        return;
    }
    if (stream_ == nullptr) {
        Reset();
    }
    stream_->next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream_->avail_in = static_cast<uInt>(n);
    // The loop ends once the input is taken; output still held in the stream comes out in Finish.
    while (stream_->avail_in > 0) {
        if (stream_->avail_out == 0) {
            FlushWork();
        }
        const int rc = deflate(stream_, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            fatalError();
        }
    }
    // Summed from data, since deflate has moved next_in to the end of the input.
    crc_ =
        static_cast<uint32_t>(crc32(crc_, static_cast<const Bytef*>(data), static_cast<uInt>(n)));
}

int32_t CUtlCompress::Finish(CUtlVarBuf* out) {
    if (out == nullptr) {
        fatalError();
    }
    if (stream_ == nullptr) {
        Reset();
    }
    stream_->next_in = nullptr;
    stream_->avail_in = 0;
    int idle_calls = 0;
    for (;;) {
        FlushWork();
        const int rc = deflate(stream_, Z_FINISH);
        if (rc == Z_STREAM_END) {
            break;
        }
        if (rc == Z_BUF_ERROR) {
            // No progress although the whole buffer was free: a second such
            // call in a row would loop for ever.
            if (++idle_calls > 1) {
                fatalError();
            }
            continue;
        }
        if (rc != Z_OK) {
            fatalError();
        }
        idle_calls = 0;
    }
    FlushWork();
    *out = member_;
    unsigned char trailer[gzip_format::kTrailerSize];
    PutLE32(trailer, crc_);
    // The cast keeps the length modulo 2^32: 4294967301 bytes are stored as 5. Both trailer values
    // must be read before Reset clears them.
    PutLE32(trailer + 4, static_cast<uint32_t>(stream_->total_in));
    out->Append(trailer, sizeof trailer);
    Reset();
    return 0;
}
