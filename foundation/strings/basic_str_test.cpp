/*
 * Pins down the buffer rules of CBasicStr for both character widths with GoogleTest: how capacity
 * grows, where the text ends, which arguments are refused, and that the bytes behind the text stay
 * zero. Two helpers carry most checks: one turns a string into a standard string for comparison,
 * the other scans the bytes from the terminator to the capacity. The tests share no state, but
 * inside a test the steps often build on the capacity and text left by the previous one, so their
 * order matters.
 */
#include "foundation/strings/basic_str.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using WStr = CBasicStr<char16_t>;
using AStr = CBasicStr<char>;

// Stops at the first NUL, so a text with a NUL inside compares only up to there; such cases need
// GetLength or GetAt as well. A string without a buffer has a null pointer, which
// std::basic_string must not be given, hence the empty result.
template <class T>
std::basic_string<T> Text(const CBasicStr<T>& s) {
    return s.GetString() == nullptr ? std::basic_string<T>() : std::basic_string<T>(s.GetString());
}

// Every byte from the terminator to the end of the buffer is zero.
template <class T>
bool TailIsZero(const CBasicStr<T>& s) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.GetString());
    // Capacity counts bytes and length counts characters, so the length is scaled first. Without a
    // buffer both are 0 and the null pointer is never read.
    for (int32_t i = s.GetLength() * static_cast<int32_t>(sizeof(T)); i < s.GetCapacity(); ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

TEST(BasicStrTest, Construction) {
    struct Case {
        const char* name;
        WStr (*make)();
        int32_t capacity;
        int32_t length;
        std::u16string text;
    };
    // Static, so that the lambda using it needs no capture and still converts to the plain
    // function pointer in Case.
    static const char16_t with_nul[] = {u'a', 0, u'b'};
    // First allocations are not rounded to 64: "abc" takes (3 + 1) * 2 = 8 bytes. The INT_MAX row
    // asks for 2^32 bytes, above the capacity limit, and is refused before the source is read.
    const Case cases[] = {
        {"default", [] { return WStr(); }, 32, 0, u""},
        {"capacity odd rounds to even", [] { return WStr(7); }, 8, 0, u""},
        {"capacity 0 has no buffer", [] { return WStr(0); }, 0, 0, u""},
        {"negative capacity has no buffer", [] { return WStr(-5); }, 0, 0, u""},
        {"text is exact", [] { return WStr(u"abc"); }, 8, 3, u"abc"},
        {"null text", [] { return WStr(static_cast<const char16_t*>(nullptr)); }, 0, 0, u""},
        {"run with NUL cut there", [] { return WStr(with_nul, 3); }, 8, 1, u"a"},
        {"negative count copies nothing", [] { return WStr(u"abc", -1); }, 0, 0, u""},
        {"huge count copies nothing", [] { return WStr(u"abc", INT_MAX); }, 0, 0, u""},
        {"copy is exact", [] { return WStr(WStr(u"hello", 5)); }, 12, 5, u"hello"},
        {"copy of no buffer", [] { return WStr(WStr(0)); }, 0, 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WStr str = c.make();
        EXPECT_EQ(str.GetCapacity(), c.capacity);
        EXPECT_EQ(str.GetLength(), c.length);
        EXPECT_EQ(Text(str), c.text);
        EXPECT_EQ(str.GetString() == nullptr, c.capacity == 0);
        if (c.capacity != 0) {
            EXPECT_TRUE(TailIsZero(str));
        }
    }
    EXPECT_EQ(AStr(7).GetCapacity(), 7);  // 8-bit counts are taken as they are
    EXPECT_EQ(AStr("abc").GetCapacity(), 4);
}

TEST(BasicStrTest, GrowthIsExactFirstThenMultiplesOf64) {
    WStr s(u"abc");
    ASSERT_EQ(s.GetCapacity(), 8);
    // Needs (3 + 1 + 1) * 2 = 10 bytes; with a buffer of 8 already there, 10 is rounded up to 64.
    s.AppendChar(u'd');
    EXPECT_EQ(s.GetCapacity(), 64);
    EXPECT_EQ(Text(s), u"abcd");
    EXPECT_TRUE(TailIsZero(s));

    const std::u16string more(28, u'x');  // 32 characters need 66 bytes
    s.Append(more.c_str(), static_cast<int32_t>(more.size()));
    EXPECT_EQ(s.GetCapacity(), 128);
    EXPECT_EQ(s.GetLength(), 32);

    AStr a;  // 8-bit: 63 characters fit 64 bytes exactly
    const std::string run(63, 'y');
    a.Append(run.c_str(), 63);
    // 63 characters and the terminator need 64 bytes, already a multiple of 64, so no further
    // block is added.
    EXPECT_EQ(a.GetCapacity(), 64);

    WStr empty(0);  // first allocation of an append is exact
    empty.Append(u"ab", 2);
    EXPECT_EQ(empty.GetCapacity(), 6);
    EXPECT_EQ(Text(empty), u"ab");
}

TEST(BasicStrTest, AssignReusesBufferAndZeroesTail) {
    WStr s;  // 32 bytes
    // 15 characters and the terminator fill the 32 bytes exactly, so the buffer is kept.
    s.SetText(u"0123456789abcde");
    ASSERT_EQ(s.GetCapacity(), 32);
    s.Assign(u"xyz", 3);
    EXPECT_EQ(s.GetCapacity(), 32);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_TRUE(TailIsZero(s));

    const char16_t with_nul[] = {u'q', 0, u'r', u's'};
    // All four characters are copied first; the length then becomes 1, and the NUL and the two
    // characters after it are zeroed.
    s.Assign(with_nul, 4);
    EXPECT_EQ(s.GetLength(), 1);
    EXPECT_TRUE(TailIsZero(s));

    // Too big for the existing buffer: a new one rounded to 64.
    s.SetText(u"0123456789abcdefghij");
    EXPECT_EQ(s.GetCapacity(), 64);
    EXPECT_EQ(s.GetLength(), 20);

    // A part of the own text.
    s.Assign(s.GetString() + 10, 5);
    EXPECT_EQ(Text(s), u"abcde");
    const WStr& same = s;
    // Source and destination are the same bytes, which memmove permits, and with an equal length
    // nothing is cleared.
    s = same;  // assignment to itself
    EXPECT_EQ(Text(s), u"abcde");
}

TEST(BasicStrTest, BadArgumentsChangeNothing) {
    WStr s(u"keep");
    s.Assign(u"zz", -1);
    s.Assign(nullptr, 2);
    s.Append(u"zz", -7);
    s.Append(nullptr, 2);
    // The size is computed in 64 bits, so the huge count cannot wrap to a small one; it is refused
    // before the two-character source is read.
    s.Append(u"zz", INT_MAX);
    s.AppendChar(0);
    EXPECT_EQ(Text(s), u"keep");
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.GetCapacity(), 10);
}

TEST(BasicStrTest, AppendAndConcatenation) {
    WStr s(u"ab");
    s += s;  // the source is the buffer being replaced
    EXPECT_EQ(Text(s), u"abab");
    // This time 18 bytes fit in the 64 already there, so the text is copied within one buffer
    // instead of from the old one.
    s += s;
    EXPECT_EQ(Text(s), u"abababab");

    const char16_t with_nul[] = {u'x', 0, u'y'};
    WStr n(u"a");
    n.Append(with_nul, 3);  // no scan for NULs
    EXPECT_EQ(n.GetLength(), 4);
    EXPECT_EQ(n.GetAt(3), u'y');

    const WStr joined = WStr(u"left") + WStr(u"right");
    EXPECT_EQ(Text(joined), u"leftright");
    // The literal becomes an AStr through the non-explicit constructor; operator+ is found through
    // the right operand.
    const AStr from_text = "pre" + AStr("fix");
    EXPECT_EQ(Text(from_text), "prefix");
    AStr t("a");
    t.AppendText("bc");
    t.AppendText(nullptr);
    EXPECT_EQ(Text(t), "abc");
}

TEST(BasicStrTest, GetAtOutsideTextIsZero) {
    const WStr s(u"abc");
    const struct {
        int32_t index;
        char16_t expected;
    } cases[] = {{0, u'a'}, {2, u'c'}, {3, 0}, {4, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.GetAt(c.index), c.expected) << c.index;
    }
    EXPECT_EQ(WStr(0).GetAt(0), 0);
}

TEST(BasicStrTest, MidTakesOnlyWholeRanges) {
    const AStr s("abcdef");
    const struct {
        int32_t start;
        int32_t count;
        const char* expected;
    } cases[] = {
        {0, 3, "abc"}, {2, 4, "cdef"}, {3, 4, ""},  // one beyond the end: empty, not cut
        {6, 0, ""},    {1, 0, ""},     {-1, 2, ""}, {2, -1, ""}, {INT_MAX, 2, ""}, {1, INT_MAX, ""},
    };
    for (const auto& c : cases) {
        const AStr mid = s.Mid(c.start, c.count);
        EXPECT_EQ(Text(mid), c.expected) << c.start << "," << c.count;
        // Mid starts from a default string, so even a refused range returns a string with a
        // 32-byte buffer.
        EXPECT_NE(mid.GetString(), nullptr);
    }
    EXPECT_EQ(Text(AStr(0).Mid(0, 0)), "");
}

TEST(BasicStrTest, FindCharacterAndRun) {
    const AStr s("abcabc");
    const struct {
        char ch;
        int32_t start;
        int32_t expected;
    } chars[] = {{'a', 0, 0},  {'a', 1, 3},   {'c', 5, 5},       {'z', 0, -1},
                 {'a', 6, -1}, {'a', -1, -1}, {'a', INT_MAX, -1}};
    for (const auto& c : chars) {
        EXPECT_EQ(s.Find(c.ch, c.start), c.expected) << c.ch << "@" << c.start;
    }
    // Unlike the character search, where a negative start finds nothing, the run search raises it
    // to 0. An empty run matches at its start, up to and including the length: 6 is found, 7 is
    // not.
    const struct {
        const char* run;
        int32_t count;
        int32_t start;
        int32_t expected;
    } runs[] = {
        {"bc", 2, 0, 1},   {"bc", 2, 2, 4},  {"bc", 2, 5, -1},    {"abcabc", 6, 0, 0},
        {"cab", 3, -4, 2}, {"zz", 2, 0, -1}, {nullptr, 2, 0, -1}, {"abcabcx", 7, 0, -1},
        {"a", -1, 0, -1},  {"", 0, 6, 6},    {"", 0, 7, -1},      {"bc", 2, INT_MAX, -1},
    };
    for (const auto& c : runs) {
        EXPECT_EQ(s.Find(c.run, c.count, c.start), c.expected)
            << (c.run ? c.run : "null") << "/" << c.count << "@" << c.start;
    }
    EXPECT_EQ(AStr(0).Find("a", 1, 0), -1);
    EXPECT_EQ(AStr(0).Find('a', 0), -1);
}

TEST(BasicStrTest, BufferForCallersToFill) {
    AStr s("old text");
    char* buf = s.GetBuffer(5);  // large enough: zero-filled in place
    EXPECT_EQ(s.GetCapacity(), 9);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(TailIsZero(s));
    std::memcpy(buf, "hello", 5);
    s.ReleaseBuffer(5);
    EXPECT_EQ(Text(s), "hello");

    buf = s.GetBuffer(100);  // replaced, rounded to 64
    EXPECT_EQ(s.GetCapacity(), 128);
    std::memcpy(buf, "ab\0cd", 5);
    s.ReleaseBuffer(5);
    EXPECT_EQ(s.GetLength(), 2);  // the first NUL wins
    EXPECT_TRUE(TailIsZero(s));   // what the caller left past it is cleared

    // The length stops at 127 because the last of the 128 bytes is kept for the terminator.
    const struct {
        int32_t n;
        int32_t length;
    } cases[] = {{3, 3}, {0, 0}, {-3, 0}, {1000, 127}, {INT_MAX, 127}, {INT_MIN, 0}};
    for (const auto& c : cases) {
        buf = s.GetBuffer(128);
        std::memset(buf, 'x', 128);  // no terminator left by the caller
        s.ReleaseBuffer(c.n);
        EXPECT_EQ(s.GetLength(), c.length) << c.n;
        EXPECT_EQ(s.GetString()[s.GetLength()], 0);
        EXPECT_TRUE(TailIsZero(s)) << c.n;
    }
    // Later edits keep the whole buffer past the text zero.
    s.Assign("a", 1);
    EXPECT_TRUE(TailIsZero(s));
    s.Append("bcdef", 5);
    s.Empty();
    EXPECT_TRUE(TailIsZero(s));
    EXPECT_EQ(s.GetBuffer(128)[127], 0);

    WStr w(8);
    char16_t* wbuf = w.GetBuffer(8);
    wbuf[0] = u'h';
    wbuf[1] = u'i';
    wbuf[2] = u'!';
    wbuf[3] = u'!';
    w.ReleaseBuffer(9);  // kept inside the 4 characters
    EXPECT_EQ(Text(w), u"hi!");

    AStr none(0);
    // A capacity of 0 already satisfies a request for 0 bytes, so nothing is allocated.
    // ReleaseBuffer must then return on the null pointer before clamping, as its upper bound would
    // be -1.
    EXPECT_EQ(none.GetBuffer(0), nullptr);
    none.ReleaseBuffer(4);
    EXPECT_EQ(none.GetLength(), 0);
}

TEST(BasicStrTest, ReserveEmptyAndTextLength) {
    WStr s(u"0123456789012345678901234567890123456789");  // 40 characters, 82 bytes
    s.Reserve(8, true);                                   // rounded to 64: 31 characters stay
    EXPECT_EQ(s.GetCapacity(), 64);
    EXPECT_EQ(s.GetLength(), 31);
    // 64 bytes hold 32 characters, one of them the terminator; index 30 is the last one kept.
    EXPECT_EQ(s.GetAt(30), u'0');
    EXPECT_TRUE(TailIsZero(s));

    s.Reserve(200, false);
    EXPECT_EQ(s.GetCapacity(), 256);
    EXPECT_EQ(s.GetLength(), 0);
    s.SetText(u"abc");
    s.Reserve(300, true);
    EXPECT_EQ(s.GetCapacity(), 320);
    EXPECT_EQ(Text(s), u"abc");

    s.Empty();
    EXPECT_EQ(s.GetCapacity(), 320);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(TailIsZero(s));

    // Freeing wins over the request to keep the text.
    s.Reserve(0, true);
    EXPECT_EQ(s.GetString(), nullptr);
    EXPECT_EQ(s.GetCapacity(), 0);

    EXPECT_EQ(WStr::TextLength(nullptr), 0);
    EXPECT_EQ(WStr::TextLength(u"abc"), 3);
    EXPECT_EQ(AStr::TextLength(""), 0);
}

}  // namespace
