/*
 * Checks the path from XML text to document tree, using GoogleTest. One case parses what the
 * buffer's own writers produce; the others hand literal text to the local Parse helper. Together
 * they cover sibling and parent links, values and attributes, rejected input and very deep
 * nesting.
 */
#include "foundation/xml/nc_dom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/xml/nc_xml_buf.h"
#include "foundation/xml/xml_writers.h"

namespace {

std::unique_ptr<CNcDomDocument> Parse(const std::string& text) {
    // SetData replaces the declaration the buffer starts with, so the text must bring its own. The
    // tree outlives this local buffer because nodes copy their names and values.
    CNcXmlBuf buffer;
    buffer.SetData(text.data(), static_cast<int32_t>(text.size()));
    return std::unique_ptr<CNcDomDocument>(buffer.ParseDom());
}

TEST(NcDom, ParsesWhatTheWritersWrite) {
    CNcXmlBuf buffer;
    buffer.StartTag("management-point");
    XmlWriteInt(&buffer, "mgmtpt-id", 12);
    XmlWriteBase64(&buffer, "mgmtpt-name", "ab", 2);
    buffer.StartTag("ba-report-setting");
    XmlWriteInt(&buffer, "equipment-daily", 4);
    buffer.EndTag("ba-report-setting");
    buffer.EndTag("management-point");

    std::unique_ptr<CNcDomDocument> document(buffer.ParseDom());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetNodeType(), CNcDomNode::kDocument);
    const CNcDomElement* root = document->GetDocumentElement();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetNodeName(), "management-point");
    EXPECT_EQ(root->GetOwnerDocument(), document.get());
    // The three are mgmtpt-id, mgmtpt-name and ba-report-setting; equipment-daily hangs one level
    // deeper, under the last.
    ASSERT_EQ(root->GetChildNodes().GetLength(), 3);

    const CNcDomNode* id = root->GetFirstChild();
    EXPECT_EQ(id->GetNodeType(), CNcDomNode::kElement);
    EXPECT_EQ(id->GetNodeName(), "mgmtpt-id");
    EXPECT_EQ(id->GetNodeValue(), "12");
    EXPECT_EQ(id->GetPreviousSibling(), nullptr);

    // The reader creates children only as CNcDomElement, so the downcast from the sibling link
    // holds.
    const auto* name = static_cast<const CNcDomElement*>(id->GetNextSibling());
    EXPECT_EQ(name->GetPreviousSibling(), id);
    EXPECT_EQ(name->GetAttribute("encoding"), "BASE64");
    EXPECT_EQ(name->GetNodeValue(), "YWI=");  // CR and LF are left out
    const CNcDomNode* attr = name->GetAttributes().Item(0);
    EXPECT_EQ(attr->GetNodeType(), CNcDomNode::kAttribute);
    EXPECT_EQ(attr->GetParentElement(), name);

    const CNcDomNode* report = name->GetNextSibling();
    EXPECT_EQ(report->GetNextSibling(), nullptr);
    ASSERT_EQ(report->GetChildNodes().GetLength(), 1);
    EXPECT_EQ(report->GetFirstChild()->GetNodeValue(), "4");
}

TEST(NcDom, SeveralAttributesAndLeadingText) {
    // The parser searches for the declaration, so junk is skipped, and it stops when the root
    // closes, so tail goes unread. The text on both sides of c joins into the one value xy.
    std::unique_ptr<CNcDomDocument> document =
        Parse("junk<?xml version=\"1.0\"?>\r\n  <r a=\"1\" bb=\"two words\">x<c></c>y</r>tail");
    ASSERT_NE(document, nullptr);
    const CNcDomElement* root = document->GetDocumentElement();
    EXPECT_EQ(root->GetAttributes().GetLength(), 2);
    EXPECT_EQ(root->GetAttribute("a"), "1");
    EXPECT_EQ(root->GetAttribute("bb"), "two words");
    EXPECT_EQ(root->GetAttribute("zz"), "");
    EXPECT_EQ(root->GetNodeValue(), "xy");
}

TEST(NcDom, MalformedTextsGiveNoDocument) {
    const std::string decl = "<?xml version=\"1.0\"?>\r\n";
    const std::string cases[] = {
        "",
        "<r></r>",                         // no declaration
        "<?xml version=\"1.0\"?><r></r>",  // declaration without CR LF
        decl,                              // no root
        decl + "<></>",                    // empty name
        decl + "<" + std::string(129, 'n') + "></" + std::string(129, 'n') + ">",
        decl + "<r a=1></r>",     // unquoted value
        decl + "<r a=\"1\"/>",    // empty-element tag
        decl + "<r a=\"1\"",      // tag cut off
        decl + "<r><c></d></r>",  // mismatched end tag
        decl + "<r><c></c>",      // text ends inside the root
        decl + "<r>text",
    };
    // The empty-element tag fails because a slash follows the closing quote where a blank or '>'
    // is required; the mismatched end tag fails because d is compared with c, the innermost open
    // element.
    for (const std::string& text : cases) {
        EXPECT_EQ(Parse(text), nullptr) << text;
    }
    // A 128-byte name is still a name.
    const std::string name(128, 'n');
    EXPECT_NE(Parse(decl + "<" + name + "></" + name + ">"), nullptr);
}

TEST(NcDom, DeepNestingIsParsedAndFreedWithoutRecursion) {
    std::string text = "<?xml version=\"1.0\"?>\r\n";
    // The parser keeps open elements in a vector and the node destructor works from a list, so
    // this depth costs heap, not stack. The freeing runs at the end of the test, with no EXPECT of
    // its own.
    constexpr int kDepth = 200000;
    for (int i = 0; i < kDepth; ++i) {
        text += "<e>";
    }
    for (int i = 0; i < kDepth; ++i) {
        text += "</e>";
    }
    std::unique_ptr<CNcDomDocument> document = Parse(text);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDocumentElement()->GetChildNodes().GetLength(), 1);
}

}  // namespace
