/*
 * Checks CNcXmlBuf, a text buffer that starts out holding an XML declaration line and takes raw
 * appends, tags and escaped text after it. The helpers turn the whole text, or the part after the
 * declaration, into strings by explicit length. The tests then look at three things together: the
 * bytes held, the capacity chosen as the text grows, and who owns the memory, since a buffer can
 * write into a caller's block until an append no longer fits.
 */
#include "foundation/xml/nc_xml_buf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 21 bytes of declaration plus CR LF make 23, the offset at which the body begins.
const std::string kDecl = "<?xml version=\"1.0\"?>\r\n";

std::string Text(const CNcXmlBuf& buffer) {
    return std::string(buffer.GetData(), static_cast<size_t>(buffer.GetLength()));
}

std::string Body(const CNcXmlBuf& buffer) {
    return std::string(buffer.GetBody(), static_cast<size_t>(buffer.GetBodyLength()));
}

void AppendText(CNcXmlBuf& buffer, const std::string& text) {
    buffer.Append(text.data(), static_cast<int32_t>(text.size()));
}

TEST(NcXmlBuf, NewBufferHoldsTheDeclarationLineAlone) {
    CNcXmlBuf buffer;
    EXPECT_EQ(Text(buffer), kDecl);
    EXPECT_EQ(buffer.GetLength(), 23);
    EXPECT_EQ(buffer.GetCapacity(), 4096);
    EXPECT_EQ(buffer.GetBodyLength(), 0);
    EXPECT_FALSE(buffer.IsAttached());
}

TEST(NcXmlBuf, GrowsInWholeStepsOnlyWhenTheAppendDoesNotFit) {
    CNcXmlBuf buffer;
    // 23 + 4073 = 4096 fills the buffer to its last byte without growth, so the capacity sets no
    // room aside for a terminator; the single byte appended next forces another step.
    AppendText(buffer, std::string(4073, 'a'));
    EXPECT_EQ(buffer.GetLength(), 4096);
    EXPECT_EQ(buffer.GetCapacity(), 4096);
    AppendText(buffer, "b");
    EXPECT_EQ(buffer.GetCapacity(), 8192);
    EXPECT_EQ(Text(buffer), kDecl + std::string(4073, 'a') + "b");
    // ((8192 + 10000) / 4096 + 1) x 4096
    AppendText(buffer, std::string(10000, 'c'));
    // The step count starts from the old capacity, not from the length: 18192 / 4096 gives 4, plus
    // 1 is 5 steps. Counting from the length, 14097 bytes, would have given 4 steps and 16384.
    EXPECT_EQ(buffer.GetCapacity(), 20480);
    EXPECT_EQ(buffer.GetLength(), 4097 + 10000);
}

TEST(NcXmlBuf, TagsAreLinesEndedByCrLf) {
    CNcXmlBuf buffer;
    buffer.StartTag("a");
    buffer.StartTag("b", "encoding", "BASE64");
    buffer.EndTag("b");
    buffer.EndTag("a");
    EXPECT_EQ(Body(buffer), "<a>\r\n<b encoding=\"BASE64\">\r\n</b>\r\n</a>\r\n");
}

TEST(NcXmlBuf, WriteTextEscapesOnlyAmpersandAndLessThan) {
    struct Case {
        const char* text;
        const char* body;
    };
    const Case cases[] = {
        {"a & b < c > d", "<t>a &amp; b &lt; c > d</t>\r\n"},
        {"", "<t></t>\r\n"},
        {"&&<", "<t>&amp;&amp;&lt;</t>\r\n"},
        {"\"quoted\" 'x'", "<t>\"quoted\" 'x'</t>\r\n"},
        {nullptr, "<t></t>\r\n"},
    };
    for (const Case& c : cases) {
        CNcXmlBuf buffer;
        buffer.WriteText("t", c.text);
        EXPECT_EQ(Body(buffer), c.body) << (c.text != nullptr ? c.text : "(null)");
    }
}

TEST(NcXmlBuf, ALineLongerThanTheLineBufferIsWrittenWhole) {
    const std::string name(200, 'n');
    const std::string text(300, 'x');
    CNcXmlBuf buffer;
    buffer.StartTag(name.c_str(), "attr", text.c_str());
    buffer.WriteText(name.c_str(), text.c_str());
    EXPECT_EQ(Body(buffer), "<" + name + " attr=\"" + text + "\">\r\n" + "<" + name + ">" + text +
                                "</" + name + ">\r\n");
}

TEST(NcXmlBuf, CopyFromTakesAnOwnCopyOfTextAndCapacity) {
    CNcXmlBuf source;
    AppendText(source, std::string(5000, 'z'));
    CNcXmlBuf copy;
    copy.CopyFrom(source);
    EXPECT_EQ(Text(copy), Text(source));
    EXPECT_EQ(copy.GetCapacity(), source.GetCapacity());
    EXPECT_NE(copy.GetData(), source.GetData());
    copy.CopyFrom(copy);  // a copy onto itself keeps the text
    EXPECT_EQ(Text(copy), Text(source));

    char block[64] = {};
    CNcXmlBuf attached;
    attached.Attach(block, sizeof block);
    attached.CopyFrom(source);
    EXPECT_FALSE(attached.IsAttached());
    EXPECT_EQ(Text(attached), Text(source));
}

