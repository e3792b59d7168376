// The page of the history dump's event codes, made from the program's own
// event table and the English message texts, so the page cannot drift from
// what the history export knows.  gen_event_codes writes it; an end-to-end
// test compares the committed page with it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/messages/load_message_text.h"
#include "foundation/messages/string_manager.h"
#include "history/event_table.h"
#include "history/history_info.h"
#include "platform/host_file.h"

namespace event_codes_page {

inline std::string CategoryName(uint32_t category) {
    switch (category) {
        case kHistoryCategoryError:
            return "Error";
        case kHistoryCategoryRelease:
            return "Release";
        case kHistoryCategoryControl:
            return "Control";
        case kHistoryCategorySettings:
            return "Settings";
        case kHistoryCategoryStatus:
            return "Status";
        default:
            return "Other";
    }
}

// What the row shows besides the Contents text.
inline std::string DetailsOf(EventHandlerKind kind) {
    switch (kind) {
        case EventHandlerKind::kMessage:
            return "";
        case EventHandlerKind::kMessagePort:
            return "port";
        case EventHandlerKind::kMessagePoint:
            return "point";
        case EventHandlerKind::kMessagePointRawAddress:
            return "point, raw address";
        case EventHandlerKind::kMessagePointCode:
            return "point, error code";
        case EventHandlerKind::kMessageMail:
            return "mail failure";
        case EventHandlerKind::kFormatter:
            return "";
    }
    return "";
}

// The English text of a message; a table cell, so "|" is escaped.
inline std::string EnglishText(int32_t message) {
    char16_t buffer[kMessageTextBufferSize];
    LoadMessageText(message, -1, buffer);
    std::string text;
    for (char c : platform::Utf16ToUtf8(buffer)) {
        if (c == '|') {
            text += '\\';
        }
        text += c == '\r' || c == '\n' ? ' ' : c;
    }
    return text;
}

inline std::string Page() {
    CStringManager catalogue;
    std::string page =
        "# History event codes\n"
        "\n"
        "Made by `tools/history_events/gen_event_codes` from the program's event\n"
        "table; do not edit by hand. Field 6 of a history dump line holds the\n"
        "code in decimal. \"Contents\" is the English text of the row's Contents\n"
        "cell; a code whose texts are made from the record's values (a setting,\n"
        "a two-state text, a temperature and the like) shows \"(from the values)\".\n"
        "\"Details\" says what else the row shows: \"point\" the Name, Port,\n"
        "Address and ID of the point the record names (fields 7, 8 and 12 to\n"
        "19), \"port\" the Port of field 17, \"error code\" also the Code of\n"
        "field 20. A code with bit 30 set (0x40000000) is left out\n"
        "unless the settings file's include flag is 1.\n"
        "\n"
        "| decimal | hex | number | category | Contents | Details |\n"
        "|---|---|---|---|---|---|\n";
    for (const EventTableEntry_t& entry : kEventTable) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08x", entry.code);
        const bool formatter = entry.handler.kind == EventHandlerKind::kFormatter;
        page += "| " + std::to_string(entry.code) + " | " + hex + " | " +
                platform::Utf16ToUtf8(entry.number) + " | " + CategoryName(entry.category) + " | " +
                (formatter ? "(from the values)" : EnglishText(entry.handler.message)) + " | " +
                DetailsOf(entry.handler.kind) + " |\n";
    }
    return page;
}

}  // namespace event_codes_page
