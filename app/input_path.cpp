#include "app/input_path.h"

#include "app/global_constants.h"

namespace {

bool IsSeparator(char16_t c) {
    return c == u'/' || c == kPathSeparator[0];
}

}  // namespace

bool IsAcceptedInputName(std::u16string_view name) {
    if (!name.empty() && IsSeparator(name.front())) {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) {
            ++end;
        }
        if (name.substr(start, end - start) == u"..") {
            return false;
        }
        start = end + 1;
    }
    return true;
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
