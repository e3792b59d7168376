// Helpers of the provider tests: hex texts of byte runs and back, and a
// start of the process-wide providers that runs once per test program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/crypto/crypto_start.h"

inline std::string ToHex(const uint8_t* bytes, size_t n) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

inline std::vector<uint8_t> FromHex(const std::string& text) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

inline const uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

inline bool ProvidersStarted() {
    static const bool started = StartCryptoProviders();
    return started;
}
