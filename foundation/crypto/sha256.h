// The SHA-256 block function: one 64-byte block folded into the eight
// chaining words, using the 64-word message schedule of the context.
#pragma once

#include <cstdint>

struct Sha256Algorithm {
    static constexpr int kWords = 8;
    static constexpr uint16_t kDigestSize = 32;
    static constexpr bool kBigEndian = true;
    static constexpr uint32_t kContextTag = 0xF15A0000u;
    static constexpr uint32_t kInitial[kWords] = {0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u,
                                                  0xa54ff53au, 0x510e527fu, 0x9b05688cu,
                                                  0x1f83d9abu, 0x5be0cd19u};
    struct Work {
        uint32_t schedule[64];
    };

    static void Compress(uint32_t* chain, const uint8_t* block, Work& work);
};
