// Writes a fuzz input as a compressed controller file, with zlib's own gzip
// (the file layer's writer syncs every file, which would slow the fuzzer).
// A file that cannot be written ends the run: the target would load the
// previous input instead and report nothing.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>

namespace fuzz_support {

inline void StoreCompressed(const std::filesystem::path& file, const void* data, size_t size) {
    gzFile out = gzopen(file.string().c_str(), "wb1");
    if (out == nullptr || (size > 0 && gzwrite(out, data, static_cast<unsigned>(size)) == 0) ||
        gzclose(out) != Z_OK) {
        std::abort();
    }
}

}  // namespace fuzz_support
