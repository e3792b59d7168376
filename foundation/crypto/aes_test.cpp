/*
 * Checks the block cipher alone against published vectors, then the counter-mode provider built on
 * it through its operation table. The provider tests share a fixture that starts the providers and
 * fetches the table, and a helper that runs one encryption with an output buffer as long as the
 * input. They cover known answers, counter carry, a partial last block, refused arguments and the
 * opening and closing of the context. That context is one per process, so a test that closes it
 * has to open it again.
 */
#include "foundation/crypto/aes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/crypto/crypto_test_util.h"

namespace {

TEST(AesTest, Fips197BlockVectors) {
    struct Case {
        const char* key;
        const char* cipher;
    };
    // FIPS-197 appendix C: plaintext 00112233445566778899aabbccddeeff.
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    const std::vector<uint8_t> plain = FromHex("00112233445566778899aabbccddeeff");
    for (const Case& c : cases) {
        const std::vector<uint8_t> key = FromHex(c.key);
        AesKeySchedule schedule;
        // The key length alone selects the variant: 16, 24 and 32 bytes give 10, 12 and 14 rounds.
        ASSERT_TRUE(AesExpandKey(key.data(), static_cast<uint16_t>(key.size()), &schedule));
        uint8_t out[16];
        AesEncryptBlock(schedule, plain.data(), out);
        EXPECT_EQ(ToHex(out, 16), c.cipher) << c.key;
    }
    AesKeySchedule schedule;
    // The buffer holds only 16 bytes, so the length has to be refused before the key is read.
    EXPECT_FALSE(AesExpandKey(plain.data(), 20, &schedule));
}

// The tests expect the provider's context to be open once SetUp is done. A failed assertion in
// SetUp keeps the test body from running, so aes_ is not used while null.
class AesProviderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProvidersStarted());
        ASSERT_EQ(AesGetProvider(&aes_), kCryptoOk);
    }

    // Runs the provider's Encrypt; the output is sized to the input.
    uint16_t Run(const std::vector<uint8_t>& key, const std::vector<uint8_t>& counter,
                 const std::vector<uint8_t>& data, std::vector<uint8_t>* out,
                 uint32_t context = kAesContext) {
        // The record holds only pointers to the vectors, which live until the call is over. The
        // two trailing zeros fill the reserved fields.
        const CryptoAesParams_t params = {counter.data(),
                                          static_cast<uint16_t>(counter.size()),
                                          key.data(),
                                          static_cast<uint16_t>(key.size()),
                                          0,
                                          0};
        out->assign(data.size(), 0);
        // Goes in as the room in the output and comes back as the number of bytes written.
        uint16_t length = static_cast<uint16_t>(out->size());
        const uint16_t status =
            aes_->Encrypt(context, data.data(), static_cast<uint16_t>(data.size()), &params,
                          out->data(), &length);
        // The length is checked on success only, so tests of refused calls can use this helper
        // too.
        if (status == kCryptoOk) {
            EXPECT_EQ(length, data.size());
        }
        return status;
    }

    // Points to the provider's own constant table; nothing here frees it.
    const CryptoProvider_t* aes_ = nullptr;
};

