// Little-endian stored records built byte by byte for the tests of the
// energy-management files (independent of the file layer's writers).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

class LeRecord {
public:
    LeRecord& Int32(int32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<char>(static_cast<uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    LeRecord& Int8(uint8_t value) {
        bytes_.push_back(static_cast<char>(value));
        return *this;
    }
    LeRecord& Float32(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        return Int32(static_cast<int32_t>(bits));
    }
    // n UTF-16 code units: the text, then zeros.
    LeRecord& WStr(const std::u16string& text, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const char16_t c = i < text.size() ? text[i] : 0;
            bytes_.push_back(static_cast<char>(c & 0xFF));
            bytes_.push_back(static_cast<char>(c >> 8));
        }
        return *this;
    }
    LeRecord& Text(const std::string& text) {
        bytes_ += text;
        return *this;
    }
    LeRecord& Fill(size_t n, uint8_t value) {
        bytes_.append(n, static_cast<char>(value));
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
