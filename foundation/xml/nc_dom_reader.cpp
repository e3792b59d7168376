// The parse of an XML buffer's text into a document tree.  The dialect is
// the one the buffer writes: the declaration line, then one root element
// whose elements carry double-quoted attributes and text; empty-element
// tags and comments are not recognised.  Text bytes outside 0x20..0x7E are
// left out of the values.  The walk keeps its open elements on a list of
// its own rather than on the call stack, so no nesting depth can exhaust
// the stack.
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/xml/nc_dom.h"
#include "foundation/xml/nc_xml_buf.h"

class CNcDomReader {
public:
    explicit CNcDomReader(CNcXmlBuf& buffer)
        : m_Buffer(buffer),
          m_Text(buffer.m_pData != nullptr ? buffer.m_pData : "",
                 static_cast<size_t>(buffer.m_pData != nullptr ? buffer.m_nLength : 0)) {}

    CNcDomDocument* Parse();

private:
    static constexpr size_t kMaxNameLength = 128;

    int32_t& Pos() { return m_Buffer.m_nParsePos; }
    size_t At() { return static_cast<size_t>(Pos()); }
    bool AtEnd() { return At() >= m_Text.size(); }
    char Byte() { return m_Text[At()]; }

    // The start tag at the position ('<' first) as a new element; null when
    // it is malformed.
    std::unique_ptr<CNcDomElement> ReadStartTag(CNcDomDocument& document);
    // The attributes after the element name's blank, up to the tag's '>'.
    bool ReadAttributes(CNcDomDocument& document, CNcDomElement& element);
    // The end tag at the position ("</" first) for the element.
    bool ReadEndTag(const CNcDomNode& element);
    // Moves to the next occurrence of the byte; false when there is none.
    bool SkipTo(char c);

    CNcXmlBuf& m_Buffer;
    std::string_view m_Text;
};

bool CNcDomReader::SkipTo(char c) {
    const size_t found = m_Text.find(c, At());
    if (found == std::string_view::npos) {
        Pos() = static_cast<int32_t>(m_Text.size());
        return false;
    }
    Pos() = static_cast<int32_t>(found);
    return true;
}

std::unique_ptr<CNcDomElement> CNcDomReader::ReadStartTag(CNcDomDocument& document) {
    ++Pos();  // the '<'
    const size_t name_start = At();
    while (!AtEnd() && Byte() != ' ' && Byte() != '>') {
        ++Pos();
    }
    const size_t name_length = At() - name_start;
    if (AtEnd() || name_length == 0 || name_length > kMaxNameLength) {
        return nullptr;
    }
    auto element = std::make_unique<CNcDomElement>(&document);
    element->Name().Set(m_Text.data() + name_start, static_cast<int32_t>(name_length));
    if (Byte() == ' ') {
        ++Pos();
        if (!ReadAttributes(document, *element)) {
            return nullptr;
        }
        return element;
    }
    ++Pos();  // the '>'
    return element;
}

bool CNcDomReader::ReadAttributes(CNcDomDocument& document, CNcDomElement& element) {
    while (true) {
        const size_t name_start = At();
        if (!SkipTo('=')) {
            return false;
        }
        const size_t name_end = At();
        ++Pos();
        if (AtEnd() || Byte() != '"') {
            return false;
        }
        ++Pos();
        const size_t value_start = At();
        if (!SkipTo('"')) {
            return false;
        }
        auto attribute = std::make_unique<CNcDomAttr>(&document);
        attribute->Name().Set(m_Text.data() + name_start,
                              static_cast<int32_t>(name_end - name_start));
        attribute->Value().Set(m_Text.data() + value_start,
                               static_cast<int32_t>(At() - value_start));
        element.AddAttribute(std::move(attribute));
        ++Pos();  // the closing quote
        if (AtEnd()) {
            return false;
        }
        const char next = Byte();
        ++Pos();
        if (next == '>') {
            return true;
        }
        if (next != ' ') {
            return false;
        }
    }
}

bool CNcDomReader::ReadEndTag(const CNcDomNode& element) {
    Pos() += 2;  // "</"
    const std::string_view name = element.GetNodeName();
    if (m_Text.size() - At() < name.size() || m_Text.compare(At(), name.size(), name) != 0) {
        return false;
    }
    Pos() += static_cast<int32_t>(name.size());
    if (!SkipTo('>')) {
        return false;
    }
    ++Pos();
    return true;
}

CNcDomDocument* CNcDomReader::Parse() {
    Pos() = 0;
    m_Buffer.m_nParseDepth = 0;
    const size_t declaration = m_Text.find("<?xml");
    if (declaration == std::string_view::npos) {
        return nullptr;
    }
    const size_t declaration_end = m_Text.find("?>\r\n", declaration + 5);
    if (declaration_end == std::string_view::npos) {
        return nullptr;
    }
    Pos() = static_cast<int32_t>(declaration_end + 4);

    auto document = std::make_unique<CNcDomDocument>();
    if (!SkipTo('<')) {
        return nullptr;
    }
    std::unique_ptr<CNcDomElement> root = ReadStartTag(*document);
    if (root == nullptr) {
        return nullptr;
    }
    std::vector<CNcDomNode*> open{root.get()};
    document->SetDocumentElement(std::move(root));
    m_Buffer.m_nParseDepth = 1;

    while (!open.empty()) {
        if (AtEnd()) {
            return nullptr;
        }
        CNcDomNode& element = *open.back();
        const char c = Byte();
        if (c != '<') {
            if (c >= 0x20 && c <= 0x7E) {
                element.Value().Append(c);
            }
            ++Pos();
            continue;
        }
        if (At() + 1 < m_Text.size() && m_Text[At() + 1] == '/') {
            if (!ReadEndTag(element)) {
                return nullptr;
            }
            open.pop_back();
            --m_Buffer.m_nParseDepth;
            continue;
        }
        std::unique_ptr<CNcDomElement> child = ReadStartTag(*document);
        if (child == nullptr) {
            return nullptr;
        }
        open.push_back(element.AppendChild(std::move(child)));
        ++m_Buffer.m_nParseDepth;
    }
    return document.release();
}

CNcDomDocument* CNcXmlBuf::ParseDom() {
    return CNcDomReader(*this).Parse();
}
