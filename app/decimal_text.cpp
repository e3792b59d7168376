/*
 * Adapts UTF-16 views to the shared decimal readers, passing pointer and length.
 */
#include "app/decimal_text.h"

#include <algorithm>

#include "foundation/strings/leading_int.h"

bool ScanInt(std::u16string_view text, size_t* pos, int32_t* value, bool* beyond) {
    return ScanDecimalInt(text.data(), text.size(), pos, value, beyond);
}

int32_t ReadLeadingInt(std::u16string_view text) {
    return LeadingDecimalInt(text.data(), text.size());
}

bool IsBlankText(std::u16string_view text) {
    // An empty text is blank too, as all_of holds for an empty range.
    return std::all_of(text.begin(), text.end(), leading_int_detail::IsSpace<char16_t>);
}
