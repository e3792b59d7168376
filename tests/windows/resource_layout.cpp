/*
 * Reads a program file's resources without running it and compares them with tables of expected
 * values. CheckResources maps the file and hands the module to three checks in turn. The dialog
 * check parses raw template bytes through TemplateReader into a Dialog, then looks up its controls
 * by id for each row of kControls. The icon check samples single pixels of a 32 x 32 rendering,
 * and the manifest check searches the text. Where a resource cannot be loaded, that goes to Check
 * and the remaining checks still run.
 */
#include "tests/windows/resource_layout.h"

#include <windows.h>
// The common controls' header needs the types of windows.h before it.
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "resources/dialogs/dialog_ids.h"
#include "tabulon_version.h"
#include "tests/windows/check.h"

namespace {

using check::Check;
using check::Shown;

// The control classes a template names by number.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;

// Tested as a subset, so a dialog may have further style bits, such as DS_SETFONT.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

enum class Kind { kLeftText, kCentredText, kIcon, kPushButton, kProgressBar };

struct ControlRow {
    int dialog;
    int id;
    Kind kind;
    short x, y, width, height;
    const wchar_t* text;  // the initial text (an icon: its resource number)
    int icon;
};

// A control added to a template needs a row here too, since CheckDialogs compares the number of
// controls with the number of rows: four for the message dialog, five for the progress dialog.
constexpr ControlRow kControls[] = {
    {IDD_MESSAGE_DLG, IDC_MESSAGE_TEXT, Kind::kLeftText, 46, 8, 228, 19, L"static", 0},
    {IDD_MESSAGE_DLG, IDC_ERROR_ICON, Kind::kIcon, 10, 8, 20, 20, nullptr, IDI_ERROR_ICON},
    {IDD_MESSAGE_DLG, IDC_INFORMATION_ICON, Kind::kIcon, 10, 8, 20, 20, nullptr,
     IDI_INFORMATION_ICON},
    {IDD_MESSAGE_DLG, IDC_DIALOG_BUTTON, Kind::kPushButton, 219, 38, 62, 14, L"Cancel", 0},
    {IDD_PROGRESS_DLG, IDC_SAVING_TEXT, Kind::kLeftText, 7, 7, 237, 8, L"Exporting data", 0},
    {IDD_PROGRESS_DLG, IDC_PERCENT_TEXT, Kind::kCentredText, 27, 27, 216, 8, L"0%", 0},
    {IDD_PROGRESS_DLG, IDC_PROGRESS_BAR, Kind::kProgressBar, 27, 38, 216, 14, L"", 0},
    {IDD_PROGRESS_DLG, IDC_DOTS_TEXT, Kind::kLeftText, 128, 55, 115, 8, L".", 0},
    {IDD_PROGRESS_DLG, IDC_DIALOG_BUTTON, Kind::kPushButton, 202, 70, 61, 14, L"Cancel", 0},
};

struct DialogRow {
    int dialog;
    short width, height;
    const wchar_t* title;
};

constexpr DialogRow kDialogs[] = {
    {IDD_MESSAGE_DLG, 288, 59, L"Dialog"},
    {IDD_PROGRESS_DLG, 270, 91, L"Progress"},
};

// A name or a number in a template, as written there.
struct NameOrNumber {
    std::wstring name;
    // Stays -1 for a name and for an empty entry, so 0 or more means a number was written.
    int number = -1;
};

// Reads the extended dialog template, one field after the other.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, DWORD size) : data_(data), size_(size) {}

    // Turns false at the first read past the end and stays so; a caller may read a run of fields
    // and ask once afterwards.
    bool ok() const { return ok_; }

