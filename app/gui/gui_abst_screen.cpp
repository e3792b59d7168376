#include "app/gui/gui_abst_screen.h"

#include "app/gui/gui_list_parts.h"

CPlumeGUIListCell g_PlumeGUIListCell;
CPlumeGUIListRowID g_PlumeGUIListRowID;
CPlumeGUIListRow g_PlumeGUIListRow;
CPlumeGUIScInvalid g_PlumeGUIScInvalid;

void CPlumeGUIAbstScreen::WriteOut(int32_t value) {
    if (m_pOut != nullptr) {
        (void)m_pOut->WriteValue(static_cast<uint32_t>(value));
    }
}

void CPlumeGUIAbstScreen::Close() {
    if (m_bShown) {
        Update();
    }
}

void CPlumeGUIAbstScreen::Close(int32_t /*reason*/) {
    Close();
}

void CPlumeGUIAbstScreen::Hide() {
    WriteOut(0);
    for (int32_t i = 0; i < m_Parts.GetSize(); ++i) {
        m_Parts.GetAt(i)->Hide();
    }
    m_bShown = false;
    OnHidden();
    Update();
}

int32_t CPlumeGUIAbstScreen::FocusPartNumber() const {
    for (int32_t i = 0; i < m_Parts.GetSize(); ++i) {
        if (m_Parts.GetAt(i)->GetKind() == CPlumeGUIAbstPart::kFocus) {
            return i;
        }
    }
    return -1;
}

void CPlumeGUIAbstScreen::Show() {
    if (m_bShown) {
        return;
    }
    const int32_t mode = Update();
    if (mode == kModeValues || mode == kModeValuesAlso) {
        for (int32_t i = 0; i < m_Parts.GetSize(); ++i) {
            CPlumeGUIAbstPart* part = m_Parts.GetAt(i);
            if (part->GetKind() == CPlumeGUIAbstPart::kList) {
                for (int32_t row = 0; row < part->GetRowCount() && row < m_Values.GetSize();
                     ++row) {
                    part->SetRowValue(row, static_cast<uint16_t>(m_Values.GetAt(row)));
                }
            } else if (part->GetKind() == CPlumeGUIAbstPart::kIndexed) {
                for (int32_t at = 0; at < part->GetIndexCount() && at < m_Values.GetSize(); ++at) {
                    part->SetIndexValue(at, m_Values.GetAt(at));
                }
            }
        }
    }
    Draw(1, 0);
    WriteOut(FocusPartNumber());
    Flush(0);
    m_bShown = true;
    Update();
}

void CPlumeGUIAbstScreen::Refresh(int32_t arg) {
    if (m_bShown) {
        Draw(arg, 3);
        Flush(0);
    }
}
