#include "foundation/files/utl_uncompress.h"

#include <zlib.h>

#include <new>

#include "foundation/base/error_report.h"
#include "foundation/files/gzip_format.h"

namespace {

constexpr uInt kWorkSize = 4096;
constexpr int kRawWindowBits = -15;

}  // namespace

CUtlUnCompress::~CUtlUnCompress() {
    if (stream_ != nullptr) {
        inflateEnd(stream_);
        delete stream_;
    }
    delete[] work_;
}

int32_t CUtlUnCompress::Uncompress(const void* data, int32_t length, CUtlVarBuf* out) {
    if (data == nullptr || length <= 0 || out == nullptr) {
        fatalError();
    }
    if (stream_ == nullptr) {
        stream_ = new (std::nothrow) z_stream{};
        work_ = new (std::nothrow) unsigned char[kWorkSize];
        if (stream_ == nullptr || work_ == nullptr ||
            inflateInit2(stream_, kRawWindowBits) != Z_OK) {
            fatalError();
        }
    } else if (inflateReset(stream_) != Z_OK) {
        fatalError();
    }
    crc_ = 0;
    return Inflate(static_cast<const unsigned char*>(data), static_cast<size_t>(length), out);
}

int32_t CUtlUnCompress::Inflate(const unsigned char* data, size_t length, CUtlVarBuf* out) {
    const int64_t start = gzip_format::SkipHeader(data, length);
    if (start < 0) {
        return -1;
    }
    stream_->next_in = const_cast<Bytef*>(data + start);
    stream_->avail_in = static_cast<uInt>(length - static_cast<size_t>(start));
    int64_t produced = 0;
    for (;;) {
        stream_->next_out = work_;
        stream_->avail_out = kWorkSize;
        const int rc = inflate(stream_, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            return -1;  // damaged data, or the input ends inside the stream
        }
        const uInt got = kWorkSize - stream_->avail_out;
        if (got > 0) {
            if (produced + got > kMaxOutput) {
                return -1;
            }
            crc_ = static_cast<uint32_t>(crc32(crc_, work_, got));
            out->Append(work_, got);
            produced += got;
        }
        if (rc == Z_STREAM_END) {
            break;
        }
    }
    // The trailer must be there whole; bytes after it are ignored.
    if (stream_->avail_in < gzip_format::kTrailerSize) {
        return -1;
    }
    const unsigned char* trailer = stream_->next_in;
    if (GetLE32(trailer) != crc_ || GetLE32(trailer + 4) != static_cast<uint32_t>(produced)) {
        return -1;
    }
    return 0;
}
