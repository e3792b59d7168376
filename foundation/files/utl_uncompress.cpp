#include "foundation/files/utl_uncompress.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <optional>

#include "foundation/base/error_report.h"
#include "foundation/files/gzip_format.h"
#include "foundation/files/inflate_follower.h"

namespace {

constexpr int kRawWindowBits = -15;
// The output is inflated a slice at a time, each summed while it is still
// in the cache, or by a follower thread where the output is large.
constexpr int64_t kSlice = int64_t{256} << 10;
constexpr size_t kFollowFrom = size_t{4} << 20;

}  // namespace

CUtlUnCompress::~CUtlUnCompress() {
    if (stream_ != nullptr) {
        inflateEnd(stream_);
        delete stream_;
    }
}

int32_t CUtlUnCompress::Uncompress(const void* data, int32_t length, CUtlVarBuf* out) {
    if (data == nullptr || length <= 0 || out == nullptr) {
        fatalError();
    }
    if (stream_ == nullptr) {
        stream_ = new (std::nothrow) z_stream{};
        if (stream_ == nullptr || inflateInit2(stream_, kRawWindowBits) != Z_OK) {
            fatalError();
        }
    } else if (inflateReset(stream_) != Z_OK) {
        fatalError();
    }
    crc_ = 0;
    fault_ = gzip_format::GzipFault::kNone;
    return Inflate(static_cast<const unsigned char*>(data), static_cast<size_t>(length), out);
}

int32_t CUtlUnCompress::Fail(gzip_format::GzipFault fault) {
    fault_ = fault;
    return -1;
}

int32_t CUtlUnCompress::Inflate(const unsigned char* data, size_t length, CUtlVarBuf* out) {
    const int64_t start = gzip_format::SkipHeader(data, length);
    if (start < 0) {
        return Fail(gzip_format::HeaderFault(data, length));
    }
    stream_->next_in = const_cast<Bytef*>(data + start);
    stream_->avail_in = static_cast<uInt>(length - static_cast<size_t>(start));
    // The member's bytes are inflated straight into out, after what it holds.
    const size_t first = out->GetLength();
    std::optional<CInflateFollower> follower;
    if (out->GetCapacity() - first >= kFollowFrom) {
        follower.emplace().Follow(out->GetData() + first, out->GetCapacity() - first);
    }
    int64_t produced = 0;
    for (;;) {
        if (out->GetCapacity() == out->GetLength()) {
            if (follower) {
                follower->LetGo();
            }
            (void)out->Extend(kSlice);
            if (follower) {
                follower->Follow(out->GetData() + first, out->GetCapacity() - first);
            }
        }
        // One byte beyond the most a member may give shows that it gives more.
        const uInt slice = static_cast<uInt>(
            std::min<int64_t>({static_cast<int64_t>(out->GetCapacity() - out->GetLength()), kSlice,
                               kMaxOutput + 1 - produced}));
        unsigned char* room = out->GetData() + out->GetLength();
        stream_->next_out = room;
        stream_->avail_out = slice;
        const int rc = inflate(stream_, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            // The input ends inside the stream, or its data is damaged.
            return Fail(rc == Z_BUF_ERROR && stream_->avail_in == 0
                            ? gzip_format::GzipFault::kEndsEarly
                            : gzip_format::GzipFault::kDamaged);
        }
        const uInt got = slice - stream_->avail_out;
        produced += got;
        if (produced > kMaxOutput) {
            return Fail(gzip_format::GzipFault::kTooLarge);
        }
        out->Commit(got);
        if (follower) {
            follower->Written(static_cast<size_t>(produced));
        } else {
            crc_ = static_cast<uint32_t>(crc32(crc_, room, got));
        }
        if (rc == Z_STREAM_END) {
            break;
        }
    }
    if (follower) {
        crc_ = follower->Crc();
    }
    // The trailer must be there whole; bytes after it are ignored.
    if (stream_->avail_in < gzip_format::kTrailerSize) {
        return Fail(gzip_format::GzipFault::kEndsEarly);
    }
    const unsigned char* trailer = stream_->next_in;
    if (GetLE32(trailer) != crc_ || GetLE32(trailer + 4) != static_cast<uint32_t>(produced)) {
        return Fail(gzip_format::GzipFault::kDamaged);
    }
    return 0;
}
