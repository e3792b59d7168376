#include "app/decimal_text.h"

#include "foundation/strings/leading_int.h"

bool ScanInt(std::u16string_view text, size_t* pos, int32_t* value) {
    return ScanDecimalInt(text.data(), text.size(), pos, value);
}

int32_t ReadLeadingInt(std::u16string_view text) {
    return LeadingDecimalInt(text.data(), text.size());
}
