/*
 * Brings up MD5, SHA-256 and AES through the process-wide registry and keeps their handles and the
 * cipher's parameters in file-level variables, which the accessors return by reference. The key
 * setting is checked and decoded at compile time, so StartCryptoProviders only has to point the
 * parameter record at the finished bytes.
 */
#include "foundation/crypto/crypto_start.h"

#include <string_view>

#include "foundation/crypto/crypto_registry.h"
#include "foundation/strings/hex_digits.h"

// The cipher's key material is a deployment setting, given to the build as
// 64 hex digits (cmake/settings.cmake); empty means none.
#ifndef TABULON_AES_KEY_MATERIAL
#define TABULON_AES_KEY_MATERIAL ""
#endif

namespace {

constexpr std::string_view kKeyHex = TABULON_AES_KEY_MATERIAL;
constexpr uint16_t kKeyMaterialSize = 32;

constexpr bool KeyHexValid() {
    if (kKeyHex.empty()) {
        return true;
    }
    if (kKeyHex.size() != 2 * kKeyMaterialSize) {
        return false;
    }
    for (char c : kKeyHex) {
        if (HexDigitValue(c) < 0) {
            return false;
        }
    }
    return true;
}
// DecodeKeyMaterial does not check its digits, so it relies on this: a wrong length or a character
// that is no hex digit stops the build.
static_assert(KeyHexValid(), "TABULON_AES_KEY_MATERIAL must be empty or 64 hex digits");

struct KeyMaterial {
    uint8_t bytes[kKeyMaterialSize] = {};
};

constexpr KeyMaterial DecodeKeyMaterial() {
    KeyMaterial key;
    if (!kKeyHex.empty()) {
        for (uint16_t i = 0; i < kKeyMaterialSize; ++i) {
            // Two digits make one byte, the high half first: "3f" gives 3 * 16 + 15 = 63. Byte 1
            // comes from characters 2 and 3.
            key.bytes[i] = static_cast<uint8_t>(HexDigitValue(kKeyHex[2 * i]) * 16 +
                                                HexDigitValue(kKeyHex[2 * i + 1]));
        }
    }
    return key;
}

constexpr KeyMaterial kKeyMaterial = DecodeKeyMaterial();
constexpr uint8_t kCounterBlock[16] = {};

CryptoHandles_t g_md5;
CryptoHandles_t g_sha256;
CryptoHandles_t g_aes;
CryptoAesParams_t g_aes_params = {};

// The last status speaks for all four steps. A failed Start makes Attach answer kCryptoNotStarted,
// the count stays 0, and OpenContext then answers kCryptoNotAttached.
bool StartOne(CryptoDescriptorGetter getter, CryptoHandles_t& handles) {
    CryptoRegister(getter, &handles.provider);
    CryptoStart(handles.provider);
    CryptoAttach(handles.provider);
    return CryptoOpenContext(handles.provider, &handles.context) == kCryptoOk;
}

}  // namespace

bool StartCryptoProviders() {
    // Has to come first, as an unprepared registry refuses each of the calls in StartOne.
    ProcessCryptoRegistry().Prepare();
    if (!StartOne(&Md5GetProvider, g_md5) || !StartOne(&Sha256GetProvider, g_sha256) ||
        !StartOne(&AesGetProvider, g_aes)) {
        return false;
    }
    // Reached only when all three contexts are open. The record keeps pointers, which stay valid
    // because both arrays last as long as the program.
    g_aes_params.counter_block = kCounterBlock;
    g_aes_params.counter_length = sizeof kCounterBlock;
    g_aes_params.key_material = kKeyMaterial.bytes;
    g_aes_params.key_length = kKeyHex.empty() ? 0 : kKeyMaterialSize;
    g_aes_params.reserved32 = 0;
    g_aes_params.reserved16 = 0;
    return true;
}

const CryptoHandles_t& Md5Handles() {
    return g_md5;
}
const CryptoHandles_t& Sha256Handles() {
    return g_sha256;
}
const CryptoHandles_t& AesHandles() {
    return g_aes;
}
const CryptoAesParams_t& CryptoAesParameters() {
    return g_aes_params;
}