TEST(NcXmlBuf, SetDataReplacesTheTextInWholeSteps) {
    CNcXmlBuf buffer;
    buffer.SetData("abc", 3);
    EXPECT_EQ(Text(buffer), "abc");
    EXPECT_EQ(buffer.GetCapacity(), 4096);
    // A text shorter than the declaration line has no body.
    EXPECT_EQ(buffer.GetBodyLength(), 0);
    // The rounding differs from that of an append: 4096 / 4096 + 1 gives two steps, so a text that
    // exactly fills one step still takes a second.
    buffer.SetData(std::string(4096, 'q').c_str(), 4096);
    EXPECT_EQ(buffer.GetCapacity(), 8192);
    buffer.SetData(nullptr, -5);
    EXPECT_EQ(buffer.GetLength(), 0);
}

TEST(NcXmlBuf, ReserveKeepsTheText) {
    CNcXmlBuf buffer;
    AppendText(buffer, "<a/>");
    // Reserve takes the number as given, without rounding to 4096. A request below the length
    // shrinks the room to the length, 23 + 4 = 27, so the append that follows starts from a full
    // buffer and has to grow.
    buffer.Reserve(10000);
    EXPECT_EQ(buffer.GetCapacity(), 10000);
    buffer.Reserve(5);  // never below the length
    EXPECT_EQ(buffer.GetCapacity(), 27);
    EXPECT_EQ(Text(buffer), kDecl + "<a/>");
    AppendText(buffer, "x");
    EXPECT_EQ(Text(buffer), kDecl + "<a/>x");
}

TEST(NcXmlBuf, AttachWritesIntoTheCallersBlockUntilItIsFull) {
    std::vector<char> block(40, '#');
    CNcXmlBuf buffer;
    buffer.Attach(block.data(), 40);
    EXPECT_TRUE(buffer.IsAttached());
    EXPECT_EQ(buffer.GetData(), block.data());
    EXPECT_EQ(std::string(block.data(), 23), kDecl);
    buffer.Reserve(4);  // nothing for an attached buffer
    EXPECT_EQ(buffer.GetCapacity(), 40);

    AppendText(buffer, "0123456789");
    EXPECT_EQ(buffer.GetData(), block.data());
    EXPECT_EQ(std::string(block.data(), 33), kDecl + "0123456789");

    // Growing leaves the caller's block as it was and owns the text.
    AppendText(buffer, "abcdefghij");
    // 33 + 10 = 43 bytes exceed the block's 40, so the text moves to memory of one 4096 step.
    EXPECT_FALSE(buffer.IsAttached());
    EXPECT_NE(buffer.GetData(), block.data());
    EXPECT_EQ(buffer.GetCapacity(), 4096);
    EXPECT_EQ(Text(buffer), kDecl + "0123456789abcdefghij");
    EXPECT_EQ(std::string(block.data(), 40), kDecl + "0123456789#######");
}

TEST(NcXmlBuf, AttachToASmallerBlockCutsTheLength) {
    char block[10];
    CNcXmlBuf buffer;
    buffer.Attach(block, sizeof block);
    // The 23-byte declaration is cut to the block's 10 bytes. The body would begin at 23, beyond
    // the text, so its length is 0 and not negative.
    EXPECT_EQ(buffer.GetLength(), 10);
    EXPECT_EQ(Text(buffer), kDecl.substr(0, 10));
    EXPECT_EQ(buffer.GetBodyLength(), 0);
    EXPECT_EQ(std::string(buffer.GetBody(), 0), "");

    CNcXmlBuf none;
    // A null block counts as no room, whatever size is given. The declaration is lost with it, so
    // the text after the append is "x" alone.
    none.Attach(nullptr, 100);
    EXPECT_EQ(none.GetLength(), 0);
    AppendText(none, "x");
    EXPECT_EQ(Text(none), "x");
    EXPECT_FALSE(none.IsAttached());
}

TEST(NcXmlBuf, CopyOutIsBoundedByTheLengthAndTheCallersSize) {
    CNcXmlBuf buffer;
    AppendText(buffer, "<r/>");
    char out[64] = {};
    // The answer is the smaller of the caller's size and the text's length: 5, then 23 + 4 = 27; a
    // negative size copies nothing.
    EXPECT_EQ(buffer.CopyOut(out, 5), 5);
    EXPECT_EQ(std::string(out, 5), "<?xml");
    EXPECT_EQ(buffer.CopyOut(out, 64), 27);
    EXPECT_EQ(buffer.CopyOut(out, -1), 0);
    char body[64] = {};
    EXPECT_EQ(buffer.CopyBodyOut(body, 64), 4);
    EXPECT_EQ(std::string(body, 4), "<r/>");
    EXPECT_EQ(buffer.CopyBodyOut(body, 2), 2);
}

TEST(NcXmlBuf, ResetGoesBackToTheDeclarationLine) {
    CNcXmlBuf buffer;
    AppendText(buffer, std::string(9000, 'x'));
    buffer.Reset();
    EXPECT_EQ(Text(buffer), kDecl);
    EXPECT_EQ(buffer.GetCapacity(), 4096);

    std::vector<char> block(64, '#');
    CNcXmlBuf attached;
    attached.Attach(block.data(), 64);
    AppendText(attached, "abc");
    attached.Reset();
    EXPECT_TRUE(attached.IsAttached());
    // Resetting an attached buffer also clears the 41 bytes after the declaration, so "abc" leaves
    // no trace.
    EXPECT_EQ(std::string(block.data(), 64), kDecl + std::string(64 - 23, '\0'));

    // A block too small for the declaration line: the buffer grows to its own.
    char tiny[8];
    CNcXmlBuf small;
    small.Attach(tiny, sizeof tiny);
    small.Reset();
    EXPECT_FALSE(small.IsAttached());
    EXPECT_EQ(Text(small), kDecl);
}

}  // namespace
