// The gzip reader on arbitrary bytes: it must give 0 or -1 and touch nothing
// outside its buffers.  A member it accepts must come back the same through
// the writer and the reader again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/containers/var_buf.h"
#include "foundation/files/gzip_format.h"
#include "foundation/files/utl_compress.h"
#include "foundation/files/utl_uncompress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > INT32_MAX) {
        return 0;  // the reader's callers never pass an empty member
    }
    const int64_t start = gzip_format::SkipHeader(data, size);
    if (start >= static_cast<int64_t>(size)) {
        std::abort();
    }
    CUtlUnCompress reader;
    CUtlVarBuf out(4096);
    const int32_t rc = reader.Uncompress(data, static_cast<int32_t>(size), &out);
    if (rc != 0 && rc != -1) {
        std::abort();
    }
    if (rc == 0) {
        if (start < 0) {
            std::abort();  // accepted without a header
        }
        CUtlCompress writer;
        writer.Write(out.GetData(), static_cast<int32_t>(out.GetLength()));
        CUtlVarBuf member(4096);
        writer.Finish(&member);
        CUtlVarBuf again(4096);
        if (reader.Uncompress(member.GetData(), static_cast<int32_t>(member.GetLength()), &again) !=
                0 ||
            again.GetLength() != out.GetLength() ||
            (out.GetLength() > 0 &&
             std::memcmp(again.GetData(), out.GetData(), out.GetLength()) != 0)) {
            std::abort();
        }
    }
    return 0;
}
