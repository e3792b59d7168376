/*
 * Parses one XML text by recursive descent over a single shared position and reports what it finds
 * to the handler as it goes. Parse locates the declaration; from there ScanElement, the start tag
 * readers and ReadContent call one another for nested elements, with m_nDepth choosing the slot in
 * m_Names that holds the open element's name. Each reader relies on the position its caller left
 * and stops at an agreed byte for the next. A false answer ends the whole parse, and a text that
 * breaks off inside a tag or element can give it without an error event.
 */
#include "foundation/xml/sax_parser.h"

#include <cstring>

#include "foundation/xml/sax_attributes.h"
#include "foundation/xml/sax_handler.h"

namespace {

// The error texts, passed to the handler exactly as they stand.
constexpr char kNoDeclaration[] = "XML Declaration not found";
constexpr char kTooDeep[] = "Tag is too deep";
constexpr char kNameTooLong[] = "Tag name is too long";
constexpr char kNoName[] = "No tag name";
constexpr char kNameMismatch[] = "Tag name not match";
constexpr char kBadComment[] = "Parse error during comment";
constexpr char kBadAttribute1[] = "Parse error during attribute1";
constexpr char kBadAttribute2[] = "Parse error during attribute2";
constexpr char kBadAttribute3[] = "Parse error during attribute3";
constexpr char kBadAttribute4[] = "Parse error during attribute4";

constexpr char kCommentOpen[] = "<!--";
constexpr int32_t kCommentOpenLength = 4;

// The cast matters where char is signed: a byte such as 0xC3 would otherwise be negative and fail
// both ranges.
bool Recognised(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x20 && b <= 0x7E) || (b >= 0x80 && b <= 0xF4);
}

}  // namespace

CSaxParser::CSaxParser() = default;

CSaxParser::~CSaxParser() {
    // ReadAttributePart frees the list on its own way out, so something is left here only if an
    // exception, say from the handler, cut it short.
    delete m_pAttributes;
}

bool CSaxParser::Parse(const CBasicStr<char>& text) {
    if (m_pHandler == nullptr) {
        return false;
    }
    m_pText = &text;
    m_pBytes = text.GetString();
    // A text without a buffer counts as empty, so the search for the declaration fails before a
    // byte is read.
    m_nLength = m_pBytes != nullptr ? text.GetLength() : 0;
    m_nPosition = 0;
    // ScanElement counts up on entry, which puts the root at depth 0, the first slot of m_Names.
    m_nDepth = -1;

    const int32_t declaration = Search("<?xml", 0);
    int32_t end = -1;
    int32_t end_length = 0;
    if (declaration >= 0) {
        end = Search("?>\r\n", declaration + 5);
        end_length = 4;
        if (end < 0) {
            end = Search("?>\n", declaration + 5);
            end_length = 3;
        }
    }
    if (end < 0) {
        Fail(kNoDeclaration);
        return false;
    }
    m_nPosition = end + end_length;

    // A document type declaration is skipped up to the first '>'.
    if (Search("<!DOCTYPE", m_nPosition) >= 0) {
        const int32_t close = text.Find('>', m_nPosition);
        m_nPosition = close >= 0 ? close + 1 : m_nLength;
    }

    m_pHandler->StartDocument();
    if (!ScanElement()) {
        return false;
    }
    m_pHandler->EndDocument();
    return true;
}

void CSaxParser::Fail(const char* message) {
    m_pHandler->Error(message);
}

int32_t CSaxParser::Search(const char* run, int32_t start) const {
    const auto count = static_cast<int32_t>(std::strlen(run));
    // The sum is widened so that it cannot overflow. A run that would reach the very end from
    // start is refused: in the 8 bytes "<?xml?>\n" the search for "?>\n" from 5 gives 5 + 3 >= 8
    // and so -1.
    if (int64_t{start} + count >= m_nLength) {
        return -1;
    }
    return m_pText->Find(run, count, start);
}

bool CSaxParser::BeginsWith(const char* run, int32_t count) const {
    return int64_t{m_nPosition} + count <= m_nLength &&
           std::memcmp(m_pBytes + m_nPosition, run, static_cast<size_t>(count)) == 0;
}

