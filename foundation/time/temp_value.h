// A temperature in its 2-byte stored form: byte 0 bit 7 the sign and bits
// 0..6 the whole degrees, byte 1 the tenths 0..9.  So 25.4 is 0x19 0x04,
// -3.3 is 0x83 0x03, and 0.0 (and anything that rounds to zero from zero or
// below) is 0x80 0x00.  The range is -127.9 .. 127.9.
#pragma once

#include <cstdint>

struct TempValue_t {
    uint8_t integer = 0x80;  // sign bit and whole degrees
    uint8_t tenths = 0;

    // Clamped to -127 .. 127, then encoded.
    void SetInt(int32_t value);
    // Clamped to -127.9 .. 127.9, then encoded.
    void SetFloat(float value);
    // Rounded half away from zero to a tenth.  A value beyond the range is
    // held at its end and one that is not a number stored as 0.0, so no input
    // can produce a byte pair of another value.
    void Encode(float value);
    // (byte 0 & 0x7F) + byte 1 / 10, negative when bit 7 is set (the stored
    // zero reads -0.0).
    float GetFloat() const;

    static TempValue_t FromFloat(float value);
    static TempValue_t FromInt(int32_t value);

    bool operator==(const TempValue_t& other) const {
        return integer == other.integer && tenths == other.tenths;
    }
    bool operator<(const TempValue_t& other) const { return GetFloat() < other.GetFloat(); }
    bool operator<=(const TempValue_t& other) const {
        return *this == other || GetFloat() < other.GetFloat();
    }
    bool operator>=(const TempValue_t& other) const {
        return *this == other || GetFloat() > other.GetFloat();
    }
    // The float is first made a TempValue_t through SetFloat.
    bool IsLessThan(float value) const;
    bool IsGreaterThan(float value) const;

    // This value; low when it is below low; otherwise high when above high.
    TempValue_t Clamp(const TempValue_t& low, const TempValue_t& high) const;

    // Reads a 4-byte little-endian single-precision value from a controller
    // file (anything with Read(count, destination) returning the count read)
    // and encodes it; true when 4 bytes were read.
    template <class File>
    [[nodiscard]] bool Read(File& file);
    // The same from 4 bytes in hand.
    void EncodeLittleEndian(const uint8_t bytes[4]);
};
static_assert(sizeof(TempValue_t) == 2);

template <class File>
[[nodiscard]] bool TempValue_t::Read(File& file) {
    uint8_t bytes[4] = {};
    if (file.Read(4, bytes) != 4) {
        return false;
    }
    EncodeLittleEndian(bytes);
    return true;
}
