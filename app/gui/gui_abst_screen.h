// The skeleton of the display task's screen model: a screen with a "shown"
// flag, the values it gives its parts, and its parts.  Showing a screen
// hands its values to its list parts (kind 6: one 16-bit value per row) and
// indexed parts (kind 14: one value per index), draws it and writes the
// number of its part of kind 9 to the screen-output buffer; hiding it
// writes 0 there and hides every part.  The drawing steps have no body in
// this build.
#pragma once

#include <cstdint>

#include "app/gui/screen_output.h"
#include "foundation/base/root_object.h"
#include "foundation/containers/long_array.h"
#include "foundation/containers/ptr_array.h"

class CPlumeGUIAbstPart : public CFrmRootObject {
public:
    static constexpr int32_t kList = 6;
    static constexpr int32_t kFocus = 9;
    static constexpr int32_t kIndexed = 14;

    explicit CPlumeGUIAbstPart(int32_t kind) : kind_(kind) {}

    int32_t GetKind() const { return kind_; }
    virtual void Hide() {}
    // A list part: its rows, each given one 16-bit value.
    virtual int32_t GetRowCount() const { return 0; }
    virtual void SetRowValue(int32_t /*row*/, uint16_t /*value*/) {}
    // An indexed part: its indexes, each given one value.
    virtual int32_t GetIndexCount() const { return 0; }
    virtual void SetIndexValue(int32_t /*index*/, int32_t /*value*/) {}

private:
    int32_t kind_;
};

class CPlumeGUIAbstScreen : public CFrmRootObject {
public:
    // A mode of Update under which Show hands the values to the parts.
    static constexpr int32_t kModeValues = 2;
    static constexpr int32_t kModeValuesAlso = 100;

    // The screen writes to the buffer given (none: nothing is written).
    explicit CPlumeGUIAbstScreen(CPlumeGUIScreenOut* out = nullptr) : out_(out) {}

    // The screen's own step after a change; answers its mode (none in the base).
    virtual int32_t Update() { return 0; }
    // Close the screen when it is shown.
    virtual void Close();
    virtual void Close(int32_t reason);
    virtual void Hide();
    virtual void OnHidden() {}
    virtual void Show();
    // Redraws a shown screen.
    virtual void Refresh(int32_t arg);
    virtual void Draw(int32_t /*arg*/, int32_t /*mode*/) {}
    virtual void Flush(int32_t /*arg*/) {}

    bool IsShown() const { return shown_; }
    void AddPart(CPlumeGUIAbstPart* part) { parts_.Add(part); }
    CLongArray& GetValues() { return values_; }
    // The index of the first part of kind 9, or -1.
    int32_t FocusPartNumber() const;

private:
    void WriteOut(int32_t value);

    bool shown_ = false;
    CUtlPtrArray<CPlumeGUIAbstPart> parts_;
    CLongArray values_;
    CPlumeGUIScreenOut* out_;
};

// The screen that overrides nothing.
class CPlumeGUIScInvalid : public CPlumeGUIAbstScreen {};

// Made at the static start and kept to the exit, never read.
extern CPlumeGUIScInvalid g_PlumeGUIScInvalid;
