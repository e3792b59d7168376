/*
 * Makes the shared constant texts on the first call of each getter, after which callers get a
 * reference to the same object.
 */
#include "app/energy_export/unit_header_constants.h"

#include "foundation/files/codepage.h"

namespace {

AreaCsvKeyword Keyword(const char* text) {
    AreaCsvKeyword keyword{CBasicStr<char>(text), CBasicStr<char16_t>()};
    // Made from the 8-bit text, so the two forms cannot drift apart.
    keyword.wide = Latin1ToWide(keyword.text);
    return keyword;
}

}  // namespace

const CBasicStr<char16_t>& GetEmptyNameText() {
    static const CBasicStr<char16_t> text(32);
    return text;
}

const AreaCsvKeywords& GetAreaCsvKeywords() {
    // Filled by position, so the order must follow the members of AreaCsvKeywords.
    static const AreaCsvKeywords keywords{
        Keyword("Area CSV-file Lumeira Ver.1"),
        Keyword("@S:AREA-INFO"),
        Keyword("@E:AREA-INFO"),
        Keyword("@S:PNT-INFO"),
        Keyword("@E:PNT-INFO"),
        Keyword("A"),
        Keyword("P"),
        Keyword("S"),
    };
    return keywords;
}

const CBasicStr<char>& GetEmptyText() {
    static const CBasicStr<char> text(32);
    return text;
}
