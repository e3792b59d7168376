/*
 * Checks message lookups from the registered catalogue down to the caller's buffer, against texts
 * quoted from the tables. The fixture makes a catalogue for each of its tests, and the lookups
 * reach it through the static registration rather than through the pointer. The registration tests
 * use no fixture, because they need to start with no catalogue at all. The preferences source is
 * also global, so the fixture clears it after each test.
 */
#include "foundation/messages/string_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "foundation/messages/current_user_prefs.h"
#include "foundation/messages/load_message_text.h"

namespace {

// A std::u16string cannot be built from a null pointer, so a string without a buffer compares as
// empty.
std::u16string Text(const CBasicStr<char16_t>& s) {
    return s.GetString() == nullptr ? std::u16string() : std::u16string(s.GetString());
}

// The lookup reads only the language, so the other preferences do not matter here.
UserPrefs_t Language(int32_t language) {
    UserPrefs_t prefs;
    prefs.language = language;
    return prefs;
}

class StringManagerTest : public ::testing::Test {
protected:
    void SetUp() override { catalogue_ = std::make_unique<CStringManager>(); }
    void TearDown() override { SetCurrentUserPrefsSource(nullptr); }

    // Destroyed with the fixture object after each test, which withdraws the registration and lets
    // the next catalogue register.
    std::unique_ptr<CStringManager> catalogue_;
};

TEST_F(StringManagerTest, LanguageAndCodePageNamesComeFromEachTable) {
    struct Case {
        int32_t language;
        const char16_t* name;
        const char16_t* code_page;
    };
    const Case cases[] = {
        {0, u"Japanese", u"S-JIS"},
        {1, u"Chinese", u"GB"},
        {2, u"English", u"Latin-1"},
        {3, u"French", u"Latin-1"},
        {4, u"German", u"Latin-1"},
        {5, u"Italian", u"Latin-1"},
        {6, u"Spanish", u"Latin-1"},
        {7, u"Korean", u"KSC"},
        {8, u"Dutch", u"Latin-1"},
        {9, u"Portuguese", u"Latin-1"},
        // Any other language value reads the English table.
        {10, u"English", u"Latin-1"},
        {-1, u"English", u"Latin-1"},
        {INT32_MIN, u"English", u"Latin-1"},
        {INT32_MAX, u"English", u"Latin-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Message 2 holds the language's own name and message 3 its code page, so a table in the
        // wrong place shows up at once.
        EXPECT_EQ(Text(CStringManager::GetString(Language(c.language), 2)), c.name);
        EXPECT_EQ(Text(CStringManager::GetString(Language(c.language), 3)), c.code_page);
    }
}

TEST_F(StringManagerTest, SymbolsDifferOnlyWhereTheTablesSaySo) {
    for (int32_t language = 0; language < 10; ++language) {
        SCOPED_TRACE(language);
        // Japanese and Chinese use the single-character degree sign and the full-width blank.
        const bool wide = language == 0 || language == 1;
        EXPECT_EQ(Text(CStringManager::GetString(Language(language), 46)),
                  wide ? u"\u2103" : u"\u00b0C");
        EXPECT_EQ(Text(CStringManager::GetString(Language(language), 381)),
                  wide ? u"\u3000" : u" ");
        EXPECT_EQ(Text(CStringManager::GetString(Language(language), 382)), u" ");
        EXPECT_EQ(Text(CStringManager::GetString(Language(language), 50)), u"/");
    }
}

TEST_F(StringManagerTest, EmptyTextsHaveABuffer) {
    // Message 0 is empty, 4761 has no text at all, and numbers outside the
    // tables read nothing beyond the index.
    const int32_t numbers[] = {0, 4761, -1, 4762, 100000, INT32_MIN, INT32_MAX};
    // Runs from -1 to 10 to include a language value on each side of the valid range, both read as
    // English.
    for (int32_t language = -1; language <= 10; ++language) {
        for (int32_t number : numbers) {
            SCOPED_TRACE(testing::Message() << language << " " << number);
            const CBasicStr<char16_t> text = CStringManager::GetString(Language(language), number);
            // Callers may read the first character without a null check, even when there is no
            // text.
            ASSERT_NE(text.GetString(), nullptr);
            EXPECT_EQ(text.GetLength(), 0);
            EXPECT_EQ(text.GetString()[0], 0);
        }
    }
}

TEST_F(StringManagerTest, EnglishTextsStayExactlyAsQuoted) {
    struct Case {
        int32_t number;
        const char16_t* text;
    };
    const Case cases[] = {
        {1, u"%s"},
        {49, u":"},
        {55, u"OK"},
        {2147, u"Invalid data"},
        {3287, u"File has been saved."},
        {3290, u"File Output Error"},
        {4059, u"Now Saving."},
        {4262, u"Export Date"},
        {2288, u"Analog "},                     // trailing blank
        {3372, u"Temp Limit "},                 // trailing blank
        {4445, u"Energy Save Mode  modified"},  // two blanks
        {4733, u"Middle H\uff49\uff47\uff48"},  // full-width letters
        {600, u"GMT:Greenwich Mean Time: Dublin, Casablanca"},
        {1172, u"E-mail address (To)"},
        {13, u"Jan"},
        {41, u"Sat"},
        {3641, u"Tuesday"},
        {4645, u"HP Eqp. 12"},
        {4657, u"RH Eqp. 12"},
        {171, u"7"},
        {3016, u"Top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Text(CStringManager::GetString(Language(2), c.number)), c.text);
        // A table without a translation of its own holds the English text.
        EXPECT_EQ(Text(CStringManager::GetString(Language(3), c.number)), c.text);
    }
}

TEST_F(StringManagerTest, TextIsANewStringOfExactSize) {
    const CBasicStr<char16_t> text = CStringManager::GetString(Language(2), 4059);
    EXPECT_EQ(text.GetLength(), 11);
    // "Now Saving." has 11 characters; with the terminator that makes 12, at 2 bytes each 24
    // bytes.
    EXPECT_EQ(text.GetCapacity(), 24);
}

TEST_F(StringManagerTest, UserStringFollowsTheInstalledSource) {
    // No source is installed yet, so the default language 2 applies.
    EXPECT_EQ(Text(CStringManager::GetUserString(2)), u"English");

    // The source is a plain function pointer, so the lambda can capture nothing.
    SetCurrentUserPrefsSource([](UserPrefs_t& prefs) {
        prefs = kDefaultUserPrefs;
        prefs.language = 7;
        return true;
    });
    EXPECT_EQ(Text(CStringManager::GetUserString(3)), u"KSC");

    // A source without an account manager gives the defaults.
    SetCurrentUserPrefsSource([](UserPrefs_t& prefs) {
        // This write must not show: the source returns false, so the language has to come out as
        // the default and not as 0.
        prefs.language = 0;
        return false;
    });
    UserPrefs_t prefs;
    // A value unlike the default, to show that GetCurrentUserPrefs overwrites what the caller
    // passed in.
    prefs.language = 5;
    GetCurrentUserPrefs(prefs);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(prefs[i], kDefaultUserPrefs[i]) << i;
    }
    EXPECT_EQ(Text(CStringManager::GetUserString(2)), u"English");
}

TEST_F(StringManagerTest, LoadMessageTextFillsTheFixedBuffer) {
    struct Case {
        int32_t number;
        int32_t language;
        const char16_t* text;
    };
    // Language 42 reads English; 4761 has no text, and -5 and 4762 lie outside the tables, so
    // these three give an empty buffer.
    const Case cases[] = {
        {1487, 2, u"Error"},   {2147, 42, u"Invalid data"},
        {2, 9, u"Portuguese"}, {4761, 2, u""},
        {-5, 2, u""},          {4762, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        char16_t buffer[kMessageTextBufferSize];
        // Filled with a non-zero character, so a missing terminator would leave filler in the
        // compared text.
        std::fill(std::begin(buffer), std::end(buffer), u'\uffff');
        LoadMessageText(c.number, c.language, buffer);
        EXPECT_EQ(std::u16string(buffer), c.text);
    }
    LoadMessageText(55, 2, nullptr);  // no buffer: nothing to write
}

TEST(StringManagerRegistration, FirstCatalogueIsTheOneInUse) {
    // Holds only if no earlier test in this process left a catalogue registered; one kept in a
    // static object would make this fail.
    ASSERT_EQ(CStringManager::GetCatalogue(), nullptr);
    auto first = std::make_unique<CStringManager>();
    // The constructor registers only into an empty slot, so the second catalogue exists without
    // being found by lookups.
    auto second = std::make_unique<CStringManager>();
    EXPECT_EQ(CStringManager::GetCatalogue(), first.get());
    // The destructor clears the slot only if it holds its own address, so the first stays
    // registered.
    second.reset();
    EXPECT_EQ(CStringManager::GetCatalogue(), first.get());
    first.reset();
    EXPECT_EQ(CStringManager::GetCatalogue(), nullptr);
}

TEST(StringManagerRegistration, WithoutCatalogueEveryLookupIsEmpty) {
    ASSERT_EQ(CStringManager::GetCatalogue(), nullptr);
    // Messages 2, 3 and 4059 have texts when a catalogue exists, so their emptiness here comes
    // from its absence.
    for (int32_t number : {2, 3, 4059, 0, 4761}) {
        SCOPED_TRACE(number);
        const CBasicStr<char16_t> text = CStringManager::GetString(Language(2), number);
        EXPECT_EQ(text.GetLength(), 0);
        // 32 bytes marks the string given without a catalogue; an empty text from a table gets its
        // exact size instead.
        EXPECT_EQ(text.GetCapacity(), 32);
        ASSERT_NE(text.GetString(), nullptr);
        EXPECT_EQ(text.GetString()[0], 0);
        EXPECT_EQ(CStringManager::GetUserString(number).GetCapacity(), 32);

        // Starts with characters in place, so the zero found afterwards was written by
        // LoadMessageText.
        char16_t buffer[kMessageTextBufferSize] = {u'x', u'y'};
        LoadMessageText(number, 2, buffer);
        EXPECT_EQ(buffer[0], 0);
    }
}

}  // namespace
