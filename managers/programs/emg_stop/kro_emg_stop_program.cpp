/*
 * Keeps an emergency stop's settings and live state, and switches the stop on for its target
 * points. Load and SetSettings fill the lists and modes and end in ApplyTargets, which marks the
 * targets under the stop number, so SetSettings needs that number set beforehand. SetEnable then
 * gathers the inputs into the mask through EvaluateInputs, and a mask other than 0 makes the stop
 * active. SetEnable(0) is refused from then on, while Reset clears the active flag without a
 * check.
 */
#include "managers/programs/emg_stop/kro_emg_stop_program.h"

#include "managers/programs/program_io.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"

namespace {

constexpr int32_t kMaskBits = 32;

}  // namespace

// ---- Abstract program ----

bool CKroEmgStopAbstProgram::SetEnable(int32_t value) {
    // Only the low byte counts: 0x101 equals a flag of 1, and 0x100 is taken as 0, a request to
    // disable.
    const auto flag = static_cast<uint8_t>(value);
    if (flag == m_nEnable) {
        return true;
    }
    if (flag != 0) {
        m_nEnable = flag;
        // EvaluateInputs writes only the bits of listed inputs, so bits left from earlier would
        // survive without this.
        m_nInputMask = 0;
        EvaluateInputs();
        if (m_nInputMask != 0) {
            m_nActive = 1;
            ApplyEmgStopToPoints(m_nStopNo, 1);
        }
        return true;
    }
    if (m_nActive != 0) {
        return false;
    }
    m_nEnable = 0;
    m_nInputMask = 0;
    return true;
}

void CKroEmgStopAbstProgram::Reset() {
    CKroProgram::Reset();
    m_nStopNo = -1;
    m_nReleaseMode = 0;
    m_nActive = 0;
    m_nInputMask = 0;
}

void CKroEmgStopAbstProgram::CopyAllFrom(const CKroEmgStopAbstProgram& other) {
    CopyFrom(other);
    m_nStopNo = other.m_nStopNo;
    m_nReleaseMode = other.m_nReleaseMode;
    m_nActive = other.m_nActive;
    m_nInputMask = other.m_nInputMask;
}

void CKroEmgStopAbstProgram::GetSettings(EmgStopSetting_t& setting) const {
    setting.inputs.RemoveAll();
    setting.outputs.RemoveAll();
    setting.release_mode = m_nReleaseMode;
    setting.list_mode = 0;
}

bool CKroEmgStopAbstProgram::SetSettings(const EmgStopSetting_t& /*setting*/) {
    return false;
}

bool CKroEmgStopAbstProgram::WriteCsv(CUtlLFSStream& stream, const UserPrefs_t& prefs) {
    return WriteCsvHead(stream, prefs);
}

void CKroEmgStopAbstProgram::SetInputBit(int32_t index, bool on) {
    // The modulo keeps the shift within 0 to 31, since shifting a 32-bit value by 32 is undefined;
    // index 33 gives bit 1.
    const uint32_t bit = uint32_t{1} << (static_cast<uint32_t>(index) % kMaskBits);
    if (on) {
        m_nInputMask |= bit;
    } else {
        m_nInputMask &= ~bit;
    }
}

// ---- Custom program ----

CKroEmgStopCustomProgram::CKroEmgStopCustomProgram() : CKroEmgStopAbstProgram(kNameLength) {
    Reset();
}

bool CKroEmgStopCustomProgram::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    // Reads in stored order and stops at the first failure; fields read until then keep their new
    // values, and ApplyTargets is not reached.
    if (!CKroProgram::Load(file) || !reader.Int(m_nStopNo) || !reader.Byte(m_nReleaseMode) ||
        !LoadIdList(reader, m_Inputs) || !LoadIdList(reader, m_Outputs) ||
        !reader.Byte(m_nListMode)) {
        return false;
    }
    ApplyTargets();
    return true;
}

bool CKroEmgStopCustomProgram::Save(CUtlFFSFileExt& file) {
    CKroProgramWriter writer(file);
    return CKroProgram::Save(file) && writer.Int(m_nStopNo) && writer.Byte(m_nReleaseMode) &&
           SaveIdList(file, m_Inputs) && SaveIdList(file, m_Outputs) && writer.Byte(m_nListMode);
}

void CKroEmgStopCustomProgram::Reset() {
    CKroEmgStopAbstProgram::Reset();
    m_Inputs.RemoveAll();
    m_Outputs.RemoveAll();
    m_nListMode = 0;
}

void CKroEmgStopCustomProgram::GetSettings(EmgStopSetting_t& setting) const {
    setting.inputs = m_Inputs;
    setting.outputs = m_Outputs;
    setting.release_mode = m_nReleaseMode;
    setting.list_mode = m_nListMode;
}

bool CKroEmgStopCustomProgram::SetSettings(const EmgStopSetting_t& setting) {
    if (m_nEnable != 0) {
        return false;
    }
    m_Inputs = setting.inputs;
    m_Outputs = setting.outputs;
    m_nReleaseMode = setting.release_mode;
    m_nListMode = setting.list_mode;
    ApplyTargets();
    return true;
}

void CKroEmgStopCustomProgram::SetInputState(int32_t point_id, bool on) {
    const int32_t index = m_Inputs.Find(point_id);
    if (index >= 0) {
        SetInputBit(index, on);
    }
}

void CKroEmgStopCustomProgram::EvaluateInputs() {
    for (int32_t i = 0; i < m_Inputs.GetSize(); ++i) {
        // Only a state of exactly 1 sets the bit; any other result clears it.
        SetInputBit(i, GetPointOnOff(m_Inputs.GetAt(i)) == 1);
    }
}

void CKroEmgStopCustomProgram::ApplyTargets() {
    const int32_t listed = m_nListMode != 0 ? 1 : 0;
    // The general mark has to come first, or it would overwrite the listed points. List mode 1
    // gives 0 in general and 1 for the listed; list mode 0 gives the reverse.
    SetEmgStopTargetOnPoints(m_nStopNo, 1 - listed);
    for (int32_t i = 0; i < m_Outputs.GetSize(); ++i) {
        if (CMiraPoint* point = LookupPoint(m_Outputs.GetAt(i))) {
            point->SetEmgStopTarget(m_nStopNo, listed);
        }
    }
}
