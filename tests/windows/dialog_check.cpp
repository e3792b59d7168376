// Drives tabulon.exe's dialogs as a user would, from outside the process.
//
//   dialog_check <tabulon.exe> <scratch folder> <picture folder>
//
// The first cases read the dialog templates, icons, manifest and version in
// the program file itself (resource_layout.cpp, version_check.cpp).  Each
// other case makes a working directory, starts the program in it, finds its
// dialog windows, checks where they opened, reads their titles and control
// texts, presses a button and checks how the run ended and what it left.
// One picture of each dialog (a copy of the screen under its window), and
// of the whole screen with it, is written to the picture folder for a person
// to look at.  Prints one line per failed check; exits 0 when every
// check of every case passed.
#include <windows.h>
// The common controls' header needs the types of windows.h before it.
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "resources/dialogs/dialog_ids.h"
#include "tests/windows/check.h"
#include "tests/windows/resource_layout.h"
#include "tests/windows/version_check.h"
#include "tests/windows/window_place.h"

namespace {

using check::Check;
using check::Shown;

constexpr DWORD kWindowWaitMs = 60000;
constexpr DWORD kExitWaitMs = 60000;
constexpr DWORD kPollMs = 50;
// Records of the history dump to cancel: an export still in its first
// part when its dialog is first seen, where the check holds it.
constexpr int kCancelRecords = 2000000;

// A window's text, asked of the window itself (it belongs to another process).
std::wstring TextOf(HWND window) {
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    if (!window ||
        !::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer),
                               SMTO_ABORTIFHUNG, 5000, &copied)) {
        return L"<none>";
    }
    return std::wstring(buffer, copied);
}

std::wstring ItemText(HWND dialog, int id) {
    return TextOf(::GetDlgItem(dialog, id));
}

bool ItemVisible(HWND dialog, int id) {
    const HWND item = ::GetDlgItem(dialog, id);
    return item && ::IsWindowVisible(item);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

struct Finding {
    DWORD process;
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
    auto* finding = reinterpret_cast<Finding*>(context);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == finding->process && ::IsWindowVisible(window) && ClassOf(window) == L"#32770" &&
        (finding->title.empty() || TextOf(window) == finding->title)) {
        finding->found = window;
        return FALSE;
    }
    return TRUE;
}

// A shown dialog window of the process (with that title, when one is given).
HWND FindDialog(DWORD process, const std::wstring& title) {
    Finding finding{process, title};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&finding));
    return finding.found;
}

// Waits until the test holds, while the process runs; false on time-out or
// when the process ended first.
bool WaitFor(HANDLE process, const std::function<bool()>& test, DWORD timeout_ms) {
    const ULONGLONG end = ::GetTickCount64() + timeout_ms;
    while (::GetTickCount64() < end) {
        if (test()) {
            return true;
        }
        if (::WaitForSingleObject(process, kPollMs) == WAIT_OBJECT_0) {
            return test();
        }
    }
    return false;
}

// A copy of the screen under the window, as a 24-bit BMP file.
void Picture(HWND window, const std::wstring& path) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        Check(false, L"the window has a size for its picture");
        return;
    }
    ::Sleep(300);  // the last change painted
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(memory, old);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const DWORD row = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    std::vector<char> pixels(row * static_cast<DWORD>(height));
    ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    Check(out.good(), L"the picture is written: " + path);
}

void Press(HWND dialog, int button) {
    ::PostMessageW(::GetDlgItem(dialog, button), BM_CLICK, 0, 0);
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder, blank-separated, in the order listed.
std::wstring List(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    std::wstring names;
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") {
            names += (names.empty() ? L"" : L" ") + name;
        }
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return names;
}

bool IsPercent(const std::wstring& text) {
    if (text.size() < 2 || text.size() > 4 || text.back() != L'%') {
        return false;
    }
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (!std::iswdigit(text[i])) {
            return false;
        }
    }
    return std::stoi(text) <= 100;
}

bool IsDots(const std::wstring& text) {
    return !text.empty() && text.size() <= 5 && text.find_first_not_of(L'.') == std::wstring::npos;
}

