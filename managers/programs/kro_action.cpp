/*
 * Keeps, checks and stores one action record. A single table of steps gives the field order, and
 * one template walks it with either a reader or a writer, so loading and saving cannot drift
 * apart. After the whole record has been read, Load also checks the setting bytes against a table
 * of bit masks. Both floats are held as raw bytes and turned into numbers only when asked for.
 */
#include "managers/programs/kro_action.h"

#include <bit>
#include <initializer_list>
#include <iterator>

#include "foundation/files/little_endian.h"
#include "managers/programs/kro_const_temp.h"
#include "managers/programs/program_io.h"

namespace {

// The stored form as a list of runs of fields, in file order.
enum class Field { kTarget, kBytes, kTemps, kFloat1, kMode, kFloat2 };

struct Step {
    Field field;
    size_t first;  // the first setting byte or temperature of the run (0-based)
    size_t count;
};

// The offsets follow from this order: target at 0, bytes 1..10 at 8, T1 and T2 at 18, float 1 at
// 26, mode at 30, bytes 11..17 at 34, float 2 at 41, byte 18 at 45, T3..T6 at 46, end at 62.
constexpr Step kLayout[] = {
    {Field::kTarget, 0, 1}, {Field::kBytes, 0, 10}, {Field::kTemps, 0, 2},
    {Field::kFloat1, 0, 1}, {Field::kMode, 0, 1},   {Field::kBytes, 10, 7},
    {Field::kFloat2, 0, 1}, {Field::kBytes, 17, 1}, {Field::kTemps, 2, 4},
};

constexpr int32_t kMaxMode = 3;

// The values a setting byte accepts, one bit per value 0..63.
constexpr uint64_t Values(std::initializer_list<int> values) {
    uint64_t mask = 0;
    for (int v : values) {
        // The 1 is 64 bits wide because value 32 needs bit 32. {0, 1, 2, 4} gives 1 + 2 + 4 + 16 =
        // 23.
        mask |= uint64_t{1} << v;
    }
    return mask;
}
constexpr uint64_t kFlags6 = Values({0, 1, 2, 4, 8, 16, 32});
constexpr uint64_t kFlags4 = Values({0, 1, 2, 4, 8});
constexpr uint64_t kFlags3 = Values({0, 1, 2, 4});
constexpr uint64_t kOnOff = Values({0, 1});
constexpr uint64_t kUpTo2 = Values({0, 1, 2});
constexpr uint64_t kOneToTen = Values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

// Bytes 1..17; byte 18 takes any value.
constexpr uint64_t kAccepted[17] = {
    kFlags6, kOnOff, kFlags3, kUpTo2, kUpTo2,  kFlags6, kFlags4, kFlags6,   kUpTo2,
    kUpTo2,  kOnOff, kOnOff,  kOnOff, kFlags3, kFlags6, kUpTo2,  kOneToTen,
};

// A float as its four stored (little-endian) bytes, and back.
std::array<uint8_t, 4> FloatBytes(float value) {
    std::array<uint8_t, 4> bytes{};
    PutLE32(bytes.data(), std::bit_cast<uint32_t>(value));
    return bytes;
}

float BytesFloat(const std::array<uint8_t, 4>& bytes) {
    return std::bit_cast<float>(GetLE32(bytes.data()));
}

}  // namespace

void CKroAction::Reset() {
    m_Target = CMiraCtrlAreaPntID{};
    m_Bytes.fill(0);
    // Byte 17 accepts 1..10, so the 0 left by the fill would make a new action fail IsValid.
    m_Bytes[16] = 3;
    m_Float1 = FloatBytes(-1.0f);
    m_Float2 = FloatBytes(0.0f);
    m_nMode = 3;
    const TempValue_t& t25 = GetKroConstTemp(KroConstTemp::k25);
    const TempValue_t& t70 = GetKroConstTemp(KroConstTemp::k70);
    const TempValue_t& t_30 = GetKroConstTemp(KroConstTemp::kMinus30);
    m_Temps = {t25, t25, t70, t_30, t70, t_30};
}

template <class Io>
bool CKroAction::Transfer(Io& io) {
    for (const Step& step : kLayout) {
        for (size_t k = step.first; k < step.first + step.count; ++k) {
            bool done = false;
            switch (step.field) {
                case Field::kTarget:
                    done = io.Target(m_Target);
                    break;
                case Field::kBytes:
                    done = io.Byte(m_Bytes[k]);
                    break;
                case Field::kTemps:
                    done = io.Temp(m_Temps[k]);
                    break;
                case Field::kFloat1:
                    done = io.Raw(m_Float1.data(), 4);
                    break;
                case Field::kMode:
                    done = io.Int(m_nMode, 0, kMaxMode);
                    break;
                case Field::kFloat2:
                    done = io.Raw(m_Float2.data(), 4);
                    break;
            }
            // Stops at the first failure, so the fields after it keep their old values.
            if (!done) {
                return false;
            }
        }
    }
    return true;
}

bool CKroAction::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    return Transfer(reader) && IsValid();
}

bool CKroAction::Save(CUtlFFSFileExt& file) {
    CKroProgramWriter writer(file);
    return Transfer(writer);
}

bool CKroAction::IsValid() const {
    for (size_t i = 0; i < std::size(kAccepted); ++i) {
        const uint8_t value = m_Bytes[i];
        // The size test comes first because shifting a 64-bit value by 64 or more is undefined. If
        // byte 3 is 3, its mask 23 >> 3 is 2, whose low bit is 0, so it is refused; 4 gives 1 and
        // passes.
        if (value >= 64 || ((kAccepted[i] >> value) & 1) == 0) {
            return false;
        }
    }
    return true;
}

float CKroAction::GetFloat1() const {
    return BytesFloat(m_Float1);
}

float CKroAction::GetFloat2() const {
    return BytesFloat(m_Float2);
}
