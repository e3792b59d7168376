/*
 * Carries a screen through showing, refreshing and hiding, with shown_ deciding which calls act.
 * Show updates, hands out values, draws, writes the focus part's index and flushes before it sets
 * shown_. Show does nothing on a shown screen, Refresh and Close do nothing on a hidden one, and
 * Hide runs in either state.
 */
#include "app/gui/gui_abst_screen.h"

#include "app/gui/gui_list_parts.h"

CPlumeGUIListCell g_PlumeGUIListCell;
CPlumeGUIListRowID g_PlumeGUIListRowID;
CPlumeGUIListRow g_PlumeGUIListRow;
CPlumeGUIScInvalid g_PlumeGUIScInvalid;

void CPlumeGUIAbstScreen::WriteOut(int32_t value) {
    if (out_ != nullptr) {
        (void)out_->WriteValue(static_cast<uint32_t>(value));
    }
}

void CPlumeGUIAbstScreen::Close() {
    // Only runs the update step; shown_ stays set until Hide clears it.
    if (shown_) {
        Update();
    }
}

void CPlumeGUIAbstScreen::Close(int32_t /*reason*/) {
    Close();
}

void CPlumeGUIAbstScreen::Hide() {
    WriteOut(0);
    for (int32_t i = 0; i < parts_.GetSize(); ++i) {
        parts_.GetAt(i)->Hide();
    }
    // Cleared before OnHidden and Update, so both already see the screen as hidden.
    shown_ = false;
    OnHidden();
    Update();
}

int32_t CPlumeGUIAbstScreen::FocusPartNumber() const {
    for (int32_t i = 0; i < parts_.GetSize(); ++i) {
        if (parts_.GetAt(i)->GetKind() == CPlumeGUIAbstPart::kFocus) {
            return i;
        }
    }
    return -1;
}

void CPlumeGUIAbstScreen::Show() {
    if (shown_) {
        return;
    }
    const int32_t mode = Update();
    if (mode == kModeValues || mode == kModeValuesAlso) {
        for (int32_t i = 0; i < parts_.GetSize(); ++i) {
            CPlumeGUIAbstPart* part = parts_.GetAt(i);
            if (part->GetKind() == CPlumeGUIAbstPart::kList) {
                // Stops at the shorter of rows and values, so surplus rows keep what they had.
                for (int32_t row = 0; row < part->GetRowCount() && row < values_.GetSize(); ++row) {
                    part->SetRowValue(row, static_cast<uint16_t>(values_.GetAt(row)));
                }
            } else if (part->GetKind() == CPlumeGUIAbstPart::kIndexed) {
                for (int32_t at = 0; at < part->GetIndexCount() && at < values_.GetSize(); ++at) {
                    part->SetIndexValue(at, values_.GetAt(at));
                }
            }
        }
    }
    Draw(1, 0);
    WriteOut(FocusPartNumber());
    Flush(0);
    shown_ = true;
    Update();
}

void CPlumeGUIAbstScreen::Refresh(int32_t arg) {
    if (shown_) {
        Draw(arg, 3);
        Flush(0);
    }
}
