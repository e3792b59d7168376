// The gzip reader: turns one gzip member held in memory back into its bytes
// and checks the header, the CRC-32 and the length on the way.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/var_buf.h"
#include "foundation/files/gzip_format.h"

typedef struct z_stream_s z_stream;

class CUtlUnCompress : public CFrmRootObject {
public:
    CUtlUnCompress() = default;
    ~CUtlUnCompress() override;
    CUtlUnCompress(const CUtlUnCompress&) = delete;
    CUtlUnCompress& operator=(const CUtlUnCompress&) = delete;

    // Inflates the member in the length bytes at data and appends its bytes
    // to out; 0, or -1 when the member does not check (out may then hold
    // part of the bytes).  A null pointer, a length <= 0 or a null out ends
    // the process.
    int32_t Uncompress(const void* data, int32_t length, CUtlVarBuf* out);
    // Why the last Uncompress gave -1 (kNone after 0).
    gzip_format::GzipFault Fault() const { return fault_; }

    // The most bytes one member may inflate to: a file's content is counted
    // in 32 bits.
    static constexpr int64_t kMaxOutput = INT32_MAX;

private:
    int32_t Inflate(const unsigned char* data, size_t length, CUtlVarBuf* out);
    // Keeps the fault; -1.
    int32_t Fail(gzip_format::GzipFault fault);

    z_stream* stream_ = nullptr;
    uint32_t crc_ = 0;
    gzip_format::GzipFault fault_ = gzip_format::GzipFault::kNone;
};