void CSaxParser::AppendByte(CBasicStr<char>& target, char byte) const {
    // One for the byte and one spare. With a capacity of 32 and 31 bytes held, 33 are needed and
    // the room becomes 64, or the text's length plus 1 if that is less.
    const int32_t needed = target.GetLength() + 2;
    if (needed > target.GetCapacity()) {
        // Nothing read from the text can be longer than the text itself.
        int64_t room = int64_t{target.GetCapacity()} * 2;
        if (room > int64_t{m_nLength} + 1) {
            room = int64_t{m_nLength} + 1;
        }
        // Doubling a capacity of 0 gives 0, so the need sets the floor.
        if (room < needed) {
            room = needed;
        }
        target.Reserve(static_cast<int32_t>(room), true);
    }
    target.Append(&byte, 1);
}

// Skips to the next '<' and reads the element or comment there.  At the root
// level a text that ends first is an empty document.
bool CSaxParser::ScanElement() {
    ++m_nDepth;
    // Depths 0 to 9 index m_Names, so this test has to come before ReadStartTag takes a slot.
    if (m_nDepth >= kMaxDepth) {
        Fail(kTooDeep);
        return false;
    }
    while (m_nPosition < m_nLength) {
        const char c = m_pBytes[m_nPosition];
        if (c == '<' && BeginsWith(kCommentOpen, kCommentOpenLength)) {
            m_nPosition += kCommentOpenLength;
            if (!ReadComment()) {
                return false;
            }
        } else if (c == '<') {
            ++m_nPosition;
            return ReadStartTag();
        }
        ++m_nPosition;
    }
    return true;
}

// The position is just after '<'.
bool CSaxParser::ReadStartTag() {
    // Children use deeper slots, so this name is still intact for the end tag and for EndElement
    // after the content is read.
    CBasicStr<char>& name = m_Names[m_nDepth];
    name.Empty();
    for (;; ++m_nPosition) {
        if (m_nPosition >= m_nLength) {
            return false;
        }
        const char c = m_pBytes[m_nPosition];
        if (!Recognised(c)) {
            continue;
        }
        if (c == ' ') {
            return ReadAttributePart(name);
        }
        if (c == '>') {
            break;
        }
        // Tested before the append: 128 bytes are kept and a 129th fails.
        if (name.GetLength() >= kMaxNameLength) {
            Fail(kNameTooLong);
            return false;
        }
        AppendByte(name, c);
    }
    ++m_nPosition;
    if (name.GetLength() == 0) {
        Fail(kNoName);
        return false;
    }
    m_pHandler->StartElement(name, nullptr);
    if (!ReadContent()) {
        return false;
    }
    m_pHandler->EndElement(name);
    // Back to the parent's depth, because ReadContent compares the parent's end tag with
    // m_Names[m_nDepth]. Failures skip this; the next Parse starts from -1 again.
    --m_nDepth;
    return true;
}

// The position is on the blank after the name.
bool CSaxParser::ReadAttributePart(CBasicStr<char>& name) {
    if (name.GetLength() == 0) {
        Fail(kNoName);
        return false;
    }
    ++m_nPosition;
    m_pAttributes = new CSaxAttributes;
    // An earlier empty element may have left this set.
    m_bEmptyElement = false;
    AttributeAnswer answer;
    do {
        answer = ReadAttribute();
    } while (answer == AttributeAnswer::kMore);
    if (answer == AttributeAnswer::kDone) {
        m_pHandler->StartElement(name, m_pAttributes);
    }
    // Freed before the content is read, since a nested tag stores its own list in the same member.
    delete m_pAttributes;
    m_pAttributes = nullptr;
    if (answer == AttributeAnswer::kFailed) {
        return false;
    }
    if (!m_bEmptyElement && !ReadContent()) {
        return false;
    }
    m_pHandler->EndElement(name);
    --m_nDepth;
    return true;
}