    template <typename T>
    T Read() {
        T value{};
        // With size 10 and position 8 a WORD still fits, but a DWORD fails: it gives zero and
        // leaves the position alone.
        if (pos_ + sizeof(T) > size_) {
            ok_ = false;
            return value;
        }
        // Copied, not read through a cast pointer, as a field may lie at an address not aligned
        // for T.
        std::memcpy(&value, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }

    std::wstring ReadText() {
        std::wstring text;
        while (ok_) {
            const auto c = Read<wchar_t>();
            if (c == L'\0') {
                break;
            }
            text += c;
        }
        return text;
    }

    // The first WORD decides the form: 0 is an empty entry, 0xFFFF announces a number in the next
    // WORD, and anything else is already a name's first character, so the position goes back for
    // ReadText to take it again.
    NameOrNumber ReadNameOrNumber() {
        NameOrNumber out;
        const auto first = Read<WORD>();
        if (first == 0xFFFF) {
            out.number = Read<WORD>();
        } else if (first != 0) {
            pos_ -= sizeof(WORD);
            out.name = ReadText();
        }
        return out;
    }

    // May move past the end; the next Read then fails and clears ok().
    void Skip(size_t bytes) { pos_ += bytes; }
    // Rounds up to a multiple of four from the template's start: 101 becomes 104, and 104 stays.
    void AlignToDword() { pos_ = (pos_ + 3) & ~size_t{3}; }

private:
    const BYTE* data_;
    DWORD size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

struct Control {
    DWORD style = 0;
    short x = 0, y = 0, width = 0, height = 0;
    DWORD id = 0;
    NameOrNumber window_class;
    NameOrNumber title;
};

struct Dialog {
    DWORD style = 0;
    short width = 0, height = 0;
    std::wstring title;
    WORD point_size = 0;
    std::wstring typeface;
    std::vector<Control> controls;
};

// Gives false if the resource is missing, is not an extended template or ends too early; dialog
// may then be partly filled. Controls are appended, so the caller passes a fresh Dialog.
bool ReadDialog(HMODULE module, int id, Dialog& dialog) {
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    if (!loaded) {
        return false;
    }
    TemplateReader in(static_cast<const BYTE*>(::LockResource(loaded)),
                      ::SizeofResource(module, found));
    // The version comes first, then the signature; the || keeps the two reads in that order.
    if (in.Read<WORD>() != 1 || in.Read<WORD>() != 0xFFFF) {
        return false;  // not an extended template
    }
    in.Read<DWORD>();  // help id
    in.Read<DWORD>();  // extended style
    dialog.style = in.Read<DWORD>();
    const WORD count = in.Read<WORD>();
    in.Read<short>();
    in.Read<short>();
    dialog.width = in.Read<short>();
    dialog.height = in.Read<short>();
    in.ReadNameOrNumber();  // menu
    in.ReadNameOrNumber();  // window class
    dialog.title = in.ReadText();
    // The font fields exist only with this style bit; reading them without it would eat into the
    // first control. The size then stays 0, and the font check fails.
    if (dialog.style & DS_SETFONT) {
        dialog.point_size = in.Read<WORD>();
        in.Read<WORD>();  // weight
        in.Read<BYTE>();  // italic
        in.Read<BYTE>();  // character set
        dialog.typeface = in.ReadText();
    }
    for (WORD i = 0; i < count && in.ok(); ++i) {
        // A control starts on a DWORD boundary, while the texts before it can end on any WORD.
        in.AlignToDword();
        Control control;
        in.Read<DWORD>();  // help id
        in.Read<DWORD>();  // extended style
        control.style = in.Read<DWORD>();
        control.x = in.Read<short>();
        control.y = in.Read<short>();
        control.width = in.Read<short>();
        control.height = in.Read<short>();
        control.id = in.Read<DWORD>();
        control.window_class = in.ReadNameOrNumber();
        control.title = in.ReadNameOrNumber();
        // The WORD gives the number of bytes that follow it; it is read before Skip moves the
        // position.
        in.Skip(in.Read<WORD>());  // creation data
        dialog.controls.push_back(control);
    }
    return in.ok();
}

// A class written as a number is compared by number alone, otherwise by name without regard to
// case, as Windows treats class names.
bool IsClass(const NameOrNumber& window_class, WORD number, const wchar_t* name) {
    if (window_class.number >= 0) {
        return window_class.number == number;
    }
    return ::CompareStringOrdinal(window_class.name.c_str(), -1, name, -1, TRUE) == CSTR_EQUAL;
}

bool IsKind(const Control& control, Kind kind) {
    // Static types are values within a mask, not single bits: SS_LEFT is 0, and SS_ICON (3)
    // contains the bit of SS_CENTER (1), so the masked value is compared whole.
    const DWORD static_type = control.style & SS_TYPEMASK;
    switch (kind) {
        case Kind::kLeftText:
            return IsClass(control.window_class, kStaticClass, L"Static") && static_type == SS_LEFT;
        case Kind::kCentredText:
            return IsClass(control.window_class, kStaticClass, L"Static") &&
                   static_type == SS_CENTER;
        case Kind::kIcon:
            return IsClass(control.window_class, kStaticClass, L"Static") && static_type == SS_ICON;
        case Kind::kPushButton:
            // BS_PUSHBUTTON is 0, so a default push button (1) does not pass.
            return IsClass(control.window_class, kButtonClass, L"Button") &&
                   (control.style & BS_TYPEMASK) == BS_PUSHBUTTON;
        case Kind::kProgressBar:
            return IsClass(control.window_class, 0, PROGRESS_CLASSW) &&
                   (control.style & WS_BORDER) != 0;
    }
    return false;
}

void CheckDialogs(HMODULE module) {
    for (const DialogRow& row : kDialogs) {
        const std::wstring name = L"dialog " + std::to_wstring(row.dialog);
        Dialog dialog;
        if (!ReadDialog(module, row.dialog, dialog)) {
            Check(false, name + L": an extended template");
            continue;
        }
        Check(dialog.width == row.width && dialog.height == row.height, name + L": size",
              std::to_wstring(dialog.width) + L" x " + std::to_wstring(dialog.height));
        Check(dialog.title == row.title, name + L": title", Shown(dialog.title));
        Check((dialog.style & kDialogStyle) == kDialogStyle, name +
                                                                 L": popup, caption, system "
                                                                 L"menu, modal frame");
        Check(dialog.point_size == 8 && dialog.typeface == L"MS Shell Dlg", name + L": font",
              std::to_wstring(dialog.point_size) + L" " + dialog.typeface);
        size_t expected = 0;
        for (const ControlRow& c : kControls) {
            if (c.dialog != row.dialog) {
                continue;
            }
            ++expected;
            const std::wstring what = name + L" control " + std::to_wstring(c.id);
            const Control* found = nullptr;
            // The last control with the id wins; a duplicate shows in the count below, as it adds
            // a control without a row.
            for (const Control& control : dialog.controls) {
                if (control.id == static_cast<DWORD>(c.id)) {
                    found = &control;
                }
            }
            if (!found) {
                Check(false, what + L": present");
                continue;
            }
            Check(IsKind(*found, c.kind), what + L": kind", found->window_class.name);
            Check(found->x == c.x && found->y == c.y && found->width == c.width &&
                      found->height == c.height,
                  what + L": place and size",
                  std::to_wstring(found->x) + L"," + std::to_wstring(found->y) + L" " +
                      std::to_wstring(found->width) + L"x" + std::to_wstring(found->height));
            // Null text marks an icon row, whose title in the template is a resource number.
            if (c.text) {
                Check(found->title.name == c.text, what + L": text", Shown(found->title.name));
            } else {
                Check(found->title.number == c.icon, what + L": icon",
                      std::to_wstring(found->title.number));
            }
        }
        Check(dialog.controls.size() == expected, name + L": no other control",
              std::to_wstring(dialog.controls.size()));
    }
}

// The colour of a pixel of the icon at 32 x 32, as 0xAARRGGBB.
std::vector<DWORD> IconPixels(HMODULE module, int id) {
    // Returned empty when the icon or its pixels cannot be had; callers must test for that before
    // they index.
    std::vector<DWORD> pixels;
    const auto icon = static_cast<HICON>(
        ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
    // GetIconInfo makes a colour and a mask bitmap that belong to the caller. Both are deleted
    // below, and so is the icon, which was loaded without LR_SHARED.
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info)) {
        return pixels;
    }
    BITMAPINFO bits{};
    bits.bmiHeader.biSize = sizeof bits.bmiHeader;
    bits.bmiHeader.biWidth = 32;
    bits.bmiHeader.biHeight = -32;  // top row first
    bits.bmiHeader.biPlanes = 1;
    bits.bmiHeader.biBitCount = 32;
    bits.bmiHeader.biCompression = BI_RGB;
    pixels.resize(32 * 32);
    HDC dc = ::GetDC(nullptr);
    if (!::GetDIBits(dc, info.hbmColor, 0, 32, pixels.data(), &bits, DIB_RGB_COLORS)) {
        pixels.clear();
    }
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(icon);
    return pixels;
}

enum class Colour { kClear, kWhite, kRed, kGrey, kBlue };

// Ranges leave room for shades: 0xFFC81E1E has red 200, green 30 and blue 30 and counts as red.
// Clear looks at alpha alone; the other colours need full opacity.
bool IsColour(DWORD argb, Colour colour) {
    const int a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    switch (colour) {
        case Colour::kClear:
            return a == 0;
        case Colour::kWhite:
            return a == 255 && r > 230 && g > 230 && b > 230;
        case Colour::kRed:
            return a == 255 && r > 150 && g < 90 && b < 90;
        case Colour::kGrey:
            return a == 255 && r > 80 && r < 160 && std::abs(r - g) < 20 && std::abs(g - b) < 20;
        case Colour::kBlue:
            return a == 255 && b > 120 && r < 90;
    }
    return false;
}

// A few points of each icon's drawing, at 32 x 32.
void CheckIcons(HMODULE module) {
    const struct {
        int icon;
        int x, y;
        Colour colour;
        const wchar_t* what;
    } points[] = {
        {IDR_TABULON_ICON, 0, 0, Colour::kClear, L"the corner clear"},
        {IDR_TABULON_ICON, 3, 16, Colour::kBlue, L"the blue tile"},
        {IDI_ERROR_ICON, 0, 0, Colour::kClear, L"the corner clear"},
        {IDI_ERROR_ICON, 16, 3, Colour::kRed, L"the red circle"},
        {IDI_ERROR_ICON, 16, 16, Colour::kWhite, L"the white cross's middle"},
        {IDI_ERROR_ICON, 11, 11, Colour::kWhite, L"the white cross's arm"},
        {IDI_INFORMATION_ICON, 0, 0, Colour::kClear, L"the corner clear"},
        {IDI_INFORMATION_ICON, 5, 16, Colour::kGrey, L"the grey circle"},
        {IDI_INFORMATION_ICON, 16, 9, Colour::kWhite, L"the dot of the i"},
        {IDI_INFORMATION_ICON, 16, 19, Colour::kWhite, L"the stem of the i"},
        {IDI_INFORMATION_ICON, 16, 12, Colour::kGrey, L"between the dot and the stem"},
    };
    for (const auto& p : points) {
        const std::vector<DWORD> pixels = IconPixels(module, p.icon);
        const std::wstring what = L"icon " + std::to_wstring(p.icon) + L": " + p.what;
        if (pixels.empty()) {
            Check(false, what + L" (the icon loads)");
            continue;
        }
        wchar_t seen[16];
        // Rows follow one another from the top, 32 pixels each: the point (16, 3) is at 3 * 32 +
        // 16 = 112.
        std::swprintf(seen, 16, L"%08lX", static_cast<unsigned long>(pixels[p.y * 32 + p.x]));
        Check(IsColour(pixels[p.y * 32 + p.x], p.colour), what, seen);
    }
}

void CheckManifest(HMODULE module) {
    // Windows looks for a program's own manifest under number 1.
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    if (!loaded) {
        Check(false, L"the manifest is there");
        return;
    }
    // The length comes from the resource's size, as the text need not end in a zero.
    const std::string text(static_cast<const char*>(::LockResource(loaded)),
                           ::SizeofResource(module, found));
    // The program's own identity carries the build's version.
    const std::string own_version = "version=\"" TABULON_VERSION_TEXT ".0\"";
    // Matched character by character, so attribute order and spacing count. The open "<dpiAware"
    // also matches an element with attributes.
    for (const char* part : {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                             "level=\"asInvoker\"", "<dpiAware", own_version.c_str()}) {
        Check(text.find(part) != std::string::npos,
              L"the manifest holds " + std::wstring(part, part + std::strlen(part)));
    }
}

}  // namespace

void CheckResources(const std::wstring& program) {
    // Mapped as data, so no code of the program runs, yet the resource functions accept the
    // handle.
    const HMODULE module = ::LoadLibraryExW(
        program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        Check(false, L"the program's resources can be read");
        return;
    }
    // The checks read memory of the mapped file, so the module is freed only after the last one.
    CheckDialogs(module);
    CheckIcons(module);
    CheckManifest(module);
    ::FreeLibrary(module);
}
