// The MD5 block function: one 64-byte block folded into the four chaining
// words.  Padding and the running state belong to the hash provider.
#pragma once

#include <cstdint>

struct Md5Algorithm {
    static constexpr int kWords = 4;
    static constexpr uint16_t kDigestSize = 16;
    static constexpr bool kBigEndian = false;
    static constexpr uint32_t kContextTag = 0xF0D50000u;
    static constexpr uint32_t kInitial[kWords] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu,
                                                  0x10325476u};
    struct Work {};

    static void Compress(uint32_t* chain, const uint8_t* block, Work& work);
};