// The progress dialog as it stands.
void CheckProgress(HWND dialog) {
    Check(TextOf(dialog) == L"Tabulon", L"progress title", Shown(TextOf(dialog)));
    CheckCentredOnWorkArea(dialog, L"the progress dialog");
    Check(ItemText(dialog, IDC_SAVING_TEXT) == L"Now Saving.", L"saving text",
          Shown(ItemText(dialog, IDC_SAVING_TEXT)));
    Check(IsPercent(ItemText(dialog, IDC_PERCENT_TEXT)), L"a percentage",
          Shown(ItemText(dialog, IDC_PERCENT_TEXT)));
    Check(IsDots(ItemText(dialog, IDC_DOTS_TEXT)), L"one to five dots",
          Shown(ItemText(dialog, IDC_DOTS_TEXT)));
    Check(ItemText(dialog, IDC_DIALOG_BUTTON) == L"Cancel", L"button text",
          Shown(ItemText(dialog, IDC_DIALOG_BUTTON)));
    const HWND bar = ::GetDlgItem(dialog, IDC_PROGRESS_BAR);
    Check(bar && ClassOf(bar) == L"msctls_progress32", L"a progress bar", bar ? ClassOf(bar) : L"");
    if (bar) {
        DWORD_PTR pos = 0;
        const bool answered =
            ::SendMessageTimeoutW(bar, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 5000, &pos) != 0;
        Check(answered && pos <= 100, L"the bar within 0..100",
              answered ? std::to_wstring(pos) : L"no answer");
    }
}

// The closing message as it stands.
void CheckMessage(HWND message, const std::wstring& title, const std::wstring& text,
                  bool error_icon) {
    Check(TextOf(message) == title, L"message title", Shown(TextOf(message)));
    CheckCentredOnWorkArea(message, L"the message");
    Check(ItemText(message, IDC_MESSAGE_TEXT) == text, L"message text " + Shown(text),
          Shown(ItemText(message, IDC_MESSAGE_TEXT)));
    Check(ItemText(message, IDC_DIALOG_BUTTON) == L"OK", L"message button",
          Shown(ItemText(message, IDC_DIALOG_BUTTON)));
    Check(ItemVisible(message, IDC_ERROR_ICON) == error_icon,
          error_icon ? L"the error icon shown" : L"the error icon hidden");
    Check(ItemVisible(message, IDC_INFORMATION_ICON) == !error_icon,
          error_icon ? L"the information icon hidden" : L"the information icon shown");
}

struct Run {
    PROCESS_INFORMATION info{};
    bool started = false;
};

// Starts the program in the folder, its standard output into the log file
// and its standard error into the error file ("> log 2> err").
Run Start(const std::wstring& program, const std::wstring& folder, const std::wstring& log,
          const std::wstring& err) {
    Run run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const auto open = [&inherit](const std::wstring& path) {
        return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE out = open(log);
    const HANDLE error = open(err);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = error;
    std::wstring command = L"\"" + program + L"\"";
    run.started = ::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                   nullptr, folder.c_str(), &startup, &run.info) != 0;
    for (const HANDLE handle : {out, error}) {
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
    Check(run.started, L"the program starts");
    return run;
}

DWORD Finish(Run& run) {
    DWORD status = 0xFFFFFFFF;
    if (::WaitForSingleObject(run.info.hProcess, kExitWaitMs) != WAIT_OBJECT_0) {
        Check(false, L"the program ends");
        ::TerminateProcess(run.info.hProcess, 1);
        ::WaitForSingleObject(run.info.hProcess, kExitWaitMs);
    }
    ::GetExitCodeProcess(run.info.hProcess, &status);
    ::CloseHandle(run.info.hThread);
    ::CloseHandle(run.info.hProcess);
    return status;
}

// The process's dialog with the title, once shown (checked).
HWND WaitForDialog(const Run& run, const std::wstring& title) {
    HWND found = nullptr;
    Check(WaitFor(
              run.info.hProcess,
              [&] { return (found = FindDialog(run.info.dwProcessId, title)) != nullptr; },
              kWindowWaitMs),
          L"the dialog " + Shown(title) + L" is shown");
    return found;
}

struct Paths {
    std::wstring program;
    std::wstring scratch;
    std::wstring pictures;
};

// An empty working directory of the case (its log beside it).
std::wstring MakeSite(const Paths& paths, const std::wstring& name) {
    const std::wstring site = paths.scratch + L"\\" + name;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(site), ignored);
    ::CreateDirectoryW(site.c_str(), nullptr);
    ::CreateDirectoryW((site + L"\\DBdata").c_str(), nullptr);
    return site;
}

