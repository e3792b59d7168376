/*
 * Runs CSaxParser over small documents and compares the recorded handler calls, joined by '|',
 * with an expected string. ParseText does one whole parse with a fresh handler and parser, and
 * RunCases applies it to tables of cases, checking both the events and the answer. In those
 * strings SD and ED mark the document's start and end, SE and EE an element's, CH and CM the
 * character data and comment ranges, and ER an error text. The later tests cover the limits, a
 * missing handler or buffer, and texts of several megabytes.
 */
#include "foundation/xml/sax_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/xml/sax_test_recorder.h"

namespace {

const std::string D = "<?xml version=\"1.0\"?>\n";

struct Outcome {
    bool accepted;
    std::string events;
};

// Events delivered before a failure stay in the result, so a failed case shows how far the parser
// came.
Outcome ParseText(const std::string& document) {
    CBasicStr<char> text;
    text.Assign(document.data(), static_cast<int32_t>(document.size()));
    RecordingHandler handler;
    CSaxParser parser;
    parser.m_pHandler = &handler;
    const bool accepted = parser.Parse(text);
    return {accepted, handler.Joined()};
}

struct Case {
    const char* what;
    std::string document;
    bool accepted;
    const char* events;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Outcome got = ParseText(c.document);
        EXPECT_EQ(got.events, c.events) << c.what;
        EXPECT_EQ(got.accepted, c.accepted) << c.what;
    }
}

TEST(SaxParserTest, DeclarationAndDocumentType) {
    // In the case with a later "?>", the declaration runs to that second mark, so the whole
    // element is swallowed and one blank is left to scan: the document is accepted as empty. A
    // document type without '>' likewise skips to the end. Reading stops at the root's end tag, so
    // what follows it gives no events.
    RunCases({
        {"declaration with LF", D + "<a>1</a>", true, "SD|SE a|CH[1]|EE a|ED"},
        {"declaration with CR LF", "<?xml?>\r\n<a>1</a>", true, "SD|SE a|CH[1]|EE a|ED"},
        {"root on the declaration's line", "<?xml?><a>1</a>", false,
         "ER XML Declaration not found"},
        {"a later ?> with a line end counts", "<?xml?><a>1</a>?>\n ", true, "SD|ED"},
        {"no declaration", "<a>1</a>\n", false, "ER XML Declaration not found"},
        {"empty text", "", false, "ER XML Declaration not found"},
        {"declaration after other bytes", "junk<?xml?>\n<a>1</a>", true, "SD|SE a|CH[1]|EE a|ED"},
        {"only white space after it", D + "  \r\n\t ", true, "SD|ED"},
        {"document type skipped", D + "<!DOCTYPE a>\n<a>1</a>", true, "SD|SE a|CH[1]|EE a|ED"},
        {"document type without '>'", D + "<!DOCTYPE a [ <", true, "SD|ED"},
        {"bytes after the root ignored", D + "<a>1</a><b>2</b>junk<", true,
         "SD|SE a|CH[1]|EE a|ED"},
    });
}

