// The counter-mode cipher provider.  Its one context owns a lock of its own,
// made when the context opens, and room for the expanded key.  Encryption
// and decryption are the same operation.
#include <cstring>

#include "foundation/crypto/aes.h"
#include "foundation/crypto/crypto_lock.h"
#include "foundation/crypto/crypto_provider.h"

namespace {

// One instance serves the whole process. The lock number has meaning only while open is set, and
// the schedule holds the key of the latest AesCrypt call, not one tied to the context.
struct AesContext {
    bool open = false;
    uint32_t lock = kNoCryptoLock;
    AesKeySchedule schedule = {};
};

AesContext g_context;

uint16_t AesInit() {
    g_context.open = false;
    return kCryptoOk;
}

uint16_t AesGetStatus() {
    return g_context.open ? kCryptoContextOpen : kCryptoOk;
}

uint16_t AesOpenContext(uint32_t* context) {
    if (context == nullptr) {
        return kCryptoBadArgument;
    }
    // An open context gets the same status as a lock that could not be made; the caller's handle
    // is left unwritten in both cases.
    if (g_context.open) {
        return kCryptoLockFailed;
    }
    uint32_t lock = kNoCryptoLock;
    if (SlotLockCreate(&lock) != 0) {
        return kCryptoLockFailed;
    }
    g_context.lock = lock;
    *context = kAesContext;
    // Set last, so a failed lock creation leaves the context closed.
    g_context.open = true;
    return kCryptoOk;
}

uint16_t AesCloseContext(uint32_t context) {
    if (context != kAesContext || !g_context.open) {
        return kCryptoBadContext;
    }
    // If the lock cannot be deleted, the context stays open and keeps its lock number, so closing
    // can be tried again.
    if (SlotLockDelete(g_context.lock) != 0) {
        return kCryptoLockFailed;
    }
    g_context.lock = kNoCryptoLock;
    g_context.open = false;
    return kCryptoOk;
}

// Big-endian increment over bytes 15 down to 1; byte 0 stays as it is.
void NextCounter(uint8_t* counter) {
    for (int i = 15; i >= 1; --i) {
        // A byte that does not wrap ends the carry: 00 FF in the last two bytes becomes 01 00.
        if (++counter[i] != 0) {
            return;
        }
    }
}

uint16_t AesCrypt(uint32_t context, const uint8_t* data, uint16_t length,
                  const CryptoAesParams_t* params, uint8_t* output, uint16_t* output_length) {
    if (params == nullptr || params->counter_block == nullptr || params->key_material == nullptr) {
        return kCryptoBadArgument;
    }
    const uint8_t* material = params->key_material;
    uint8_t counter[16];
    uint16_t key_length = params->key_length;
    // The counter length selects the layout of the key material: 16 means a bare key, 8 a key with
    // nonce and block count behind it.
    if (params->counter_length == 16) {
        if (key_length != 16 && key_length != 24 && key_length != 32) {
            return kCryptoBadArgument;
        }
        std::memcpy(counter, params->counter_block, 16);
    } else if (params->counter_length == 8) {
        // Key, then a 4-byte nonce, then the 4-byte initial block count.
        if (key_length == 24) {
            // 24 bytes are 16 of key, 4 of nonce and 4 of count; 40 are 32 + 4 + 4. From here
            // key_length is the key alone and also the offset of the nonce.
            key_length = 16;
        } else if (key_length == 40) {
            key_length = 32;
        } else {
            return kCryptoBadArgument;
        }
        // Builds the counter as nonce in bytes 0 to 3, IV in 4 to 11 and block count in 12 to 15.
        std::memcpy(counter, material + key_length, 4);
        std::memcpy(counter + 4, params->counter_block, 8);
        std::memcpy(counter + 12, material + key_length + 4, 4);
    } else {
        return kCryptoBadArgument;
    }
    // A wrong or closed context is reported as a bad argument here, while AesCloseContext answers
    // kCryptoBadContext.
    if (context != kAesContext || !g_context.open || data == nullptr || output == nullptr ||
        output_length == nullptr) {
        return kCryptoBadArgument;
    }
    // Held until return, because the schedule is shared: another call expanding its key midway
    // would change the keystream.
    CryptoLockGuard guard(g_context.lock);
    if (*output_length < length) {
        return kCryptoBadArgument;
    }
    // The checks above leave only 16, 24 or 32, the lengths AesExpandKey accepts.
    AesExpandKey(material, key_length, &g_context.schedule);
    // A size_t index can pass the largest length: at 65535 bytes it ends at 65536, which a
    // uint16_t would wrap to 0.
    for (size_t done = 0; done < length; done += 16) {
        uint8_t stream[16];
        AesEncryptBlock(g_context.schedule, counter, stream);
        // 37 bytes go as 16, 16 and 5. The unused keystream is dropped and the advanced counter is
        // not handed back, so each call starts from the counter block it is given.
        const size_t piece = length - done < 16 ? length - done : 16;
        for (size_t i = 0; i < piece; ++i) {
            output[done + i] = static_cast<uint8_t>(data[done + i] ^ stream[i]);
        }
        NextCounter(counter);
    }
    *output_length = length;
    return kCryptoOk;
}

// Entries are positional. The null ones are Attach, Term and Digest; Encrypt and Decrypt share one
// function.
const CryptoProvider_t kAesDescriptor = {
    &AesInit,         nullptr, &AesGetStatus, nullptr,   &AesOpenContext,
    &AesCloseContext, nullptr, &AesCrypt,     &AesCrypt,
};

}  // namespace

uint16_t AesGetProvider(const CryptoProvider_t** descriptor) {
    return CryptoGiveDescriptor(&kAesDescriptor, descriptor);
}
