/*
 * Matches a file's leading bytes against known signatures and words the resulting complaint.
 */
#include "app/text_content.h"

namespace {

constexpr char kGzip[] = "a gzip file";
constexpr char kUtf16[] = "UTF-16 text";

}  // namespace

const char* NotTextKind(std::string_view first_bytes) {
    // A shorter input stays shorter here, so it matches no signature.
    const std::string_view two = first_bytes.substr(0, kNotTextBytes);
    if (two == "\x1F\x8B") {
        return kGzip;
    }
    if (two == "\xFF\xFE" || two == "\xFE\xFF") {
        return kUtf16;
    }
    return nullptr;
}

// Compares addresses, not characters: an equal string stored elsewhere would get ", not text".
std::string NotTextRule(const char* kind) {
    // Text, but of another encoding than the one read.
    return std::string("it is ") + kind + (kind == kUtf16 ? ", not UTF-8" : ", not text");
}
