// A writer of the text-block format (ManagerData.mpd, HwsManagerData.mpd)
// for building test inputs.  It shares no code with the program's savers,
// so a fault in those shows against it.  Every call appends one line (or a
// frame of lines) ended by LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TextBlockWriter {
public:
    // ":S", the name and, when given, the version line.
    TextBlockWriter& Head(std::string_view name);
    TextBlockWriter& Head(std::string_view name, int64_t version);
    // ":" and the name.
    TextBlockWriter& End(std::string_view name);
    // A whole integer line.
    TextBlockWriter& Int(int64_t value);
    // The value with `decimals` decimals, as "%.Nf".
    TextBlockWriter& Float(double value, int decimals);
    // `units` UTF-16 code units as 4 lower-case hexadecimal digits each; the
    // text is cut or zero-filled to that many units.
    TextBlockWriter& Hex(std::u16string_view text, int units);
    // The name cut to 16 characters.
    TextBlockWriter& Name16(std::string_view name);
    // A line of any content (the LF is added).
    TextBlockWriter& Line(std::string_view text);
    // An empty line.
    TextBlockWriter& Empty();
    // Bytes as they stand, no LF added.
    TextBlockWriter& Raw(std::string_view bytes);

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};
