/*
 * Builds a text block in memory by appending to text_, with calls that chain because each returns
 * the writer. Line ends what it adds with a line feed; Raw adds bytes as they are.
 */
#include "tests/support/text_block_writer.h"

#include <cstdio>

TextBlockWriter& TextBlockWriter::Head(std::string_view name) {
    return Line(":S").Line(name);
}

// Head("A", 5) gives the lines ":S", "A" and "5".
TextBlockWriter& TextBlockWriter::Head(std::string_view name, int64_t version) {
    return Head(name).Int(version);
}

TextBlockWriter& TextBlockWriter::End(std::string_view name) {
    text_ += ':';
    return Line(name);
}

TextBlockWriter& TextBlockWriter::Int(int64_t value) {
    return Line(std::to_string(value));
}

// Float(2.5, 2) gives "2.50"; a line over 399 characters is cut.
TextBlockWriter& TextBlockWriter::Float(double value, int decimals) {
    char line[400];
    std::snprintf(line, sizeof line, "%.*f", decimals, value);
    return Line(line);
}

// Writes exactly units groups of four digits, cutting longer text and filling with zeros: "A" with
// 2 units gives "00410000".
TextBlockWriter& TextBlockWriter::Hex(std::u16string_view text, int units) {
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < units; ++i) {
        const unsigned u = i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : 0u;
        for (int shift = 12; shift >= 0; shift -= 4) {
            text_ += kDigits[(u >> shift) & 15u];
        }
    }
    return Empty();
}

TextBlockWriter& TextBlockWriter::Name16(std::string_view name) {
    return Line(name.substr(0, 16));
}

TextBlockWriter& TextBlockWriter::Line(std::string_view text) {
    text_ += text;
    text_ += '\n';
    return *this;
}

TextBlockWriter& TextBlockWriter::Empty() {
    return Line("");
}

TextBlockWriter& TextBlockWriter::Raw(std::string_view bytes) {
    text_ += bytes;
    return *this;
}
