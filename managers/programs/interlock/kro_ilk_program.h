// CKroilkProgram: the controller's interlock program: up to 50 input
// conditions and two outputs, each output a list of actions.  Nothing in
// this system evaluates an interlock; the program is kept and stored.
//
// Stored form (little-endian), in order: the base part (name of 32 UTF-16
// characters, enable flag byte); the input count (int32) and the inputs,
// each two int32 and a 20-byte condition block; the output count (int32,
// always 2 when saved) and the outputs, each two int32, an action count
// (int32) and the 62-byte actions.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"
#include "managers/programs/kro_action.h"
#include "managers/programs/kro_program.h"

class CUtlFFSFileExt;

class CKroilkInput : public CFrmRootObject {
public:
    static constexpr int32_t kConditionBytes = 20;
    static constexpr int32_t kStoredBytes = 8 + kConditionBytes;

    [[nodiscard]] virtual bool Save(CUtlFFSFileExt& file);
    [[nodiscard]] virtual bool Load(CUtlFFSFileExt& file);

    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    std::array<uint8_t, kConditionBytes> m_Condition{};
};

class CKroilkInputState : public CKroilkInput {
public:
    // The stored part and the state byte of the other; the two state values
    // stay.
    void CopyStoredFrom(const CKroilkInputState& other);
    // State byte 255, values 4 and 0.
    void ClearState();

    uint8_t m_nState = 255;
    int32_t m_nStateValue1 = 4;
    int32_t m_nStateValue2 = 0;
};

class CKroilkOutput : public CFrmRootObject {
public:
    // Fails on a short read, an action count below 0 or beyond what the file
    // still holds, and on the first action that does not load.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file);
    [[nodiscard]] bool Save(CUtlFFSFileExt& file);

    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    CKroActionArray m_Actions;
};

// A set of up to 64 input bits with its bit count.
struct CKroilkBits {
    std::array<uint8_t, 8> bits{};
    int32_t count = 0;
};

class CKroilkProgram : public CKroProgram {
public:
    static constexpr int32_t kNameLength = 32;
    static constexpr int32_t kMaxInputs = 50;
    static constexpr int32_t kOutputs = 2;

    CKroilkProgram();

    // Stores the flag, then clears the states.
    bool SetEnable(int32_t value) override;
    // The whole program: fails on an input count outside 0..50 (or beyond
    // the file), an output count above 2, and on the first part that does
    // not load; parts read before stay changed.  A count of 0 or less
    // outputs reads none, and an output not in the file keeps what it held.
    // The states are cleared after a successful load.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file) override;
    // Base part, no inputs, two empty outputs, states cleared.
    void Reset() override;
    // The whole program; the base Save writes the base part only.
    [[nodiscard]] bool SaveProgram(CUtlFFSFileExt& file);

    // Both bit sets zeroed, every input's state cleared.
    void ClearStates();

    CUtlObjArray<CKroilkInputState> m_Inputs{kMaxInputs, kMaxInputs};
    CUtlObjArray<CKroilkOutput> m_Outputs{kOutputs, kOutputs, kOutputs};
    CKroilkBits m_Bits1;
    CKroilkBits m_Bits2;

private:
    [[nodiscard]] bool LoadInputs(CUtlFFSFileExt& file);
    [[nodiscard]] bool LoadOutputs(CUtlFFSFileExt& file);
};