std::wstring LogOf(const std::wstring& site) {
    return site + L".log";
}

std::wstring ErrOf(const std::wstring& site) {
    return site + L".err";
}

// The program started in the site, its streams into the site's log and
// error file.
Run StartIn(const Paths& paths, const std::wstring& site) {
    return Start(paths.program, site, LogOf(site), ErrOf(site));
}

// Standard error handed down as a file holds, with the window on the
// screen, the closing message as the Linux program writes it (UTF-8, LF):
// the whole of it, or its end after the lines that say why.
void CheckStderr(const std::wstring& site, const std::string& message, bool whole) {
    const std::string err = ReadFile(ErrOf(site));
    const bool ends_with =
        err.size() >= message.size() &&
        err.compare(err.size() - message.size(), std::string::npos, message) == 0;
    Check(whole ? err == message : ends_with, L"standard error holds the message",
          Shown(std::wstring(err.begin(), err.end())));
}

// A copy: the progress dialog, then "File has been saved." with the name.
void SavedCase(const Paths& paths) {
    const std::wstring site = MakeSite(paths, L"saved");
    WriteFile(site + L"\\DBdata\\conv.conf", "0\n2 0 0 0 0 0 1\nsample.dat\n");
    WriteFile(site + L"\\DBdata\\sample.dat", "dialog check\r\n");
    Run run = StartIn(paths, site);
    if (!run.started) {
        return;
    }
    const HWND progress = WaitForDialog(run, L"Tabulon");
    if (progress) {
        CheckProgress(progress);
    }
    const HWND message = WaitForDialog(run, L"Information");
    if (message) {
        Check(!progress || !::IsWindowVisible(progress), L"the progress dialog hidden");
        CheckMessage(message, L"Information", L"File has been saved.\r\nFile name:sample.dat",
                     false);
        CheckStderr(site, "Information: File has been saved.\nFile name:sample.dat\n", true);
        Picture(message, paths.pictures + L"\\information.bmp");
        Picture(::GetDesktopWindow(), paths.pictures + L"\\information-on-screen.bmp");
        Press(message, IDC_DIALOG_BUTTON);
    }
    const DWORD status = Finish(run);
    Check(status == 0, L"exit status 0", std::to_wstring(status));
    Check(ReadFile(site + L"\\sample.dat") == "dialog check\r\n", L"the copy is saved");
}

// The ways a user can stop the export; each ends the run as Cancel does.
enum class StopBy { kCancelButton, kEscapeKey, kEnterKey, kOkCommand, kCloseBox };

// A key pressed in the dialog: it goes to the control that has the focus.
void PressKey(HWND dialog, WPARAM key) {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    HWND target = dialog;
    if (::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &gui) && gui.hwndFocus) {
        target = gui.hwndFocus;
    }
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

void Stop(HWND dialog, StopBy way) {
    switch (way) {
        case StopBy::kCancelButton:
            Press(dialog, IDC_DIALOG_BUTTON);
            break;
        case StopBy::kEscapeKey:
            PressKey(dialog, VK_ESCAPE);
            break;
        case StopBy::kEnterKey:
            PressKey(dialog, VK_RETURN);
            break;
        case StopBy::kOkCommand:  // what Enter gives where no button has the focus
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            break;
        case StopBy::kCloseBox:
            ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
    }
}

// The threads of a process but one, each suspended where it stands: the
// export's threads held while the dialog's thread goes on, so that the
// export is stopped in its middle however fast the machine runs it.
class HeldThreads {
public:
    HeldThreads() = default;
    HeldThreads(const HeldThreads&) = delete;
    HeldThreads& operator=(const HeldThreads&) = delete;
    ~HeldThreads() { Release(); }

    // Holds every thread of the process but the one named, also threads
    // that one held started meanwhile; true when any is held.
    bool Hold(DWORD process, DWORD running) {
        for (bool more = true; more;) {
            more = false;
            HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
            if (snapshot == INVALID_HANDLE_VALUE) {
                break;
            }
            THREADENTRY32 entry{};
            entry.dwSize = sizeof entry;
            for (BOOL ok = ::Thread32First(snapshot, &entry); ok;
                 ok = ::Thread32Next(snapshot, &entry)) {
                if (entry.th32OwnerProcessID == process && entry.th32ThreadID != running &&
                    threads_.count(entry.th32ThreadID) == 0 && HoldOne(entry.th32ThreadID)) {
                    more = true;
                }
            }
            ::CloseHandle(snapshot);
        }
        return !threads_.empty();
    }

