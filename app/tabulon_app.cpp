#include "app/tabulon_app.h"

#include <memory>

#include "app/closing_notes.h"
#include "app/conv_conf.h"
#include "app/dialog_text.h"
#include "app/energy_export/dump_prefetch.h"
#include "app/message_dlg.h"
#include "app/model_not_read.h"
#include "app/power_up.h"
#include "app/progressbar_dlg.h"
#include "app/site_hold.h"
#include "app/stale_outputs.h"
#include "foundation/base/error_report.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/time/utl_time.h"
#include "platform/dialog.h"
#include "platform/process.h"
#include "platform/signals.h"

CTabulonApp theApp;

namespace {

int ExitStatusOf(int32_t job_status) {
    switch (job_status) {
        case kJobDone:
            return kExitSaved;
        case kJobInvalidData:
            return kExitInvalidData;
        default:
            return kExitOutputError;
    }
}

}  // namespace

bool CTabulonApp::InitInstance() {
    platform::InitCommonControls();
    // A run that ends at once (the fatal error, the restart request) still
    // says why.
    SetImmediateEndSayer(SayImmediateEndNotes);
    // One run at a time in the site, from before its first read (the
    // settings file, the sweep, the backup walk) to the process's end.
    HoldTheSite();
    // The settings file is read once, here; everything after takes the
    // record (or the one value of it that it needs) from here.
    ConvConf_t conf;
    const int usable = ReadConvConf(&conf);
    RemoveStaleOutputTemporaries(conf);
    // An energy-data run reads its dumps while the model is built.
    if (usable != 0) {
        StartEnergyDumpPrefetch(conf);
    }
    // The model's build prints its times in UTC; every time printed after
    // it is converted in the settings file's zone.
    PowerUpSystem();
    SetSettingsTimeZone(MakeTimeZoneInfo(conf));
    // The exports read the controller's files; a copy needs none of them.
    if (ConvRoadOf(conf) != ConvRoad::kFileCopy) {
        FfsNoteMissingRoot();
    }
    if (ConvRoadOf(conf) == ConvRoad::kPointData) {
        NoteModelNotRead();
    }

    if (usable == 0) {
        // Always in English: the settings' own language cannot be trusted.
        SayClosingNotes(kIconError);
        CMessageDlg(kIconError, DialogText(kMsgError, kLanguageEnglish),
                    DialogText(kMsgInvalidData, kLanguageEnglish),
                    DialogText(kMsgOk, kLanguageEnglish))
            .DoModal();
        exit_status_ = kExitInvalidData;
        EndEnergyDumpPrefetch();
        return false;
    }

    auto dialog = std::make_unique<CProgressbarDlg>(conf);
    const int end = dialog->DoModal();
    if (dialog->Cancelled()) {
        // Only a cancelled run ends by its signal: one that a saved job's
        // end stood against ends as saved.
        cancel_signal_ = dialog->CancelSignal();
        exit_status_ = kExitCancelled;
    } else {
        exit_status_ = end == kIdOk ? ExitStatusOf(dialog->ClosingStatus()) : kExitOutputError;
    }
    // The dialog (and any job it still held) goes before the settings
    // record that the job reads.
    dialog.reset();
    EndEnergyDumpPrefetch();
    return false;
}

void CTabulonApp::EndProcess() {
    if (cancel_signal_ != 0) {
        SayEveryEndLines();
        platform::RaiseWithDefaultAction(cancel_signal_);
    }
    platform::ExitProcess(exit_status_);
}
