/*
 * Holds a dialog's state in the object and passes changes on to a view while one is attached.
 * Setters store the new value before they notify, so a view told only an id can read the value
 * back through the getters. DoModal hands the run to RunDialogModal, and EndDialog records its
 * outcome. CProgressCtrl keeps no position itself: it reads, adjusts and stores the dialog's bar.
 */
#include "platform/dialog.h"

#include <algorithm>

CDialog::CDialog(int resource_id) : resource_id_(resource_id) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    // Clears the outcome of an earlier run, since EndDialog does nothing while ended_ is set.
    ended_ = false;
    end_code_ = 0;
    const int code = platform::RunDialogModal(*this);
    view_ = nullptr;
    timers_.clear();
    return code;
}

std::u16string CDialog::GetItemText(int control_id) const {
    const auto it = items_.find(control_id);
    return it == items_.end() ? std::u16string() : it->second.text;
}

bool CDialog::IsItemShown(int control_id) const {
    const auto it = items_.find(control_id);
    return it == items_.end() || it->second.shown;
}

uint32_t CDialog::TimerPeriod(uintptr_t timer_id) const {
    const auto it = timers_.find(timer_id);
    return it == timers_.end() ? 0 : it->second;
}

CDialog::Bar CDialog::GetBar(int control_id) const {
    const auto it = bars_.find(control_id);
    return it == bars_.end() ? Bar{} : it->second;
}

void CDialog::EndDialog(int code) {
    if (ended_) {
        return;
    }
    // Set before the view is called, so a nested EndDialog returns at once and the first code
    // stands.
    ended_ = true;
    end_code_ = code;
    // TimerKilled must not kill this dialog's timers here, as the loop is still walking the map.
    for (const auto& [id, period] : timers_) {
        if (view_) {
            view_->TimerKilled(id);
        }
    }
    timers_.clear();
    if (view_) {
        view_->Ended();
    }
}

void CDialog::SetTimer(uintptr_t timer_id, uint32_t elapse_ms) {
    timers_[timer_id] = elapse_ms;
    if (view_) {
        view_->TimerSet(timer_id);
    }
}

void CDialog::KillTimer(uintptr_t timer_id) {
    if (timers_.erase(timer_id) != 0 && view_) {
        view_->TimerKilled(timer_id);
    }
}

void CDialog::SetTitle(std::u16string_view text) {
    title_ = text;
    if (view_) {
        view_->TitleChanged();
    }
}

void CDialog::SetItemText(int control_id, std::u16string_view text) {
    items_[control_id].text = text;
    if (view_) {
        view_->ItemTextChanged(control_id);
    }
}

void CDialog::ShowItem(int control_id, bool show) {
    items_[control_id].shown = show;
    if (view_) {
        view_->ItemShownChanged(control_id);
    }
}

void CDialog::MoveItem(int control_id, int x, int y, int width, int height) {
    // The place is not stored, so a move made without a view is lost.
    if (view_) {
        view_->ItemMoved(control_id, x, y, width, height);
    }
}

void CDialog::ShowWindow(bool show) {
    if (shown_ == show) {
        return;
    }
    shown_ = show;
    if (view_) {
        view_->ShownChanged();
    }
}

void CDialog::SetBar(int control_id, const Bar& bar) {
    bars_[control_id] = bar;
    if (view_) {
        view_->BarChanged(control_id);
    }
}

void CProgressCtrl::Attach(CDialog& dialog, int control_id) {
    dialog_ = &dialog;
    control_id_ = control_id;
}

void CProgressCtrl::SetRange(int32_t low, int32_t high) {
    if (!dialog_) {
        return;
    }
    CDialog::Bar bar = dialog_->GetBar(control_id_);
    bar.low = low;
    // Keeps low <= high, which std::clamp requires: SetRange(10, 5) on a new bar gives 10..10 with
    // pos 10.
    bar.high = std::max(low, high);
    bar.pos = std::clamp(bar.pos, bar.low, bar.high);
    dialog_->SetBar(control_id_, bar);
}

void CProgressCtrl::SetPos(int32_t pos) {
    if (!dialog_) {
        return;
    }
    CDialog::Bar bar = dialog_->GetBar(control_id_);
    bar.pos = std::clamp(pos, bar.low, bar.high);
    dialog_->SetBar(control_id_, bar);
}

int32_t CProgressCtrl::GetPos() const {
    return dialog_ ? dialog_->GetBar(control_id_).pos : 0;
}
