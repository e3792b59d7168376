// The shared vocabulary of the hash and cipher providers: status codes,
// handles, the operation table every provider hands to the registry, and
// the parameter record of the counter-mode cipher.
#pragma once

#include <cstdint>

// Every operation answers one of these; 0 is success.
inline constexpr uint16_t kCryptoOk = 0;
inline constexpr uint16_t kCryptoNotReady = 1;     // registry not ready, already started, no output
inline constexpr uint16_t kCryptoBadProvider = 2;  // provider handle invalid or its slot empty
inline constexpr uint16_t kCryptoBadArgument = 3;  // null pointer, output too small, bad lengths
inline constexpr uint16_t kCryptoNoFreeSlot = 5;
inline constexpr uint16_t kCryptoNoOperation = 6;
inline constexpr uint16_t kCryptoRegistered = 7;   // this provider is already registered
inline constexpr uint16_t kCryptoContextOpen = 8;  // a provider's status query: context open
inline constexpr uint16_t kCryptoNoDescriptor = 9;
inline constexpr uint16_t kCryptoNotStarted = 10;
inline constexpr uint16_t kCryptoNotAttached = 11;
inline constexpr uint16_t kCryptoLockFailed =
    12;  // lock not made or removed, or context already open
inline constexpr uint16_t kCryptoBadContext = 13;

// Provider handles are 0xAC00 | slot.
inline constexpr uint16_t kCryptoHandleTag = 0xAC00;
inline constexpr uint16_t kCryptoHandleTagMask = 0xFC00;
inline constexpr uint16_t kCryptoSlotCount = 3;

// Context handles: the provider's tag in the high half, index 0 below.
inline constexpr uint32_t kMd5Context = 0xF0D50000u;
inline constexpr uint32_t kSha256Context = 0xF15A0000u;
inline constexpr uint32_t kAesContext = 0xFAE70000u;

inline constexpr uint16_t kMd5DigestSize = 16;
inline constexpr uint16_t kSha256DigestSize = 32;

// What a caller hands to the counter-mode cipher.  The counter block is
// either 16 bytes, or an 8-byte IV completed from the key material.
struct CryptoAesParams_t {
    const uint8_t* counter_block;
    uint16_t counter_length;
    const uint8_t* key_material;
    uint16_t key_length;
    uint32_t reserved32;
    uint16_t reserved16;
};

// A provider's operation table; an empty entry means the provider does not
// offer that operation.
struct CryptoProvider_t {
    uint16_t (*Init)();
    uint16_t (*Attach)();
    uint16_t (*GetStatus)();
    uint16_t (*Term)();
    uint16_t (*OpenContext)(uint32_t* context);
    uint16_t (*CloseContext)(uint32_t context);
    uint16_t (*Digest)(uint32_t context, const uint8_t* data, uint16_t length, uint8_t* output,
                       uint16_t* output_length);
    uint16_t (*Encrypt)(uint32_t context, const uint8_t* data, uint16_t length,
                        const CryptoAesParams_t* params, uint8_t* output, uint16_t* output_length);
    uint16_t (*Decrypt)(uint32_t context, const uint8_t* data, uint16_t length,
                        const CryptoAesParams_t* params, uint8_t* output, uint16_t* output_length);
};

// Stores the provider's table into *descriptor and answers 0; answers 1
// when descriptor is null.
using CryptoDescriptorGetter = uint16_t (*)(const CryptoProvider_t** descriptor);

// The body of every provider's getter.
inline uint16_t CryptoGiveDescriptor(const CryptoProvider_t* table,
                                     const CryptoProvider_t** descriptor) {
    if (descriptor == nullptr) {
        return kCryptoNotReady;
    }
    *descriptor = table;
    return kCryptoOk;
}

uint16_t Md5GetProvider(const CryptoProvider_t** descriptor);
uint16_t Sha256GetProvider(const CryptoProvider_t** descriptor);
uint16_t AesGetProvider(const CryptoProvider_t** descriptor);
