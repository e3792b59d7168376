// The hash provider shared by MD5 and SHA-256: one context per provider,
// guarded by the provider's lock, fed in blocks of 64 bytes and padded with
// 0x80, zeros and the message length in bits (little-endian for MD5,
// big-endian for SHA-256).  The algorithm type gives the block function,
// the chaining values, the digest size, the byte order and the context tag.
#pragma once

#include <cstdint>
#include <cstring>

#include "foundation/crypto/crypto_lock.h"
#include "foundation/crypto/crypto_provider.h"

template <class Algorithm>
class CryptoHashProvider {
public:
    static uint16_t Init() {
        uint32_t slot = kNoCryptoLock;
        if (SlotLockCreate(&slot) != 0) {
            return kCryptoLockFailed;
        }
        lock_ = slot;
        context_.open = false;
        return kCryptoOk;
    }

    static uint16_t GetStatus() {
        CryptoLockGuard guard(lock_);
        return context_.open ? kCryptoContextOpen : kCryptoOk;
    }

    static uint16_t Term() {
        if (SlotLockDelete(lock_) != 0) {
            return kCryptoLockFailed;
        }
        lock_ = kNoCryptoLock;
        return kCryptoOk;
    }

    [[nodiscard]] static uint16_t OpenContext(uint32_t* context) {
        CryptoLockGuard guard(lock_);
        if (context_.open) {
            return kCryptoLockFailed;
        }
        if (context != nullptr) {
            *context = Algorithm::kContextTag;
        }
        context_.open = true;
        Reset();
        return kCryptoOk;
    }

    [[nodiscard]] static uint16_t CloseContext(uint32_t context) {
        CryptoLockGuard guard(lock_);
        if (context != Algorithm::kContextTag || !context_.open) {
            return kCryptoBadContext;
        }
        context_.open = false;
        return kCryptoOk;
    }

    // Without an output the data is added to the running hash; with one,
    // the data is added, the digest written and the context made ready for
    // the next message.
    static uint16_t Digest(uint32_t context, const uint8_t* data, uint16_t length, uint8_t* output,
                           uint16_t* output_length) {
        CryptoLockGuard guard(lock_);
        if (data == nullptr) {
            return kCryptoBadArgument;
        }
        if (context != Algorithm::kContextTag || !context_.open) {
            return kCryptoBadContext;
        }
        if (output != nullptr &&
            (output_length == nullptr || *output_length < Algorithm::kDigestSize)) {
            return kCryptoBadArgument;
        }
        Update(data, length);
        if (output != nullptr) {
            Finish(output);
            *output_length = Algorithm::kDigestSize;
        }
        return kCryptoOk;
    }

    static const CryptoProvider_t kDescriptor;

private:
    struct Context {
        bool open = false;
        uint32_t chain[Algorithm::kWords] = {};
        uint8_t block[64] = {};
        uint8_t waiting = 0;
        // Bytes hashed so far.  64 bits wide, so the length in the padding
        // is right for messages of any size.
        uint64_t total = 0;
        typename Algorithm::Work work = {};
    };

    static void Reset() {
        std::memcpy(context_.chain, Algorithm::kInitial, sizeof context_.chain);
        context_.waiting = 0;
        context_.total = 0;
    }

    static void Update(const uint8_t* data, uint16_t length) {
        context_.total += length;
        size_t left = length;
        while (left > 0) {
            size_t take = 64 - context_.waiting;
            if (take > left) {
                take = left;
            }
            std::memcpy(context_.block + context_.waiting, data, take);
            context_.waiting = static_cast<uint8_t>(context_.waiting + take);
            data += take;
            left -= take;
            if (context_.waiting == 64) {
                Algorithm::Compress(context_.chain, context_.block, context_.work);
                context_.waiting = 0;
            }
        }
    }

    static void Finish(uint8_t* output) {
        const uint64_t bits = context_.total * 8;
        uint8_t* block = context_.block;
        block[context_.waiting++] = 0x80;
        if (context_.waiting > 56) {
            std::memset(block + context_.waiting, 0, 64 - context_.waiting);
            Algorithm::Compress(context_.chain, block, context_.work);
            context_.waiting = 0;
        }
        std::memset(block + context_.waiting, 0, 56 - context_.waiting);
        for (int i = 0; i < 8; ++i) {
            const int shift = Algorithm::kBigEndian ? 56 - 8 * i : 8 * i;
            block[56 + i] = static_cast<uint8_t>(bits >> shift);
        }
        Algorithm::Compress(context_.chain, block, context_.work);
        for (int w = 0; w < Algorithm::kWords; ++w) {
            for (int i = 0; i < 4; ++i) {
                const int shift = Algorithm::kBigEndian ? 24 - 8 * i : 8 * i;
                output[4 * w + i] = static_cast<uint8_t>(context_.chain[w] >> shift);
            }
        }
        Reset();
    }

    static inline uint32_t lock_ = kNoCryptoLock;
    static inline Context context_;
};

template <class Algorithm>
const CryptoProvider_t CryptoHashProvider<Algorithm>::kDescriptor = {
    &CryptoHashProvider::Init,
    nullptr,
    &CryptoHashProvider::GetStatus,
    &CryptoHashProvider::Term,
    &CryptoHashProvider::OpenContext,
    &CryptoHashProvider::CloseContext,
    &CryptoHashProvider::Digest,
    nullptr,
    nullptr,
};
