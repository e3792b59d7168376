/*
 * Formats whole numbers as text, with a noun or with commas.
 */
#include "app/count_text.h"

std::string CountText(int64_t count, std::string_view one, std::string_view many) {
    std::string text = std::to_string(count);
    text += ' ';
    text += count == 1 ? one : many;
    return text;
}

std::string GroupedNumber(int64_t number) {
    const std::string digits = std::to_string(number);
    const size_t sign = digits[0] == '-' ? 1 : 0;
    std::string text = digits.substr(0, sign);
    for (size_t i = sign; i < digits.size(); ++i) {
        // Commas go where the digits left divide by three; the sign test keeps "-100000" from
        // becoming "-,100,000".
        if (i > sign && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}