TEST_F(AesProviderTest, CounterModeStandardVectors) {
    struct Case {
        const char* key;
        const char* counter;
        const char* plain;
        const char* cipher;
    };
    // Four blocks, so the counter has to advance three times. The first step already carries: its
    // last bytes fe ff become ff 00.
    const char* kSp800Plain =
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
    // A counter of 32 hex digits is used whole; one of 16 digits is completed from the key column.
    // The first such row starts at the counter block 00000030 0000000000000000 00000001.
    const Case cases[] = {
        // NIST SP 800-38A F.5.1, F.5.3, F.5.5
        {"2b7e151628aed2a6abf7158809cf4f3c", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff", kSp800Plain,
         "874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff"
         "5ae4df3edbd5d35e5b4f09020db03eab1e031dda2fbe03d1792170a0f3009cee"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff",
         kSp800Plain,
         "1abc932417521ca24f2b0459fe7e6e0b090339ec0aa6faefd5ccc2c6f4ce8e94"
         "1e36b26bd1ebc670d1bd1d665620abf74f78a7f6d29809585a97daec58c6b050"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff", kSp800Plain,
         "601ec313775789a5b7a7f504bbf3d228f443e3ca4d62b59aca84e990cacaf5c5"
         "2b0930daa23de94ce87017ba2d84988ddfc9c58db67aada613c2dd08457941a6"},
        // RFC 3686 test vectors 1, 2 and 7 with the 8-byte IV: key, nonce
        // and initial block count in the key material.
        {"ae6852f8121067cc4bf7a5765577f39e"
         "00000030"
         "00000001",
         "0000000000000000", "53696e676c6520626c6f636b206d7367",
         "e4095d4fb7a7b3792d6175a3261311b8"},
        {"7e24067817fae0d743d6ce1f32539163"
         "006cb6db"
         "00000001",
         "c0543b59da48d90b", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "5104a106168a72d9790d41ee8edad388eb2e1efc46da57c8fce630df9141be28"},
        {"776beff2851db06f4c8a0542c8696f6c6a81af1eec96b4d37fc1d689e6c1c104"
         "00000060"
         "00000001",
         "db5672c97aa8f0b2", "53696e676c6520626c6f636b206d7367",
         "145ad01dbf824ec7560863dc71e3e0c0"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        ASSERT_EQ(Run(FromHex(c.key), FromHex(c.counter), FromHex(c.plain), &out), kCryptoOk)
            << c.key;
        EXPECT_EQ(ToHex(out.data(), out.size()), c.cipher) << c.key;
        // Decrypting is the same operation.
        std::vector<uint8_t> back;
        ASSERT_EQ(Run(FromHex(c.key), FromHex(c.counter), out, &back), kCryptoOk);
        // Both runs start from the same counter and so make the same keystream, which cancels: (p
        // ^ s) ^ s = p. The helper calls Encrypt both times.
        EXPECT_EQ(ToHex(back.data(), back.size()), c.plain);
    }
}

TEST_F(AesProviderTest, CounterCarriesUpToByteOneOnly) {
    const std::vector<uint8_t> key(16, 0x42);
    // The increment wraps bytes 15 down to 1 from FF to 00 and the last carry is dropped, so byte
    // 0 stays 7A instead of becoming 7B.
    std::vector<uint8_t> counter(16, 0xFF);
    counter[0] = 0x7A;
    // The second block's counter: byte 0 kept, every other byte wrapped to 0.
    std::vector<uint8_t> second(16, 0x00);
    second[0] = 0x7A;
    // Encrypting zeros yields the keystream itself, which makes the blocks of the two runs
    // directly comparable.
    const std::vector<uint8_t> zeros(32, 0);
    std::vector<uint8_t> two_blocks, from_second;
    ASSERT_EQ(Run(key, counter, zeros, &two_blocks), kCryptoOk);
    ASSERT_EQ(Run(key, second, std::vector<uint8_t>(16, 0), &from_second), kCryptoOk);
    // Block two of the first run must equal block one of a run that starts at the expected next
    // counter.
    EXPECT_EQ(ToHex(two_blocks.data() + 16, 16), ToHex(from_second.data(), 16));
}

TEST_F(AesProviderTest, PartialLastPieceAndRoundTrip) {
    const std::vector<uint8_t> key(32, 0x11);
    const std::vector<uint8_t> counter(16, 0x01);
    // Two full blocks and 5 bytes, so the last keystream block is used only in part.
    std::vector<uint8_t> data(37);
    for (size_t i = 0; i < data.size(); ++i) {
        // The largest value is 36 x 7 = 252, so nothing wraps and the bytes all differ; a
        // misplaced one would show.
        data[i] = static_cast<uint8_t>(i * 7);
    }
    std::vector<uint8_t> cipher, back;
    ASSERT_EQ(Run(key, counter, data, &cipher), kCryptoOk);
    ASSERT_EQ(Run(key, counter, cipher, &back), kCryptoOk);
    EXPECT_EQ(back, data);
}

TEST_F(AesProviderTest, RefusedArguments) {
    const std::vector<uint8_t> data(16, 0);
    std::vector<uint8_t> out;
    struct Case {
        size_t key_length;
        size_t counter_length;
        uint32_t context;
    };
    // Each row has one thing wrong. {16, 8}, for example, brings a bare key where the short
    // counter also needs 4 bytes of nonce and 4 of count behind it.
    const Case cases[] = {
        {20, 16, kAesContext},  // no such key size
        {16, 8, kAesContext},   // an IV needs 24 or 40 bytes of material
        {32, 8, kAesContext},       {24, 12, kAesContext},  // neither a block nor an IV
        {16, 16, kAesContext | 1u},                         // non-zero context index
        {16, 16, kSha256Context},                           // another provider's tag
    };
    // The fill values do not matter, since these calls are refused for their lengths or their
    // context.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::vector<uint8_t>(c.key_length, 1),
                      std::vector<uint8_t>(c.counter_length, 2), data, &out, c.context),
                  kCryptoBadArgument)
            << c.key_length << "/" << c.counter_length;
    }
    const std::vector<uint8_t> key(16, 1), counter(16, 2);
    // Valid on its own, so the output buffer is the only fault in the first call: 8 bytes of room
    // for 16 of data.
    const CryptoAesParams_t params = {counter.data(), 16, key.data(), 16, 0, 0};
    uint8_t small[8];
    uint16_t length = sizeof small;
    EXPECT_EQ(aes_->Encrypt(kAesContext, data.data(), 16, &params, small, &length),
              kCryptoBadArgument);
    // A refused call leaves the caller's length as it was; it is written only on success.
    EXPECT_EQ(length, sizeof small);
    EXPECT_EQ(aes_->Encrypt(kAesContext, data.data(), 16, nullptr, small, &length),
              kCryptoBadArgument);
    // A stated key length of 16 does not help when the key pointer is null.
    const CryptoAesParams_t no_key = {counter.data(), 16, nullptr, 16, 0, 0};
    EXPECT_EQ(aes_->Encrypt(kAesContext, data.data(), 16, &no_key, small, &length),
              kCryptoBadArgument);
    // A cipher offers no digest, and an empty entry is how the table says so. A caller has to test
    // for null before calling.
    EXPECT_EQ(aes_->Digest, nullptr);
}

