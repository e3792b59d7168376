#include "platform/console_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleDialogTest, MessageText) {
    EXPECT_EQ(platform::ConsoleMessageText(u"Information", u"File has been saved.\r\nFile name:x"),
              "Information: File has been saved.\nFile name:x\n");
    EXPECT_EQ(platform::ConsoleMessageText(u"Error", u"Invalid data"), "Error: Invalid data\n");
    EXPECT_EQ(platform::ConsoleMessageText(u"T", u"a\nb\r\n\r\nc\r"), "T: a\nb\n\nc\r\n");
    EXPECT_EQ(platform::ConsoleMessageText(u"\u00C9", u"\u00FC"), "\xC3\x89: \xC3\xBC\n");
}

TEST(ConsoleDialogTest, ProgressLineBar) {
    struct Case {
        int32_t percent;
        const char* bar;
    };
    const Case cases[] = {
        {0, "[                    ]"},   {4, "[                    ]"},
        {5, "[#                   ]"},   {50, "[##########          ]"},
        {99, "[################### ]"},  {100, "[####################]"},
        {-3, "[                    ]"},  {250, "[####################]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(platform::ConsoleProgressLine(u"Tabulon", u"Now Saving.", c.percent, u"7%", u"..."),
                  std::string("Tabulon  Now Saving.  ") + c.bar + " 7%  ...");
    }
    EXPECT_EQ(platform::ConsoleProgressLine(u"T", u"\u00E9", 0, u"0%", u"."),
              "T  \xC3\xA9  [                    ] 0%  .");
}

}  // namespace
