#include "app/input_path.h"

#include <array>
#include <string_view>

#include "app/global_constants.h"

namespace {

bool IsSeparator(char16_t c) {
    return c == u'/' || c == kPathSeparator[0];
}

// Where the component that begins at start ends: at the next separator, or
// at the end of the name.
size_t ComponentEnd(std::u16string_view name, size_t start) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) {
        ++end;
    }
    return end;
}

char16_t Upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The names Windows gives its devices in every folder (the console's input
// and output buffers among them).
constexpr std::array<std::u16string_view, 6> kDeviceNames = {u"CON", u"PRN",    u"AUX",
                                                             u"NUL", u"CONIN$", u"CONOUT$"};
// These with a digit 1 to 9 after them, or a superscript 1, 2 or 3.
constexpr std::array<std::u16string_view, 2> kNumberedDeviceNames = {u"COM", u"LPT"};

bool IsDeviceNumber(char16_t c) {
    return (c >= u'1' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

bool SameUpper(std::u16string_view text, std::u16string_view upper) {
    if (text.size() != upper.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (Upper(text[i]) != upper[i]) {
            return false;
        }
    }
    return true;
}

// A component that names a device on Windows: a device name, in any case,
// alone or before an extension ("NUL.txt"), with the trailing blanks that
// Windows drops before it looks ("NUL ", "NUL .txt"); "NUL." loses its dot
// the same way.
bool IsDeviceName(std::u16string_view component) {
    std::u16string_view stem = component.substr(0, component.find(u'.'));
    while (!stem.empty() && stem.back() == u' ') {
        stem.remove_suffix(1);
    }
    for (std::u16string_view device : kDeviceNames) {
        if (SameUpper(stem, device)) {
            return true;
        }
    }
    if (stem.size() == 4 && IsDeviceNumber(stem[3])) {
        for (std::u16string_view device : kNumberedDeviceNames) {
            if (SameUpper(stem.substr(0, 3), device)) {
                return true;
            }
        }
    }
    return false;
}

// A component whose last dot or blank Windows strips, so that it names
// another file there than here: "x.dat." and "x.dat " both open "x.dat".
// A "." is the folder itself on every host and stays accepted.
bool LosesItsEndOnWindows(std::u16string_view component) {
    return !component.empty() && component != u"." &&
           (component.back() == u'.' || component.back() == u' ');
}

}  // namespace

InputNameRule RefusedInputName(std::u16string_view name) {
    if (!name.empty() && IsSeparator(name.front())) {
        return InputNameRule::kAbsolute;
    }
    // A ":" is a drive prefix ("C:x.dat" names drive C's current folder) or
    // a stream of a file on Windows: never a plain name.
    if (name.find(u':') != std::u16string_view::npos) {
        return InputNameRule::kColon;
    }
    // The host would read the name only up to it.
    if (name.find(u'\0') != std::u16string_view::npos) {
        return InputNameRule::kNul;
    }
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = ComponentEnd(name, start);
        const std::u16string_view component = name.substr(start, end - start);
        if (component == u"..") {
            return InputNameRule::kParent;
        }
        if (IsDeviceName(component)) {
            return InputNameRule::kDevice;
        }
        // A "." that ends a longer name is stripped on Windows with the
        // separator before it ("x.dat\." opens the file "x.dat") and is a
        // folder here: refused, so that both hosts end alike.
        if (LosesItsEndOnWindows(component) ||
            (component == u"." && start > 0 && end == name.size())) {
            return InputNameRule::kLosesItsEnd;
        }
        start = end + 1;
    }
    return InputNameRule::kAccepted;
}

const char* InputNameRuleText(InputNameRule rule) {
    switch (rule) {
        case InputNameRule::kAccepted:
            break;
        case InputNameRule::kAbsolute:
            return "a name must not be absolute";
        case InputNameRule::kColon:
            return "a name must not hold a \":\"";
        case InputNameRule::kNul:
            return "a name must not hold a NUL byte";
        case InputNameRule::kParent:
            return "a name must not have a \"..\" component";
        case InputNameRule::kDevice:
            return "a name must not have a Windows device name as a component";
        case InputNameRule::kLosesItsEnd:
            return "a name must not have a component that ends in a dot or a blank";
    }
    return "";
}

bool IsAcceptedInputName(std::u16string_view name) {
    return RefusedInputName(name) == InputNameRule::kAccepted;
}

std::u16string InputFileKey(std::u16string_view name) {
    std::u16string key;
    key.reserve(name.size());
    size_t start = 0;
    while (true) {
        const size_t end = ComponentEnd(name, start);
        const std::u16string_view component = name.substr(start, end - start);
        if (end == name.size()) {
            key += component;
            return key;
        }
        // A separator at the start (an absolute name) stays.
        if (start == 0 ? component != u"." : !component.empty() && component != u".") {
            key += component;
            key += u'/';
        }
        start = end + 1;
    }
}

std::u16string InputFilePath(std::u16string_view name) {
    std::u16string path(kInputFolder);
    path += kPathSeparator;
    path += name;
    return path;
}

std::u16string HostPath(std::u16string_view tool_path) {
    std::u16string path(tool_path);
    for (char16_t& c : path) {
        if (c == kPathSeparator[0]) {
            c = u'/';
        }
    }
    return path;
}

bool InputFileIdentity(std::u16string_view name, platform::HostFileIdentity* identity) {
    if (!IsAcceptedInputName(name)) {
        return false;
    }
    const platform::HostScopedFd file(platform::HostOpenInput(HostPath(InputFilePath(name))));
    platform::HostFileStatus status;
    if (file.get() < 0 || !platform::HostFStat(file.get(), &status)) {
        return false;
    }
    *identity = status.identity;
    return true;
}
