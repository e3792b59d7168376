#include "foundation/files/case_twin.h"

#include <algorithm>
#include <vector>

#include "platform/host_file.h"

namespace {

char16_t FoldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameButCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace

std::string CaseTwinNote(std::u16string_view host_path) {
    if (platform::HostNamesIgnoreCase()) {
        return {};
    }
    // The components from the top: the first one that is not there is the
    // one looked for in its folder.
    for (size_t start = 0; start < host_path.size();) {
        const size_t slash = host_path.find(u'/', start);
        const size_t end = slash == std::u16string_view::npos ? host_path.size() : slash;
        const std::u16string_view component = host_path.substr(start, end - start);
        if (!component.empty() && component != u"." && component != u".." &&
            !platform::HostExists(host_path.substr(0, end))) {
            const std::u16string folder(start == 0 ? u"." : host_path.substr(0, start));
            std::vector<std::u16string> names;
            if (!platform::HostListDirectory(folder, &names)) {
                return {};
            }
            // Of several twins the first in code-unit order, so that the
            // line is the same whatever order the folder lists them in.
            std::sort(names.begin(), names.end());
            for (const std::u16string& name : names) {
                if (SameButCase(name, component)) {
                    return platform::Utf16ToUtf8(name) +
                           (slash != std::u16string_view::npos ? "/" : "") +
                           " is there; names are case-sensitive here";
                }
            }
            return {};
        }
        if (slash == std::u16string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return {};
}

std::string WithCaseTwinNote(std::string rule, std::u16string_view host_path) {
    const std::string twin = CaseTwinNote(host_path);
    if (!twin.empty()) {
        rule += " (" + twin + ")";
    }
    return rule;
}
