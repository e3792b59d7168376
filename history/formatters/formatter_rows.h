// What the event formatter families share: the row of a family's table
// that serves a record's event code, and the lists that choose a message by
// a value of the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "history/message_text.h"

// Appends the messages in their order.
inline void AppendMessageTexts(CBasicStr<char16_t>& text, const UserPrefs_t& prefs,
                               std::initializer_list<int32_t> numbers) {
    for (const int32_t number : numbers) {
        AppendMessageText(text, prefs, number);
    }
}

// The row of a family's table whose code is the record's; null when none is.
template <class Row, size_t N>
constexpr const Row* FindFormatterRow(const Row (&rows)[N], uint32_t code) {
    for (const Row& row : rows) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

// One entry of a choice list: a value of the record and the message it shows.
struct ChoiceText_t {
    int32_t value;
    int32_t message;
};
using ChoiceList = std::span<const ChoiceText_t>;

// The message the list names for the value; -1 when it names none.
constexpr int32_t ChoiceMessage(ChoiceList list, int32_t value) {
    for (const ChoiceText_t& choice : list) {
        if (choice.value == value) {
            return choice.message;
        }
    }
    return -1;
}

// Appends the message the list names for the value; false, with nothing
// appended, when it names none.
inline bool AppendChoiceText(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, ChoiceList list,
                             int32_t value) {
    const int32_t message = ChoiceMessage(list, value);
    if (message < 0) {
        return false;
    }
    AppendMessageText(text, prefs, message);
    return true;
}