CSaxParser::AttributeAnswer CSaxParser::ReadAttribute() {
    m_AttributeName.Empty();
    m_AttributeValue.Empty();
    for (; m_nPosition < m_nLength; ++m_nPosition) {
        const char c = m_pBytes[m_nPosition];
        if (!Recognised(c)) {
            continue;
        }
        if (c == '/') {
            // An empty element; a name read so far is dropped.
            if (!NextByteIs('>')) {
                Fail(kBadAttribute4);
                return AttributeAnswer::kFailed;
            }
            // Stops on the '>', not after it: the parent's loop in ReadContent steps over that
            // byte, just as it does after a child's end tag.
            ++m_nPosition;
            m_bEmptyElement = true;
            return AttributeAnswer::kDone;
        }
        if (c != '=') {
            AppendByte(m_AttributeName, c);
            continue;
        }
        if (!NextByteIs('"')) {
            Fail(kBadAttribute3);
            return AttributeAnswer::kFailed;
        }
        // Starts past '=' and the opening quote. Inside the value '<', '>' and '/' are plain
        // bytes, and no length limit applies.
        for (m_nPosition += 2;; ++m_nPosition) {
            if (m_nPosition >= m_nLength) {
                return AttributeAnswer::kFailed;
            }
            const char v = m_pBytes[m_nPosition];
            if (v == '"') {
                break;
            }
            if (Recognised(v)) {
                AppendByte(m_AttributeValue, v);
            }
        }
        ++m_nPosition;
        while (m_nPosition < m_nLength &&
               (m_pBytes[m_nPosition] == ' ' || !Recognised(m_pBytes[m_nPosition]))) {
            ++m_nPosition;
        }
        if (m_nPosition >= m_nLength) {
            Fail(kBadAttribute2);
            return AttributeAnswer::kFailed;
        }
        const char next = m_pBytes[m_nPosition];
        if (next == '>') {
            // Past the '>' this time, because the element's content begins there.
            ++m_nPosition;
            m_pAttributes->Add(m_AttributeName, m_AttributeValue);
            return AttributeAnswer::kDone;
        }
        if (next == '/') {
            if (!NextByteIs('>')) {
                Fail(kBadAttribute1);
                return AttributeAnswer::kFailed;
            }
            ++m_nPosition;
            m_pAttributes->Add(m_AttributeName, m_AttributeValue);
            m_bEmptyElement = true;
            return AttributeAnswer::kDone;
        }
        // The byte here begins the next attribute's name.
        m_pAttributes->Add(m_AttributeName, m_AttributeValue);
        return AttributeAnswer::kMore;
    }
    return AttributeAnswer::kFailed;
}

// The position is just after the start tag's '>'.  Character data is
// reported only for an element without child elements, as the raw range up
// to its end tag, comments included.
bool CSaxParser::ReadContent() {
    const int32_t start = m_nPosition;
    bool has_child = false;
    for (; m_nPosition < m_nLength; ++m_nPosition) {
        if (m_pBytes[m_nPosition] != '<') {
            continue;
        }
        if (NextByteIs('/')) {
            const int32_t end_tag = m_nPosition;
            m_nPosition += 2;
            // Only the open element's name is compared: an end tag whose
            // name begins with it closes the element too.
            const CBasicStr<char>& name = m_Names[m_nDepth];
            if (!BeginsWith(name.GetString(), name.GetLength())) {
                Fail(kNameMismatch);
                return false;
            }
            if (!has_child) {
                m_pHandler->Characters(*m_pText, start, end_tag - start);
            }
            // The '>' is left for the enclosing loop, which skips bytes other than '<'.
            m_nPosition += name.GetLength();
            return true;
        }
        if (BeginsWith(kCommentOpen, kCommentOpenLength)) {
            m_nPosition += kCommentOpenLength;
            if (!ReadComment()) {
                return false;
            }
        } else {
            if (!ScanElement()) {
                return false;
            }
            has_child = true;
        }
    }
    // The text ended with this element still open; the parse fails without an error event.
    return false;
}

// The position is just after "<!--"; it ends on the '>' of "-->".
bool CSaxParser::ReadComment() {
    const int32_t start = m_nPosition;
    for (; m_nPosition < m_nLength; ++m_nPosition) {
        if (m_pBytes[m_nPosition] == '-' && BeginsWith("-->", 3)) {
            m_pHandler->Comment(*m_pText, start, m_nPosition - start);
            // From the first '-' to the '>', which the caller's loop then steps over; stopping
            // past it would lose the next byte.
            m_nPosition += 2;
            return true;
        }
    }
    Fail(kBadComment);
    return false;
}