    void Release() {
        for (const auto& [id, thread] : threads_) {
            ::ResumeThread(thread);
            ::CloseHandle(thread);
        }
        threads_.clear();
    }

private:
    bool HoldOne(DWORD id) {
        HANDLE thread = ::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, id);
        if (thread == nullptr) {
            return false;  // ended meanwhile
        }
        if (::SuspendThread(thread) == static_cast<DWORD>(-1)) {
            ::CloseHandle(thread);
            return false;
        }
        // The suspension takes effect a moment later, which the two ticks
        // watched then outlast by far.  Its context is not read to wait for
        // it: under wine that read waits for the thread to stop, and one
        // inside a call to the wine server, where it takes no signal, may
        // not stop until it is let go.
        threads_.emplace(id, thread);
        return true;
    }

    std::map<DWORD, HANDLE> threads_;
};

// Waits until the window's thread answers no message: it is inside the stop,
// waiting for the export's end (or the window is gone).
bool WaitUntilBusy(HWND window, HANDLE process) {
    return WaitFor(
        process,
        [window] {
            DWORD_PTR answer = 0;
            return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 300, &answer) == 0;
        },
        kWindowWaitMs);
}

// A history dump long enough that its export is held before it ends.
std::wstring WriteLongDump(const Paths& paths) {
    const std::wstring path = paths.scratch + L"\\history.txt";
    std::string dump;
    const char* const kRecord =
        "\t20261102080500\t0\t0\t0\t672137239\t1\t101\tEast wing\t0\t0\t0\t"
        "East block\t2\t12\tOp\t0\t0\t101\t0\n";
    for (int i = 1; i <= kCancelRecords; ++i) {
        dump += std::to_string(i);
        dump += kRecord;
    }
    WriteFile(path, dump);
    return path;
}

// A history export stopped in the middle: no message (in a window or on
// standard error), no file, status 130.
void StopCase(const Paths& paths, const std::wstring& dump, const std::wstring& name, StopBy way,
              bool picture) {
    const std::wstring site = MakeSite(paths, name);
    WriteFile(site + L"\\DBdata\\conv.conf",
              "1\n0\n-1\n-1\n1796112000\n1793491200\n1796083199\nDemo site\nVer3.12.00\n1\n"
              "2 0 0 0 0 0 1\n0\nhistory.txt\n");
    Check(::CopyFileW(dump.c_str(), (site + L"\\DBdata\\history.txt").c_str(), FALSE) != 0,
          L"the dump is in place");
    Run run = StartIn(paths, site);
    if (!run.started) {
        return;
    }
    const DWORD pid = run.info.dwProcessId;
    const HWND progress = WaitForDialog(run, L"Tabulon");
    if (progress) {
        CheckProgress(progress);
        // The export is held from here until the stop has reached the
        // dialog, whose ticks go on meanwhile.  A thread held inside a lock
        // that a tick needs stops the ticks: it is let go a moment and held
        // again.
        const DWORD dialog_thread = ::GetWindowThreadProcessId(progress, nullptr);
        HeldThreads held;
        int moves = 0;
        for (int hold = 0; hold < 5 && moves < 2; ++hold) {
            held.Release();
            if (!held.Hold(pid, dialog_thread)) {
                break;
            }
            // The dots move on by one at each tick: 2, 3, 4, 5, 1, ...
            std::wstring dots = ItemText(progress, IDC_DOTS_TEXT);
            moves = 0;
            WaitFor(
                run.info.hProcess,
                [&] {
                    const std::wstring now = ItemText(progress, IDC_DOTS_TEXT);
                    if (IsDots(now) && IsDots(dots) && now != dots) {
                        Check(now.size() == dots.size() % 5 + 1, L"the next row of dots",
                              Shown(dots) + L" -> " + Shown(now));
                        dots = now;
                        ++moves;
                    }
                    return moves >= 2;
                },
                5000);
        }
        Check(moves >= 2, L"the dots moved on twice while the export was held",
              std::to_wstring(moves));
        CheckProgress(progress);
        if (picture) {
            Picture(progress, paths.pictures + L"\\progress.bmp");
            Picture(::GetDesktopWindow(), paths.pictures + L"\\progress-on-screen.bmp");
        }
        const std::wstring percent = ItemText(progress, IDC_PERCENT_TEXT);
        Check(IsPercent(percent) && percent != L"100%", L"the export runs when it is stopped",
              Shown(percent));
        Stop(progress, way);
        Check(WaitUntilBusy(progress, run.info.hProcess), L"the stop reaches the dialog");
        held.Release();
    }
    bool message_seen = false;
    while (!message_seen && ::WaitForSingleObject(run.info.hProcess, kPollMs) == WAIT_TIMEOUT) {
        message_seen = FindDialog(pid, L"Information") || FindDialog(pid, L"Error");
    }
    Check(!message_seen, L"no message after the stop");
    const DWORD status = Finish(run);
    Check(status == 130, L"exit status 130", std::to_wstring(status));
    Check(ReadFile(ErrOf(site)).empty(), L"nothing on standard error");
    Check(List(site) == L"DBdata", L"no file left in the working directory", List(site));
    ::DeleteFileW((site + L"\\DBdata\\history.txt").c_str());
}

