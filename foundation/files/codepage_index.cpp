#include "foundation/files/codepage_index.h"

CodePageIndex::CodePageIndex(const CodePagePair* pairs, size_t count) {
    // The arrays start from the zero fill of static storage (see the
    // header), so only the entries of the pairs are written: a one-byte
    // page's index then touches a few pages of its arrays instead of all
    // 384 KB of them.  Walking the table backwards leaves each character
    // under its lowest code.
    for (size_t i = count; i-- > 0;) {
        const CodePagePair& pair = pairs[i];
        to_character_[pair.code] = pair.character;
        if (pair.character != 0) {
            const uint16_t code = pair.code;
            to_code_[pair.character] = code;
            to_bytes_[pair.character] =
                code > 0xFF ? static_cast<uint16_t>(code >> 8 | (code & 0xFF) << 8) : code;
        }
    }
    ascii_as_itself_ = true;
    for (char16_t c = 1; c < 0x80; ++c) {
        ascii_as_itself_ = ascii_as_itself_ && to_bytes_[c] == c;
    }
}

CodePageTable CodePageTableOf(CodePage page) {
    switch (page) {
        case CodePage::kShiftJis:
            return {kShiftJisPairs, kShiftJisPairCount};
        case CodePage::kGb:
            return {kGbPairs, kGbPairCount};
        case CodePage::kKsc:
            return {kKscPairs, kKscPairCount};
        case CodePage::kWindows1252:
            break;
    }
    return {kWindows1252Pairs, kWindows1252PairCount};
}

namespace {

template <CodePage kPage>
const CodePageIndex& IndexOf() {
    static const CodePageIndex index(CodePageTableOf(kPage).pairs, CodePageTableOf(kPage).count);
    return index;
}

}  // namespace

const CodePageIndex& CodePageIndexOf(CodePage page) {
    switch (page) {
        case CodePage::kShiftJis:
            return IndexOf<CodePage::kShiftJis>();
        case CodePage::kGb:
            return IndexOf<CodePage::kGb>();
        case CodePage::kKsc:
            return IndexOf<CodePage::kKsc>();
        case CodePage::kWindows1252:
            break;
    }
    return IndexOf<CodePage::kWindows1252>();
}
