// Dialogs on a POSIX host: the console view.
#include "platform/console_dialog.h"
#include "platform/dialog.h"

namespace platform {

void InitCommonControls() {}

int RunDialogModal(CDialog& dialog) {
    return RunConsoleDialog(dialog);
}

}  // namespace platform
