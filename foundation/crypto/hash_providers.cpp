// The two hash providers of the registry, MD5 and SHA-256.
#include "foundation/crypto/hash_provider.h"
#include "foundation/crypto/md5.h"
#include "foundation/crypto/sha256.h"

// Instantiates the hash provider template for both algorithms in this one place and hands out each
// one's static descriptor through CryptoGiveDescriptor, whose 16-bit status the getters return
// unchanged.
template class CryptoHashProvider<Md5Algorithm>;
template class CryptoHashProvider<Sha256Algorithm>;

uint16_t Md5GetProvider(const CryptoProvider_t** descriptor) {
    return CryptoGiveDescriptor(&CryptoHashProvider<Md5Algorithm>::kDescriptor, descriptor);
}

uint16_t Sha256GetProvider(const CryptoProvider_t** descriptor) {
    return CryptoGiveDescriptor(&CryptoHashProvider<Sha256Algorithm>::kDescriptor, descriptor);
}
