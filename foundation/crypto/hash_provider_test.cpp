/*
 * Runs MD5 and SHA-256 through the process-wide registry and compares the results with known
 * digests, for whole messages, for data fed in pieces and after refused calls. The last test calls
 * the MD5 descriptor directly. Each algorithm has a single context that all tests share, so a test
 * must leave it open and with no data waiting, or the next digest comes out wrong.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/crypto/crypto_registry.h"
#include "foundation/crypto/crypto_test_util.h"

namespace {

struct Hash {
    const char* name;
    // A function rather than the handles themselves, which are filled only when the providers
    // start.
    const CryptoHandles_t& (*handles)();
    uint16_t size;
};

const Hash kMd5 = {"MD5", &Md5Handles, kMd5DigestSize};
const Hash kSha256 = {"SHA-256", &Sha256Handles, kSha256DigestSize};

// Gives the whole message in one call with an output, which also finishes the hash and resets the
// context. The length is cut to 16 bits, so a message may have at most 65535 bytes.
std::string DigestOf(const Hash& hash, const std::string& message) {
    uint8_t out[32] = {};
    // Goes in as the room in the buffer, 32 bytes for the longer digest, and comes back as the
    // digest size.
    uint16_t out_length = sizeof out;
    const uint16_t status =
        CryptoProcess(hash.handles().provider, hash.handles().context, Bytes(message),
                      static_cast<uint16_t>(message.size()), out, &out_length);
    EXPECT_EQ(status, kCryptoOk);
    EXPECT_EQ(out_length, hash.size);
    return ToHex(out, out_length);
}

class HashProviderTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with handles
    // that were not filled.
    void SetUp() override { ASSERT_TRUE(ProvidersStarted()); }
};

TEST_F(HashProviderTest, StandardVectorsInOneCall) {
    struct Case {
        const Hash& hash;
        std::string message;
        const char* digest;
    };
    // The padding lengths follow from Finish. After 55 bytes, 0x80 makes 56 and the 8 length bytes
    // complete the block. After 56 bytes the count is 57, so that block is filled with zeros and
    // compressed, and the length goes into another. After 64 bytes Update has already compressed
    // the full block, and the padding starts a new one.
    const Case cases[] = {
        // RFC 1321, appendix A.5
        {kMd5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {kMd5, "a", "0cc175b9c0f1b6a831c399e269772661"},
        {kMd5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {kMd5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {kMd5, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {kMd5, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {kMd5, "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // FIPS 180-4 examples
        {kSha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {kSha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {kSha256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {kSha256,
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopq"
         "rlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        // Padding edges: 55 bytes fit one block, 56 and 64 need a second.
        {kSha256, std::string(55, 'a'),
         "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {kSha256, std::string(56, 'a'),
         "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {kSha256, std::string(64, 'a'),
         "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DigestOf(c.hash, c.message), c.digest) << c.hash.name << " of " << c.message;
        // The context is ready again: the same message gives the same digest.
        EXPECT_EQ(DigestOf(c.hash, c.message), c.digest) << c.hash.name << " again";
    }
}

TEST_F(HashProviderTest, MillionBytesInUpdates) {
    struct Case {
        const Hash& hash;
        const char* digest;
    };
    const Case cases[] = {
        {kMd5, "7707d6ae4e027c70eea2a935c2296f21"},
        {kSha256, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // A million bytes exceed the 16-bit length of one call, so they go in as 1000 pieces. As 1000
    // is 15 * 64 + 40, the second piece finds 40 bytes waiting, which tests the joining of pieces
    // across blocks.
    const std::string chunk(1000, 'a');
    for (const Case& c : cases) {
        const CryptoHandles_t& h = c.hash.handles();
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(CryptoProcess(h.provider, h.context, Bytes(chunk), 1000, nullptr, nullptr),
                      kCryptoOk);
        }
        uint8_t out[32];
        uint16_t out_length = sizeof out;
        // Adds no bytes but asks for the output, which finishes the hash. The data pointer must
        // still not be null, so the chunk is passed with length 0.
        ASSERT_EQ(CryptoProcess(h.provider, h.context, Bytes(chunk), 0, out, &out_length),
                  kCryptoOk);
        EXPECT_EQ(ToHex(out, out_length), c.digest) << c.hash.name;
    }
}

TEST_F(HashProviderTest, RefusalsWriteNothingAndKeepTheRunningHash) {
    for (const Hash* hash : {&kMd5, &kSha256}) {
        const CryptoHandles_t& h = hash->handles();
        uint8_t out[32];
        // A known fill makes a write by a refused call visible in the check below.
        std::memset(out, 0xEE, sizeof out);
        // One byte too few for the digest; the refusal must also leave this value as it was.
        uint16_t short_length = static_cast<uint16_t>(hash->size - 1);
        EXPECT_EQ(CryptoProcess(h.provider, h.context, Bytes("abc"), 3, out, &short_length),
                  kCryptoBadArgument);
        EXPECT_EQ(short_length, hash->size - 1);
        EXPECT_EQ(CryptoProcess(h.provider, h.context, Bytes("abc"), 3, out, nullptr),
                  kCryptoBadArgument);
        EXPECT_EQ(CryptoProcess(h.provider, h.context, nullptr, 0, out, &short_length),
                  kCryptoBadArgument);
        // The first value flips one bit of the right context and the second sets the lowest. The
        // output length is large enough here, so the context alone causes the refusal.
        for (uint32_t bad : {h.context ^ 0x00010000u, h.context | 1u}) {
            uint16_t length = sizeof out;
            EXPECT_EQ(CryptoProcess(h.provider, bad, Bytes("abc"), 3, out, &length),
                      kCryptoBadContext);
        }
        for (uint8_t b : out) {
            ASSERT_EQ(b, 0xEE) << hash->name;
        }
        // None of the refused calls fed the running hash.
        EXPECT_EQ(DigestOf(*hash, "abc"), hash == &kMd5 ? "900150983cd24fb0d6963f7d28e17f72"
                                                        : "ba7816bf8f01cfea414140de5dae2223b00361a"
                                                          "396177a9cb410ff61f20015ad");
    }
}

// Calls the descriptor's entries without the registry, but on the same context that the registry's
// callers use.
TEST_F(HashProviderTest, ContextOperationsOfTheDescriptor) {
    const CryptoProvider_t* md5 = nullptr;
    ASSERT_EQ(Md5GetProvider(&md5), kCryptoOk);
    EXPECT_EQ(Md5GetProvider(nullptr), kCryptoNotReady);
    // Without an Attach entry the registry's first attach succeeds by counting alone.
    EXPECT_EQ(md5->Attach, nullptr);
    EXPECT_EQ(md5->Encrypt, nullptr);
    EXPECT_EQ(md5->GetStatus(), kCryptoContextOpen);
    uint32_t context = 0;
    EXPECT_EQ(md5->OpenContext(&context), kCryptoLockFailed);  // the one context is open
    // The tag of the other algorithm is refused and leaves the context open, so the right one can
    // still close it.
    EXPECT_EQ(md5->CloseContext(kSha256Context), kCryptoBadContext);
    ASSERT_EQ(md5->CloseContext(kMd5Context), kCryptoOk);
    EXPECT_EQ(md5->GetStatus(), kCryptoOk);
    EXPECT_EQ(md5->CloseContext(kMd5Context), kCryptoBadContext);
    uint8_t out[16];
    uint16_t length = sizeof out;
    EXPECT_EQ(md5->Digest(kMd5Context, Bytes("a"), 1, out, &length), kCryptoBadContext);
    // Opening it again is needed for the digest below and for any test that runs later, since the
    // start-up is not repeated.
    ASSERT_EQ(md5->OpenContext(&context), kCryptoOk);
    EXPECT_EQ(context, kMd5Context);
    EXPECT_EQ(DigestOf(kMd5, "a"), "0cc175b9c0f1b6a831c399e269772661");
}

}  // namespace
