// The rows of the ten built-in message tables as their files give them.
// Each table's rows are kept in a data file of its own beside this one, so a
// translation replaces one file.  The program reads them only while it is
// compiled: what it holds of each table is the packed form made from them
// (message_tables.cpp).
#pragma once

#include "resources/messages/message_tables.h"

inline constexpr MessageTable_t kJapaneseRows = {
#include "resources/messages/japanese.inc"
};
inline constexpr MessageTable_t kChineseRows = {
#include "resources/messages/chinese.inc"
};
inline constexpr MessageTable_t kEnglishRows = {
#include "resources/messages/english.inc"
};
inline constexpr MessageTable_t kFrenchRows = {
#include "resources/messages/french.inc"
};
inline constexpr MessageTable_t kGermanRows = {
#include "resources/messages/german.inc"
};
inline constexpr MessageTable_t kItalianRows = {
#include "resources/messages/italian.inc"
};
inline constexpr MessageTable_t kSpanishRows = {
#include "resources/messages/spanish.inc"
};
inline constexpr MessageTable_t kKoreanRows = {
#include "resources/messages/korean.inc"
};
inline constexpr MessageTable_t kDutchRows = {
#include "resources/messages/dutch.inc"
};
inline constexpr MessageTable_t kPortugueseRows = {
#include "resources/messages/portuguese.inc"
};
