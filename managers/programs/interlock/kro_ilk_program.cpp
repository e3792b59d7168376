/*
 * Stores and loads the interlock program and keeps its run-time states in a defined condition.
 * Load reads the base part, then the inputs, then the outputs, and SaveProgram writes them in the
 * same order. Each record is read into a fresh object and copied into the program only when
 * complete. The two bit sets carry the number of inputs as their count, and ClearStates runs after
 * a load, a reset and each SetEnable call.
 */
#include "managers/programs/interlock/kro_ilk_program.h"

#include <limits>

#include "managers/programs/program_io.h"

namespace {

// Save and Load share this one field order, so they cannot drift apart. A record is 4 + 4 + 20 =
// 28 bytes, which has to agree with kStoredBytes.
template <class Io>
bool TransferInput(Io& io, CKroilkInput& input) {
    return io.Int(input.m_nValue1) && io.Int(input.m_nValue2) &&
           io.Raw(input.m_Condition.data(), CKroilkInput::kConditionBytes);
}

void ResetBits(CKroilkBits& bits, int32_t count) {
    bits.bits.fill(0);
    bits.count = count;
}

}  // namespace

// ---- Inputs ----

bool CKroilkInput::Save(CUtlFFSFileExt& file) {
    CKroProgramWriter writer(file);
    return TransferInput(writer, *this);
}

bool CKroilkInput::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    return TransferInput(reader, *this);
}

void CKroilkInputState::CopyStoredFrom(const CKroilkInputState& other) {
    m_nValue1 = other.m_nValue1;
    m_nValue2 = other.m_nValue2;
    m_Condition = other.m_Condition;
    m_nState = other.m_nState;
}

void CKroilkInputState::ClearState() {
    m_nState = 255;
    m_nStateValue1 = 4;
    m_nStateValue2 = 0;
}

// ---- Outputs ----

bool CKroilkOutput::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    int32_t count = 0;
    // The count is checked against the bytes left before the array is sized. A count of 0x2000000
    // would need about 2 GB at 62 bytes an action and fails here.
    if (!reader.Int(m_nValue1) || !reader.Int(m_nValue2) ||
        !reader.Count(count, std::numeric_limits<int32_t>::max(), CKroAction::kStoredBytes)) {
        return false;
    }
    m_Actions.SetSize(count);
    for (int32_t i = 0; i < count; ++i) {
        m_Actions[i].Reset();
        if (!m_Actions[i].Load(file)) {
            return false;
        }
    }
    return true;
}

bool CKroilkOutput::Save(CUtlFFSFileExt& file) {
    return file.WriteInt32(m_nValue1) && file.WriteInt32(m_nValue2) && SaveCounted(file, m_Actions);
}

// ---- Program ----

CKroilkProgram::CKroilkProgram() : CKroProgram(kNameLength) {
    // A virtual call in a constructor runs this class's own version, so the two outputs exist as
    // soon as the object does.
    Reset();
}

bool CKroilkProgram::SetEnable(int32_t value) {
    // The states are cleared on every call, even when the flag already had this value.
    CKroProgram::SetEnable(value);
    ClearStates();
    return true;
}

bool CKroilkProgram::Load(CUtlFFSFileExt& file) {
    if (!CKroProgram::Load(file) || !LoadInputs(file) || !LoadOutputs(file)) {
        return false;
    }
    ClearStates();
    return true;
}

bool CKroilkProgram::LoadInputs(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    int32_t count = 0;
    if (!reader.Count(count, kMaxInputs, CKroilkInput::kStoredBytes)) {
        return false;
    }
    m_Inputs.SetSize(count);
    // The bit counts follow the new input count before any input is read, so they match the array
    // even if a later input fails.
    ResetBits(m_Bits1, count);
    ResetBits(m_Bits2, count);
    for (int32_t i = 0; i < count; ++i) {
        CKroilkInputState fresh;
        if (!fresh.Load(file)) {
            return false;
        }
        m_Inputs[i].CopyStoredFrom(fresh);
    }
    return true;
}

bool CKroilkProgram::LoadOutputs(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    int32_t count = 0;
    // The lower limit lets negative counts through: -5 passes, the loop below does not run and
    // both outputs stay. A count of 3 fails.
    if (!reader.Int(count, std::numeric_limits<int32_t>::min(), kOutputs)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        CKroilkOutput fresh;
        if (!fresh.Load(file)) {
            return false;
        }
        // Assigned only after a complete load, so a failed output leaves its slot as it was.
        m_Outputs[i] = fresh;
    }
    return true;
}

void CKroilkProgram::Reset() {
    CKroProgram::Reset();
    m_Inputs.RemoveAll();
    ResetBits(m_Bits1, 0);
    ResetBits(m_Bits2, 0);
    m_Outputs.SetSize(kOutputs);
    for (int32_t i = 0; i < kOutputs; ++i) {
        m_Outputs[i] = CKroilkOutput();
    }
    ClearStates();
}

bool CKroilkProgram::SaveProgram(CUtlFFSFileExt& file) {
    return CKroProgram::Save(file) && SaveCounted(file, m_Inputs) && SaveCounted(file, m_Outputs);
}

void CKroilkProgram::ClearStates() {
    // Only the bits are zeroed; the counts stay, as the number of inputs has not changed.
    m_Bits1.bits.fill(0);
    m_Bits2.bits.fill(0);
    for (int32_t i = 0; i < m_Inputs.GetSize(); ++i) {
        m_Inputs[i].ClearState();
    }
}
