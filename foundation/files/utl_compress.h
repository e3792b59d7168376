// The gzip writer: turns the bytes it is fed into one gzip member in memory
// (the header and trailer made here, the deflate data by zlib).
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/var_buf.h"

typedef struct z_stream_s z_stream;

class CUtlCompress : public CFrmRootObject {
public:
    CUtlCompress();
    ~CUtlCompress() override;
    CUtlCompress(const CUtlCompress&) = delete;
    CUtlCompress& operator=(const CUtlCompress&) = delete;

    // Feeds n bytes to the member being built; n = 0 does nothing.  A null
    // pointer or a negative count ends the process.
    void Write(const void* data, int32_t n);
    // Completes the member, puts it into out (replacing its content) and
    // starts a new member; 0.  A null out ends the process.
    int32_t Finish(CUtlVarBuf* out);

private:
    void Reset();
    void FlushWork();

    uint32_t crc_ = 0;
    z_stream* stream_ = nullptr;
    unsigned char* work_ = nullptr;
    CUtlVarBuf member_;
};
