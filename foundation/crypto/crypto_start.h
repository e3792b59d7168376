// The start-up step of the hash and cipher providers and what it leaves
// behind: the provider and context handles of MD5, SHA-256 and AES, and the
// one process-wide parameter record of the cipher.
#pragma once

#include <cstdint>

#include "foundation/crypto/crypto_provider.h"

// Registers, starts, attaches and opens a context of MD5, SHA-256 and AES in
// that order, then fills the cipher's parameter record.  True when all three
// contexts were opened; the first context that does not open ends it.
bool StartCryptoProviders();

struct CryptoHandles_t {
    uint16_t provider = 0;
    uint32_t context = 0;
};

// The handles the start-up stored for each provider.
const CryptoHandles_t& Md5Handles();
const CryptoHandles_t& Sha256Handles();
const CryptoHandles_t& AesHandles();

// The cipher's parameter record: a counter block of 16 zero bytes and the
// key material of the build setting TABULON_AES_KEY_MATERIAL (32 bytes; with
// the setting empty the key length is 0, so nothing can encrypt with it).
// All zero until StartCryptoProviders has filled it.
const CryptoAesParams_t& CryptoAesParameters();
