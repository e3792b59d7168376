// The AES block cipher (encryption direction only, which is all counter
// mode needs) with 128-, 192- and 256-bit keys.
#pragma once

#include <cstdint>

struct AesKeySchedule {
    uint32_t words[60];  // 4 x (rounds + 1) round-key words
    int rounds;          // 10, 12 or 14
};

// Expands a 16-, 24- or 32-byte key; false for any other length.
bool AesExpandKey(const uint8_t* key, uint16_t length, AesKeySchedule* schedule);

void AesEncryptBlock(const AesKeySchedule& schedule, const uint8_t* in, uint8_t* out);
