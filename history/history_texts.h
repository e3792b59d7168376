// The five texts of a history row that depend on the event code, filled by
// the event dispatcher and its formatters, and the shape every event
// formatter has.
#pragma once

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

class CKroHistoryInfo;

struct HistoryTexts_t {
    CBasicStr<char16_t> contentsText;  // the event text (Contents)
    CBasicStr<char16_t> portText;
    CBasicStr<char16_t> addressText;
    CBasicStr<char16_t> idText;
    CBasicStr<char16_t> codeText;

    // Empties the five texts (their capacity stays).
    void Empty() {
        contentsText.Empty();
        portText.Empty();
        addressText.Empty();
        idText.Empty();
        codeText.Empty();
    }
};

// An event formatter: knows what the record's values mean for its events and
// fills the texts (empty on entry) in the language of the preferences.
// False rejects the record, and with it the history row.
using EventFormatter = bool (*)(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                                const UserPrefs_t& prefs);
