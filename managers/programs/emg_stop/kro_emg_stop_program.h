// The emergency-stop programs: a stop number, input points whose "on" state
// triggers the stop, output points that it acts on (the listed ones, or
// every eligible point but the listed ones), a release mode and a CSV
// description of the settings.  Enabling a stop with an input on makes it
// active and switches the stop on for its target points; an active stop
// cannot be disabled, and nothing in this system releases it.
//
// Stored form of the custom program (little-endian): the base part (name of
// 20 UTF-16 characters, enable flag byte); the stop number (int32); the
// release mode (byte); the input count (int32) and the input identifiers
// (int32 each); the output count and the output identifiers; the list mode
// (byte).
#pragma once

#include <cstdint>

#include "foundation/containers/long_array.h"
#include "foundation/files/utl_lfs.h"
#include "foundation/messages/user_prefs.h"
#include "managers/programs/kro_program.h"

struct EmgStopSetting_t {
    CLongArray inputs;
    CLongArray outputs;
    uint8_t release_mode = 0;
    uint8_t list_mode = 0;
};

class CKroEmgStopAbstProgram : public CKroProgram {
public:
    // v (its low byte) equal to the flag: true, nothing changes.  Not 0:
    // stored, the inputs evaluated afresh, and with one of them on the stop
    // becomes active and is switched on for the points.  0: refused while
    // active, else the flag and the input bits cleared.
    bool SetEnable(int32_t value) override;
    // Base part, stop number -1, release mode, active flag and input bits 0.
    void Reset() override;
    // The base part and the stop's own state (stop number, release mode,
    // active flag, input bits).
    virtual void CopyAllFrom(const CKroEmgStopAbstProgram& other);
    // Empty lists, the release mode, list mode 0.
    virtual void GetSettings(EmgStopSetting_t& setting) const;
    // Refused.
    virtual bool SetSettings(const EmgStopSetting_t& setting);
    // The rows "Program Name" and "Enable/Disable" in the user's language;
    // false at the first row that cannot be written, nothing written after.
    [[nodiscard]] virtual bool WriteCsv(CUtlLFSStream& stream, const UserPrefs_t& prefs);
    // Sets or clears the bit of one input.
    virtual void SetInputState(int32_t point_id, bool on) = 0;
    // Sets every input's bit from its point's on/off state.
    virtual void EvaluateInputs() = 0;

    int32_t GetStopNo() const { return m_nStopNo; }
    void SetStopNo(int32_t stop_no) { m_nStopNo = stop_no; }
    uint8_t GetReleaseMode() const { return m_nReleaseMode; }
    uint8_t IsActive() const { return m_nActive; }
    uint32_t GetInputMask() const { return m_nInputMask; }

protected:
    explicit CKroEmgStopAbstProgram(int32_t name_length) : CKroProgram(name_length) {}

    // Input i's bit: i modulo 32.
    void SetInputBit(int32_t index, bool on);
    // The two rows both programs begin with.
    [[nodiscard]] bool WriteCsvHead(CUtlLFSStream& stream, const UserPrefs_t& prefs);

    int32_t m_nStopNo = -1;
    uint8_t m_nReleaseMode = 0;
    uint8_t m_nActive = 0;
    uint32_t m_nInputMask = 0;
};

class CKroEmgStopCustomProgram : public CKroEmgStopAbstProgram {
public:
    static constexpr int32_t kNameLength = 20;

    CKroEmgStopCustomProgram();

    // The whole stored form; a count of 0 or less reads no identifier and
    // keeps that list, a list is replaced only when all its identifiers were
    // read, and the first failed read fails.  The targets are applied once
    // the list mode was read.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file) override;
    [[nodiscard]] bool Save(CUtlFFSFileExt& file) override;
    // Also both lists emptied and list mode 0.
    void Reset() override;
    void GetSettings(EmgStopSetting_t& setting) const override;
    // Refused while enabled; otherwise takes both lists, the release mode
    // and the list mode, and applies the targets.
    bool SetSettings(const EmgStopSetting_t& setting) override;
    // The head rows, then the inputs and the outputs with their points'
    // names and an empty row.
    [[nodiscard]] bool WriteCsv(CUtlLFSStream& stream, const UserPrefs_t& prefs) override;
    // The first place of the point in the input list; a point not listed
    // changes nothing.
    void SetInputState(int32_t point_id, bool on) override;
    void EvaluateInputs() override;

    // Marks the stop's target points: with list mode 1 only the listed
    // output points, with 0 every eligible point but the listed ones.
    void ApplyTargets();

    const CLongArray& GetInputs() const { return m_Inputs; }
    const CLongArray& GetOutputs() const { return m_Outputs; }
    uint8_t GetListMode() const { return m_nListMode; }

private:
    CLongArray m_Inputs;
    CLongArray m_Outputs;
    uint8_t m_nListMode = 0;
};
