/*
 * Checks the registry's status codes and call order with fake providers, then the result of the
 * real start-up. The fixture gives each of its tests a newly prepared registry and resets the
 * counters and the Init status that the fakes share. The last test works on the process-wide
 * registry instead, which the real providers have filled, and so expects fixed handles and no free
 * slot.
 */
#include "foundation/crypto/crypto_registry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/crypto/crypto_test_util.h"

namespace {

// Fake providers that count the calls the registry makes.
int g_inits = 0;
int g_attaches = 0;
// What FakeInit answers; a test sets it to an error to make Start fail.
uint16_t g_init_status = kCryptoOk;

uint16_t FakeInit() {
    ++g_inits;
    return g_init_status;
}
uint16_t FakeAttach() {
    ++g_attaches;
    return kCryptoOk;
}
uint16_t FakeOpen(uint32_t* context) {
    *context = 0x12340000u;
    return kCryptoOk;
}
// Hands the input length back as the output length, so a test can see that Process passed both
// arguments through.
uint16_t FakeDigest(uint32_t, const uint8_t*, uint16_t length, uint8_t*, uint16_t* out_length) {
    *out_length = length;
    return kCryptoOk;
}

// The entries go by position; the null ones at the front half are GetStatus and Term, which the
// registry does not call.
const CryptoProvider_t kFull = {&FakeInit, &FakeAttach, nullptr, nullptr, &FakeOpen,
                                nullptr,   &FakeDigest, nullptr, nullptr};
const CryptoProvider_t kBare = {};

uint16_t GetFull(const CryptoProvider_t** d) {
    return CryptoGiveDescriptor(&kFull, d);
}
// The registry tells providers apart by getter, not by descriptor. Three getters for the same
// empty descriptor therefore count as three providers, enough to fill the table and overflow it.
uint16_t GetBare(const CryptoProvider_t** d) {
    return CryptoGiveDescriptor(&kBare, d);
}
uint16_t GetBare2(const CryptoProvider_t** d) {
    return CryptoGiveDescriptor(&kBare, d);
}
uint16_t GetBare3(const CryptoProvider_t** d) {
    return CryptoGiveDescriptor(&kBare, d);
}
uint16_t GetFails(const CryptoProvider_t**) {
    return kCryptoNotReady;
}
// Reports success but gives no descriptor, to reach the second half of the check in Register.
uint16_t GetsNothing(const CryptoProvider_t** d) {
    *d = nullptr;
    return kCryptoOk;
}

class CryptoRegistryTest : public testing::Test {
protected:
    void SetUp() override {
        g_inits = 0;
        g_attaches = 0;
        g_init_status = kCryptoOk;
        registry_.Prepare();
    }
    CryptoRegistry registry_;
};

// Stands outside the fixture, whose SetUp would prepare the registry. The handle is well formed,
// so kCryptoNotReady shows that readiness is tested before the handle.
TEST(CryptoRegistryStateTest, NotReadyBeforePrepare) {
    CryptoRegistry registry;
    uint16_t handle = 0;
    uint32_t context = 0;
    uint16_t length = 0;
    EXPECT_EQ(registry.Register(&GetFull, &handle), kCryptoNotReady);
    EXPECT_EQ(registry.Start(kCryptoHandleTag), kCryptoNotReady);
    EXPECT_EQ(registry.Attach(kCryptoHandleTag), kCryptoNotReady);
    EXPECT_EQ(registry.OpenContext(kCryptoHandleTag, &context), kCryptoNotReady);
    EXPECT_EQ(registry.Process(kCryptoHandleTag, 0, nullptr, 0, nullptr, &length), kCryptoNotReady);
}

TEST_F(CryptoRegistryTest, RegisterFillsTheLowestFreeSlot) {
    uint16_t handle = 0;
    // The refused calls come first, so that the first handle given out proves they took no slot.
    EXPECT_EQ(registry_.Register(nullptr, &handle), kCryptoBadArgument);
    EXPECT_EQ(registry_.Register(&GetFull, nullptr), kCryptoBadArgument);
    EXPECT_EQ(registry_.Register(&GetFails, &handle), kCryptoNoDescriptor);
    EXPECT_EQ(registry_.Register(&GetsNothing, &handle), kCryptoNoDescriptor);
    ASSERT_EQ(registry_.Register(&GetFull, &handle), kCryptoOk);
    EXPECT_EQ(handle, 0xAC00);  // the failed getters left slot 0 free
    EXPECT_EQ(registry_.Register(&GetFull, &handle), kCryptoRegistered);
    ASSERT_EQ(registry_.Register(&GetBare, &handle), kCryptoOk);
    EXPECT_EQ(handle, 0xAC01);
    ASSERT_EQ(registry_.Register(&GetBare2, &handle), kCryptoOk);
    EXPECT_EQ(handle, 0xAC02);
    // With all three slots taken, a new getter finds no room, while a known one is still reported
    // as registered.
    EXPECT_EQ(registry_.Register(&GetBare3, &handle), kCryptoNoFreeSlot);
    EXPECT_EQ(registry_.Register(&GetBare, &handle), kCryptoRegistered);
}

TEST_F(CryptoRegistryTest, InvalidHandles) {
    uint16_t handle = 0;
    // Fills slot 0 only, which makes 0xAC01 a well-formed handle of an empty slot.
    ASSERT_EQ(registry_.Register(&GetFull, &handle), kCryptoOk);
    uint32_t context = 0;
    uint16_t length = 0;
    // Wrong tag bits, an index beyond the slots, an empty slot.
    for (uint16_t bad : {uint16_t{0xA800}, uint16_t{0xAC03}, uint16_t{0xAC01}, uint16_t{0xAD00},
                         uint16_t{0x0000}}) {
        EXPECT_EQ(registry_.Start(bad), kCryptoBadProvider) << bad;
        EXPECT_EQ(registry_.Attach(bad), kCryptoBadProvider) << bad;
        EXPECT_EQ(registry_.OpenContext(bad, &context), kCryptoBadProvider) << bad;
        EXPECT_EQ(registry_.Process(bad, 0, nullptr, 0, nullptr, &length), kCryptoBadProvider);
    }
}

TEST_F(CryptoRegistryTest, StartAttachOpenProcessInOrder) {
    uint16_t handle = 0;
    ASSERT_EQ(registry_.Register(&GetFull, &handle), kCryptoOk);
    uint32_t context = 0;
    uint16_t length = 0;
    // Each operation is first tried too early: Attach before Start, then OpenContext and Process
    // before Attach.
    EXPECT_EQ(registry_.Attach(handle), kCryptoNotStarted);
    EXPECT_EQ(registry_.OpenContext(handle, &context), kCryptoNotAttached);
    EXPECT_EQ(registry_.Process(handle, 0, nullptr, 0, nullptr, &length), kCryptoNotAttached);

    // Start must return the provider's own error unchanged.
    g_init_status = kCryptoLockFailed;
    EXPECT_EQ(registry_.Start(handle), kCryptoLockFailed);
    EXPECT_EQ(registry_.Attach(handle), kCryptoNotStarted);  // a failed Init does not start
    g_init_status = kCryptoOk;
    EXPECT_EQ(registry_.Start(handle), kCryptoOk);
    EXPECT_EQ(registry_.Start(handle), kCryptoNotReady);
    // The failed and the successful Start each called Init; the third was refused before reaching
    // it.
    EXPECT_EQ(g_inits, 2);

    EXPECT_EQ(registry_.Attach(handle), kCryptoOk);
    EXPECT_EQ(registry_.Attach(handle), kCryptoOk);  // counted, no second call
    EXPECT_EQ(g_attaches, 1);

    ASSERT_EQ(registry_.OpenContext(handle, &context), kCryptoOk);
    EXPECT_EQ(context, 0x12340000u);
    const uint8_t data[5] = {};
    EXPECT_EQ(registry_.Process(handle, context, data, 5, nullptr, &length), kCryptoOk);
    EXPECT_EQ(length, 5);
}

// In the empty descriptor a missing Init or Attach passes as success, but a missing Digest gives
// kCryptoNoOperation, since there is no result to return.
TEST_F(CryptoRegistryTest, EmptyEntriesCountAsSuccessOrAreMissing) {
    uint16_t handle = 0;
    ASSERT_EQ(registry_.Register(&GetBare, &handle), kCryptoOk);
    EXPECT_EQ(registry_.Start(handle), kCryptoOk);
    EXPECT_EQ(registry_.Attach(handle), kCryptoOk);
    uint16_t length = 0;
    EXPECT_EQ(registry_.Process(handle, 0, nullptr, 0, nullptr, &length), kCryptoNoOperation);
}

TEST(CryptoStartTest, FillsTheCipherRecordAndTheProcessRegistryIsFull) {
    // The start runs once per test program, so this holds whichever test asks for it first. The
    // handles below follow from the order of registration: MD5, SHA-256, AES.
    ASSERT_TRUE(ProvidersStarted());
    EXPECT_EQ(Md5Handles().provider, 0xAC00);
    EXPECT_EQ(Sha256Handles().provider, 0xAC01);
    EXPECT_EQ(AesHandles().provider, 0xAC02);
    EXPECT_EQ(Md5Handles().context, kMd5Context);
    EXPECT_EQ(Sha256Handles().context, kSha256Context);
    EXPECT_EQ(AesHandles().context, kAesContext);

    const CryptoAesParams_t& params = CryptoAesParameters();
    ASSERT_NE(params.counter_block, nullptr);
    EXPECT_EQ(params.counter_length, 16);
    const uint8_t zeros[16] = {};
    EXPECT_EQ(std::memcmp(params.counter_block, zeros, 16), 0);
    ASSERT_NE(params.key_material, nullptr);
    // 32 bytes from the build setting, or none when it is left empty.
    EXPECT_TRUE(params.key_length == 32 || params.key_length == 0);
    EXPECT_EQ(params.reserved32, 0u);
    EXPECT_EQ(params.reserved16, 0);
    const CryptoProvider_t* aes = nullptr;
    ASSERT_EQ(AesGetProvider(&aes), kCryptoOk);
    // The 18 characters and two zero bytes make 20 bytes, one AES block of 16 and a part of 4, so
    // the round trip also covers a partial block.
    const uint8_t plain[20] = "configuration text";
    uint8_t cipher[20], back[20];
    uint16_t length = sizeof cipher;
    const uint16_t status =
        aes->Encrypt(AesHandles().context, plain, sizeof plain, &params, cipher, &length);
    if (params.key_length == 32) {
        ASSERT_EQ(status, kCryptoOk);
        ASSERT_EQ(aes->Decrypt(AesHandles().context, cipher, sizeof cipher, &params, back, &length),
                  kCryptoOk);
        EXPECT_EQ(std::memcmp(back, plain, sizeof plain), 0);
    } else {
        EXPECT_EQ(status, kCryptoBadArgument);  // no key: nothing encrypts
    }

    uint16_t handle = 0;
    EXPECT_EQ(CryptoRegister(&Sha256GetProvider, &handle), kCryptoRegistered);
    // The three real providers hold all the slots, so a getter not yet known is turned away.
    EXPECT_EQ(CryptoRegister(&GetBare, &handle), kCryptoNoFreeSlot);
    // A second start finds the contexts open.
    EXPECT_FALSE(StartCryptoProviders());
}

}  // namespace
