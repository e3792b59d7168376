// The event-driven reader of the controller's XML configuration files.  It
// walks one text held in a CBasicStr<char> and reports what it finds to a
// CSaxHandler.  The dialect is small: one XML declaration ended by a line
// end, an optional document type declaration that is skipped, comments,
// elements up to 10 levels deep with names of up to 128 bytes, attributes
// with double-quoted values, and character data reported raw for elements
// without children.  Entities are not decoded.
//
// Only bytes 0x20..0x7E and 0x80..0xF4 take part in the syntax; every other
// byte (tab, CR and LF among them) is skipped: it delimits nothing, joins no
// name or value, and stays inside character-data ranges as it is.
//
// Use: construct, set m_pHandler, call Parse once, destroy.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/strings/basic_str.h"

class CSaxAttributes;
class CSaxHandler;

class CSaxParser : public CFrmRootObject {
public:
    static constexpr int32_t kMaxDepth = 10;
    static constexpr int32_t kMaxNameLength = 128;

    CSaxParser();
    ~CSaxParser() override;
    CSaxParser(const CSaxParser&) = delete;
    CSaxParser& operator=(const CSaxParser&) = delete;

    // True when the whole document was accepted.  Without a handler it
    // answers false at once and reports nothing.  Events delivered before a
    // failure stay delivered.
    bool Parse(const CBasicStr<char>& text);

    // Receiver of every event; not owned.  Set before Parse.
    CSaxHandler* m_pHandler = nullptr;

private:
    enum class AttributeAnswer { kMore, kDone, kFailed };

    bool ScanElement();
    [[nodiscard]] bool ReadStartTag();
    [[nodiscard]] bool ReadAttributePart(CBasicStr<char>& name);
    AttributeAnswer ReadAttribute();
    [[nodiscard]] bool ReadContent();
    [[nodiscard]] bool ReadComment();

    // Index of the first occurrence of the run at or after start, or -1;
    // -1 also unless start plus the run's length lies inside the text.
    int32_t Search(const char* run, int32_t start) const;
    // Whether the text at the position begins with the run.
    bool BeginsWith(const char* run, int32_t count) const;
    // Whether the byte right after the position is c.
    bool NextByteIs(char c) const {
        return m_nPosition + 1 < m_nLength && m_pBytes[m_nPosition + 1] == c;
    }
    // Appends one byte, doubling the room as a name or value grows so that
    // a long one costs linear time.
    void AppendByte(CBasicStr<char>& target, char byte) const;
    void Fail(const char* message);

    const CBasicStr<char>* m_pText = nullptr;  // not owned
    const char* m_pBytes = nullptr;            // the text's bytes while parsing
    int32_t m_nLength = 0;
    int32_t m_nPosition = 0;
    int32_t m_nDepth = -1;
    CSaxAttributes* m_pAttributes = nullptr;  // the list of the tag being read
    bool m_bEmptyElement = false;
    CBasicStr<char> m_Names[kMaxDepth];
    CBasicStr<char> m_AttributeName;
    CBasicStr<char> m_AttributeValue;
};