TEST(SaxParserTest, ElementsCharactersAndComments) {
    // A failed case without ER is a text that broke off inside a name or content, where the parser
    // answers false with no error event. That is also how "<a/>" ends: with no blank before it the
    // slash joins the name, "a/" is opened, and its content never closes. For "</ab" against "abc"
    // the three bytes to compare run past the end, which counts as a mismatch.
    RunCases({
        {"children with text", D + "<a><b>1</b><c>2</c></a>", true,
         "SD|SE a|SE b|CH[1]|EE b|SE c|CH[2]|EE c|EE a|ED"},
        {"nothing between the tags", D + "<a></a>", true, "SD|SE a|CH[]|EE a|ED"},
        {"raw range keeps line ends and blanks", D + "<a>\r\n 7 \r\n</a>", true,
         "SD|SE a|CH[\r\n 7 \r\n]|EE a|ED"},
        {"comment inside text", D + "<a><!--c-->5</a>", true,
         "SD|SE a|CM[c]|CH[<!--c-->5]|EE a|ED"},
        {"comment before the root", D + "<!-- top --><a>1</a>", true,
         "SD|CM[ top ]|SE a|CH[1]|EE a|ED"},
        {"comment beside a child", D + "<a><!--x--><b>1</b></a>", true,
         "SD|SE a|CM[x]|SE b|CH[1]|EE b|EE a|ED"},
        {"unterminated comment", D + "<a><!-- x -", false, "SD|SE a|ER Parse error during comment"},
        {"end tag a prefix longer", D + "<ab>1</abc>", true, "SD|SE ab|CH[1]|EE ab|ED"},
        {"end tag shorter", D + "<abc>1</ab>", false, "SD|SE abc|ER Tag name not match"},
        {"other end tag", D + "<a>1</b>", false, "SD|SE a|ER Tag name not match"},
        {"end tag cut by the text's end", D + "<abc>1</ab", false,
         "SD|SE abc|ER Tag name not match"},
        {"tab and line break dropped from names", D + "<a\tb>1</ab><x/>", true,
         "SD|SE ab|CH[1]|EE ab|ED"},
        {"unrecognised bytes stay in the range", D + "<a>\xF5\x01\x7F</a>", true,
         "SD|SE a|CH[\xF5\x01\x7F]|EE a|ED"},
        {"empty name", D + "<>", false, "SD|ER No tag name"},
        {"empty name before attributes", D + "< x=\"1\">", false, "SD|ER No tag name"},
        {"slash after the name joins it", D + "<a/>", false, "SD|SE a/"},
        {"text ends inside a name", D + "<abc", false, "SD"},
        {"text ends inside content", D + "<a>123", false, "SD|SE a"},
        {"text ends inside a child", D + "<a><b>1</b>", false, "SD|SE a|SE b|CH[1]|EE b"},
    });
}

TEST(SaxParserTest, Attributes) {
    // The first blank ends the tag name; further blanks before '=' belong to the attribute name,
    // which is why "x =" gives the name "x ". After a value they are skipped. "{}" stands for a
    // list that exists but is empty, unlike the null passed for a tag without a blank. "x=" at the
    // very end has no byte after '=', so it fails the quote test with attribute3 rather than
    // breaking off silently.
    RunCases({
        {"two attributes in order", D + "<a x=\"1\" y=\"2\">t</a>", true,
         "SD|SE a {x=1,y=2}|CH[t]|EE a|ED"},
        {"value holds any byte but a quote", D + "<a x=\"<b> = c\">1</a>", true,
         "SD|SE a {x=<b> = c}|CH[1]|EE a|ED"},
        {"unrecognised bytes dropped from values", D + "<a x=\"1\t2\n\">3</a>", true,
         "SD|SE a {x=12}|CH[3]|EE a|ED"},
        {"blanks after a value skipped", D + "<a x=\"1\"   >t</a>", true,
         "SD|SE a {x=1}|CH[t]|EE a|ED"},
        {"blank before '=' joins the name", D + "<a x =\"1\">t</a>", true,
         "SD|SE a {x =1}|CH[t]|EE a|ED"},
        {"second blank after the tag name", D + "<a  x=\"1\">t</a>", true,
         "SD|SE a { x=1}|CH[t]|EE a|ED"},
        {"empty element after an attribute", D + "<a x=\"1\"/>", true, "SD|SE a {x=1}|EE a|ED"},
        {"empty element after a blank", D + "<r><a /><b>2</b></r>", true,
         "SD|SE r|SE a {}|EE a|SE b|CH[2]|EE b|EE r|ED"},
        {"single-quoted value", D + "<a x='1'>t</a>", false, "SD|ER Parse error during attribute3"},
        {"blank after '='", D + "<a x= \"1\">t</a>", false, "SD|ER Parse error during attribute3"},
        {"'/' after a value without '>'", D + "<a x=\"1\"/ >", false,
         "SD|ER Parse error during attribute1"},
        {"text ends after the value", D + "<a x=\"1\"  ", false,
         "SD|ER Parse error during attribute2"},
        {"'/' in a name without '>'", D + "<a x/y=\"1\">", false,
         "SD|ER Parse error during attribute4"},
        {"text ends inside a value", D + "<a x=\"1", false, "SD"},
        {"text ends inside an attribute name", D + "<a xy", false, "SD"},
        {"'=' at the very end", D + "<a x=", false, "SD|ER Parse error during attribute3"},
    });
}

