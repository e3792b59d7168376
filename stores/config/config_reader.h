// The base of every configuration reader: the loading routine that reads one
// controller file whole and hands its text to the XML reader once, with the
// reader itself as the receiver.  A missing, empty or unreadable file leaves
// the reader's defaults; a parse error keeps the values stored before it;
// nothing is reported.
#pragma once

#include "foundation/strings/basic_str.h"
#include "foundation/xml/sax_handler.h"

class CSysInitReader : public CSaxHandler {
public:
    ~CSysInitReader() override = default;

    // Clears the parse state and parses the text once.  Values stored before
    // a parse error stay.
    void Read(const CBasicStr<char>& text);

protected:
    // The loading routine on a controller path ("/sysConfig.xml"): opened
    // through the file layer, compressed (stored with ".gz") when asked.
    // False when the file could not be opened, was empty or gave no bytes;
    // the reader is then untouched.  The text parsed ends before the file's
    // last byte, or earlier at its first NUL byte.  Called from the most
    // derived constructor, after the defaults are set.
    [[nodiscard]] bool Load(const char* path, bool compressed = false);

    // The reader's own level, key and units, cleared before each parse.
    virtual void ClearParseState() = 0;
};
