#include "foundation/crypto/sha256_digest.h"

#include <cstring>

#include "foundation/crypto/crypto_registry.h"
#include "foundation/crypto/crypto_start.h"

namespace {

constexpr size_t kMaxCallLength = 0xFFFF;

}  // namespace

bool Sha256Digest(CUtlVarBuf& output, const CUtlVarBuf& input) {
    output.Reset();
    const size_t length = input.GetLength();
    // Digesting only part of a longer input would give a digest of other
    // data, so such an input is refused.
    if (length == 0 || length > kMaxCallLength) {
        return false;
    }
    uint8_t digest[kSha256DigestSize];
    std::memset(digest, 0, sizeof digest);
    uint16_t digest_length = kSha256DigestSize;
    const CryptoHandles_t& sha = Sha256Handles();
    const uint16_t status = CryptoProcess(sha.provider, sha.context, input.GetData(),
                                          static_cast<uint16_t>(length), digest, &digest_length);
    if (status != kCryptoOk || digest_length != kSha256DigestSize) {
        return false;
    }
    output.Append(digest, sizeof digest);
    return true;
}