TEST_F(AesProviderTest, ContextOpensOnceAndClosesWithItsHandle) {
    // Already open when the test begins, which is why the next OpenContext is refused.
    EXPECT_EQ(aes_->GetStatus(), kCryptoContextOpen);
    uint32_t context = 0;
    EXPECT_EQ(aes_->OpenContext(&context), kCryptoLockFailed);
    // The null pointer is checked before the open state, so it gets its own status even while the
    // context is open.
    EXPECT_EQ(aes_->OpenContext(nullptr), kCryptoBadArgument);
    // The handle must match exactly. A wrong one leaves the context open, as the successful close
    // below shows.
    EXPECT_EQ(aes_->CloseContext(kAesContext | 1u), kCryptoBadContext);
    ASSERT_EQ(aes_->CloseContext(kAesContext), kCryptoOk);
    // The status query answers plain success for a closed context; only an open one has a code of
    // its own.
    EXPECT_EQ(aes_->GetStatus(), kCryptoOk);
    std::vector<uint8_t> out;
    // Key, counter and data are all valid here, so the refusal comes from the closed context
    // alone.
    EXPECT_EQ(Run(std::vector<uint8_t>(16, 1), std::vector<uint8_t>(16, 2),
                  std::vector<uint8_t>(16, 0), &out),
              kCryptoBadArgument);
    // Opens the context again, which shows that closing is not final and leaves the shared state
    // as the test found it.
    ASSERT_EQ(aes_->OpenContext(&context), kCryptoOk);
    EXPECT_EQ(context, kAesContext);
}

}  // namespace
