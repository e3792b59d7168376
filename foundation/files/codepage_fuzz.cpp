// Arbitrary bytes through every converter and text routine, read both as
// 8-bit text and as 16-bit display text: nothing may read or write outside
// its buffers, and the results keep their documented bounds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/files/codepage.h"
#include "foundation/files/codepage_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    std::vector<char16_t> wide(size);
    if (!bytes.empty()) {
        if (SJISToWide(bytes.data(), size, wide.data()) > size ||
            Latin1ToWide(bytes.data(), size, wide.data()) > size) {
            std::abort();
        }
    }
    std::vector<char16_t> decoded(size / 6);
    if (DecodeUnicodeEscapes(bytes.data(), size, decoded.data()) > decoded.size()) {
        std::abort();
    }

    std::vector<char16_t> text(size / 2);
    if (!text.empty()) {
        std::memcpy(text.data(), data, text.size() * 2);
    }
    std::vector<char> out(kMaxBytesPerCharacter * text.size());
    for (CodePage page :
         {CodePage::kWindows1252, CodePage::kShiftJis, CodePage::kGb, CodePage::kKsc}) {
        const size_t n = WideToCodePage(page, text.data(), text.size(), out.data());
        if (n < text.size() || n > out.size()) {
            std::abort();
        }
    }
    (void)WideToInt(text.data(), text.size());

    // The string forms, whose sources stop at the first NUL.
    const CBasicStr<char> narrow(bytes.data(), static_cast<int32_t>(size));
    const CBasicStr<char16_t> display(text.data(), static_cast<int32_t>(text.size()));
    if (SJISToWide(narrow).GetLength() > narrow.GetLength() ||
        DecodeUnicodeEscapes(narrow).GetLength() > narrow.GetLength() / 6 ||
        WideToKSC(display).GetLength() < display.GetLength()) {
        std::abort();
    }
    (void)WideToInt(display);
    return 0;
}