void StopCases(const Paths& paths) {
    const struct {
        const wchar_t* name;
        StopBy way;
    } ways[] = {
        {L"cancel-button", StopBy::kCancelButton}, {L"escape-key", StopBy::kEscapeKey},
        {L"enter-key", StopBy::kEnterKey},         {L"ok-command", StopBy::kOkCommand},
        {L"close-box", StopBy::kCloseBox},
    };
    const std::wstring dump = WriteLongDump(paths);
    bool first = true;
    for (const auto& w : ways) {
        check::SetCase(std::wstring(L"cancel: ") + w.name);
        StopCase(paths, dump, w.name, w.way, first);
        first = false;
    }
    ::DeleteFileW(dump.c_str());
}

// No settings file: "Invalid data" with the error icon, before any export.
void InvalidCase(const Paths& paths) {
    const std::wstring site = MakeSite(paths, L"invalid");
    Run run = StartIn(paths, site);
    if (!run.started) {
        return;
    }
    const DWORD pid = run.info.dwProcessId;
    HWND message = nullptr;
    bool progress_seen = false;
    Check(WaitFor(
              run.info.hProcess,
              [&] {
                  progress_seen = progress_seen || FindDialog(pid, L"Tabulon");
                  return (message = FindDialog(pid, L"Error"));
              },
              kWindowWaitMs),
          L"the error message is shown");
    Check(!progress_seen, L"no progress dialog");
    if (message) {
        CheckMessage(message, L"Error", L"Invalid data", true);
        CheckStderr(site, "Error: Invalid data\n", false);
        Picture(message, paths.pictures + L"\\error.bmp");
        Press(message, IDC_DIALOG_BUTTON);
    }
    const DWORD status = Finish(run);
    Check(status == 65, L"exit status 65", std::to_wstring(status));
    Check(List(site) == L"DBdata", L"no file written", List(site));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fwprintf(stderr, L"usage: dialog_check <tabulon.exe> <scratch> <pictures>\n");
        return 2;
    }
    const Paths paths{argv[1], argv[2], argv[3]};
    ::CreateDirectoryW(paths.scratch.c_str(), nullptr);
    ::CreateDirectoryW(paths.pictures.c_str(), nullptr);
    const struct {
        const wchar_t* name;
        void (*run)(const Paths&);
    } cases[] = {
        {L"resources", [](const Paths& p) { CheckResources(p.program); }},
        {L"version", [](const Paths& p) { CheckVersion(p.program); }},
        {L"saved", &SavedCase},
        {L"cancel", &StopCases},
        {L"invalid", &InvalidCase},
    };
    for (const auto& c : cases) {
        check::SetCase(c.name);
        const int before = check::Failures();
        c.run(paths);
        std::fwprintf(stdout, L"%ls: %ls\n", c.name,
                      check::Failures() == before ? L"ok" : L"FAILED");
        std::fflush(stdout);
    }
    return check::Failures() == 0 ? 0 : 1;
}
