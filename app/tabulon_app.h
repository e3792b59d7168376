// The application object: the whole run of the tool, from the start of the
// controller model to the one closing message, and the process's end.
#pragma once

class CTabulonApp {
public:
    // Builds the model, reads the settings file and shows either "Invalid
    // data" or the progress display with its export; false in every case,
    // so the process ends as soon as it returns.
    bool InitInstance();

    // Ends the process: with the status of the run's end, or through the
    // signal that cancelled it (a cancel in the dialog itself: kExitCancelled).
    [[noreturn]] void EndProcess();

private:
    int exit_status_ = 0;
    int cancel_signal_ = 0;
};

extern CTabulonApp theApp;

// Exit statuses of the run's ends.
inline constexpr int kExitSaved = 0;
inline constexpr int kExitInvalidData = 65;
inline constexpr int kExitOutputError = 74;
// A cancel by the dialog's own button, as an interrupt signal's end reads.
inline constexpr int kExitCancelled = 130;
