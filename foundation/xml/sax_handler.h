// The receiver of what the XML reader finds.  Each configuration reader is
// one implementation; every operation does nothing unless overridden.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/strings/basic_str.h"

class CSaxAttributes;

class CSaxHandler : public CFrmRootObject {
public:
    ~CSaxHandler() override = default;

    // After the XML declaration (and a skipped document type declaration).
    virtual void StartDocument() {}
    // Once per element without child elements: the raw range between its
    // start tag and its end tag in the whole parsed text.
    virtual void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) {
        (void)text, (void)start, (void)length;
    }
    // For every comment: the range between "<!--" and "-->".
    virtual void Comment(const CBasicStr<char>& text, int32_t start, int32_t length) {
        (void)text, (void)start, (void)length;
    }
    // After a complete start tag; attributes is null when the tag had no
    // attribute part, and lives only until this call returns.
    virtual void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
        (void)name, (void)attributes;
    }
    // After the root element ends, when the whole document was accepted.
    virtual void EndDocument() {}
    // After the matching end tag, or right after StartElement for an empty
    // element; the name is the start tag's.
    virtual void EndElement(const CBasicStr<char>& name) { (void)name; }
    // Once, when the parse fails with one of the reader's error texts.
    virtual void Error(const char* message) { (void)message; }
};