std::string Nested(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<e" + std::to_string(i) + ">";
        // Prepending puts the innermost end tag first: two levels give <e0><e1>x</e1></e0>.
        close = "</e" + std::to_string(i) + ">" + close;
    }
    return D + open + "x" + close;
}

TEST(SaxParserTest, DepthAndNameLimits) {
    // Ten levels use depths 0 to 9; the eleventh start tag would be depth 10 and is refused.
    const Outcome ten = ParseText(Nested(10));
    EXPECT_TRUE(ten.accepted);
    EXPECT_NE(ten.events.find("CH[x]"), std::string::npos);
    const Outcome eleven = ParseText(Nested(11));
    EXPECT_FALSE(eleven.accepted);
    EXPECT_EQ(eleven.events.substr(eleven.events.rfind('|') + 1), "ER Tag is too deep");

    const std::string name128(128, 'n');
    EXPECT_EQ(ParseText(D + "<" + name128 + ">1</" + name128 + ">").events,
              "SD|SE " + name128 + "|CH[1]|EE " + name128 + "|ED");
    // The 129th byte fails before '>' or the wrong end tag is reached. The 5000-byte name below
    // has no '>' at all, yet the limit reports it, where a shorter unfinished name would end
    // silently.
    EXPECT_EQ(ParseText(D + "<" + name128 + "n>1</x>").events, "SD|ER Tag name is too long");
    EXPECT_EQ(ParseText(D + "<r><" + std::string(5000, 'n')).events,
              "SD|SE r|ER Tag name is too long");
}

TEST(SaxParserTest, WithoutHandlerNothingIsParsed) {
    CBasicStr<char> text((D + "<a>1</a>").c_str());
    CSaxParser parser;
    EXPECT_FALSE(parser.Parse(text));
}

TEST(SaxParserTest, TextWithoutBufferIsAnEmptyText) {
    CBasicStr<char> text(0);
    ASSERT_EQ(text.GetString(), nullptr);
    RecordingHandler handler;
    CSaxParser parser;
    parser.m_pHandler = &handler;
    EXPECT_FALSE(parser.Parse(text));
    EXPECT_EQ(handler.Joined(), "ER XML Declaration not found");
}

// Large hostile texts finish in linear time and stay inside their buffers.
TEST(SaxParserTest, LargeHostileTexts) {
    const int32_t big = 4 * 1024 * 1024;
    std::string long_value = D + "<a x=\"";
    for (int32_t i = 0; i < big; ++i) {
        long_value += (i % 2) ? 'v' : '\t';
    }
    const Outcome value = ParseText(long_value + "\"/>");
    EXPECT_TRUE(value.accepted);
    // Tabs sit at the even indexes and are dropped, so 2097152 of the 4194304 bytes remain in the
    // value.
    EXPECT_EQ(value.events.size(), std::string("SD|SE a {x=}|EE a|ED").size() + big / 2);

    std::string many = D + "<a";
    for (int32_t i = 0; i < 200000; ++i) {
        many += " k=\"v\"";
    }
    struct Counter : CSaxHandler {
        void StartElement(const CBasicStr<char>&, CSaxAttributes* attributes) override {
            // Taken during the call, because the parser frees the list right after it.
            count = attributes->GetSize();
        }
        int32_t count = 0;
    } counter;
    CBasicStr<char> text((many + "/>").c_str());
    CSaxParser parser;
    parser.m_pHandler = &counter;
    EXPECT_TRUE(parser.Parse(text));
    EXPECT_EQ(counter.count, 200000);

    EXPECT_TRUE(ParseText(D + "<a>" + std::string(big, '-') + "</a>").accepted);
    // At each '-' the parser compares three bytes and goes on, so a long run of dashes costs one
    // short test per byte.
    EXPECT_FALSE(ParseText(D + "<a><!--" + std::string(big, '-')).accepted);
    EXPECT_FALSE(ParseText(D + "<a " + std::string(big, 'k')).accepted);
}

}  // namespace
