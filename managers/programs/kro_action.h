// CKroAction: what a program does to an area or a point: the target, eighteen
// setting bytes, two values kept as their stored bytes, a mode value and six
// temperatures.  Nothing in this system interprets the settings; they are
// kept, checked and stored.  Stored form, 62 bytes: target type and
// identifier (int32 each), bytes 1..10, T1, T2, float 1, the mode value
// (int32), bytes 11..17, float 2, byte 18, T3..T6 (temperatures as 4-byte
// single-precision values).
#pragma once

#include <array>
#include <cstdint>

#include "foundation/containers/area_pnt_id.h"
#include "foundation/containers/obj_array.h"
#include "foundation/time/temp_value.h"

class CUtlFFSFileExt;

class CKroAction {
public:
    static constexpr int32_t kStoredBytes = 62;
    static constexpr int32_t kSettingBytes = 18;

    CKroAction() { Reset(); }
    virtual ~CKroAction() = default;
    CKroAction(const CKroAction&) = default;
    CKroAction& operator=(const CKroAction&) = default;

    // Target {0, -1}; every setting byte 0 but byte 17, which is 3; float 1
    // -1.0, float 2 0.0; mode value 3; T1 and T2 25, T3 and T5 70, T4 and T6
    // -30.
    virtual void Reset();

    // The 62 bytes in order; false on a short read, a target type outside
    // 0..2 (before any setting byte is read), a mode value outside 0..3, or
    // setting bytes that IsValid refuses.  Members read before a failure
    // keep what was read.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file);
    // The same 62 bytes; true when every write succeeded.
    [[nodiscard]] bool Save(CUtlFFSFileExt& file);
    // Whether each of bytes 1..17 holds one of the values its place accepts.
    bool IsValid() const;

    // Setting byte n, 1..18.
    uint8_t GetByte(int32_t n) const { return m_Bytes.at(static_cast<size_t>(n - 1)); }
    void SetByte(int32_t n, uint8_t value) { m_Bytes.at(static_cast<size_t>(n - 1)) = value; }
    // Temperature n, 1..6.
    const TempValue_t& GetTemp(int32_t n) const { return m_Temps.at(static_cast<size_t>(n - 1)); }
    void SetTemp(int32_t n, const TempValue_t& value) {
        m_Temps.at(static_cast<size_t>(n - 1)) = value;
    }
    // The single-precision values of the two stored floats.
    float GetFloat1() const;
    float GetFloat2() const;

    const CMiraCtrlAreaPntID& GetTarget() const { return m_Target; }
    void SetTarget(const CMiraCtrlAreaPntID& target) { m_Target = target; }
    int32_t GetMode() const { return m_nMode; }
    void SetMode(int32_t mode) { m_nMode = mode; }

private:
    template <class Io>
    bool Transfer(Io& io);

    CMiraCtrlAreaPntID m_Target;
    int32_t m_nMode = 3;
    std::array<uint8_t, kSettingBytes> m_Bytes{};
    std::array<uint8_t, 4> m_Float1{};
    std::array<uint8_t, 4> m_Float2{};
    std::array<TempValue_t, 6> m_Temps{};
};

// The action list of the programs: room for 25, grow step 25.
class CKroActionArray : public CUtlObjArray<CKroAction> {
public:
    static constexpr int32_t kRoom = 25;

    CKroActionArray() : CUtlObjArray<CKroAction>(kRoom, kRoom) {}
    CKroActionArray(const CKroActionArray&) = default;
    CKroActionArray& operator=(const CKroActionArray&) = default;
};
