// The ten built-in message tables.  Each table's rows are kept in a data
// file of its own beside this one, so a translation replaces one file; the
// checks below refuse a file whose rows are not the full set in order.
#include "resources/messages/message_tables.h"

extern constexpr MessageTable_t kJapaneseMessageRows = {
#include "resources/messages/japanese.inc"
};
extern constexpr MessageTable_t kChineseMessageRows = {
#include "resources/messages/chinese.inc"
};
extern constexpr MessageTable_t kEnglishMessageRows = {
#include "resources/messages/english.inc"
};
extern constexpr MessageTable_t kFrenchMessageRows = {
#include "resources/messages/french.inc"
};
extern constexpr MessageTable_t kGermanMessageRows = {
#include "resources/messages/german.inc"
};
extern constexpr MessageTable_t kItalianMessageRows = {
#include "resources/messages/italian.inc"
};
extern constexpr MessageTable_t kSpanishMessageRows = {
#include "resources/messages/spanish.inc"
};
extern constexpr MessageTable_t kKoreanMessageRows = {
#include "resources/messages/korean.inc"
};
extern constexpr MessageTable_t kDutchMessageRows = {
#include "resources/messages/dutch.inc"
};
extern constexpr MessageTable_t kPortugueseMessageRows = {
#include "resources/messages/portuguese.inc"
};

static_assert(IsWellFormedMessageTable(kJapaneseMessageRows), "japanese.inc");
static_assert(IsWellFormedMessageTable(kChineseMessageRows), "chinese.inc");
static_assert(IsWellFormedMessageTable(kEnglishMessageRows), "english.inc");
static_assert(IsWellFormedMessageTable(kFrenchMessageRows), "french.inc");
static_assert(IsWellFormedMessageTable(kGermanMessageRows), "german.inc");
static_assert(IsWellFormedMessageTable(kItalianMessageRows), "italian.inc");
static_assert(IsWellFormedMessageTable(kSpanishMessageRows), "spanish.inc");
static_assert(IsWellFormedMessageTable(kKoreanMessageRows), "korean.inc");
static_assert(IsWellFormedMessageTable(kDutchMessageRows), "dutch.inc");
static_assert(IsWellFormedMessageTable(kPortugueseMessageRows), "portuguese.inc");
