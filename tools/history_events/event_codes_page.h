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
#include "history/event_formatters.h"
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

// The name of a formatter family, as the page's list of them gives it.
inline std::string FamilyName(FormatterFamily family) {
    switch (family) {
        case FormatterFamily::kSettingValue:
            return "setting value";
        case FormatterFamily::kSettingChoice:
            return "setting choice";
        case FormatterFamily::kPortUnitComm:
            return "port, unit or communication";
        case FormatterFamily::kPointChange:
            return "point change";
        case FormatterFamily::kTwoState:
            return "two states";
        case FormatterFamily::kChoiceList:
            return "choice list";
        case FormatterFamily::kTemperature:
            return "temperature";
        case FormatterFamily::kPowerMetering:
            return "power and metering";
        case FormatterFamily::kHotWater:
            return "hot water";
        case FormatterFamily::kManagement:
            return "management";
        case FormatterFamily::kCount:
            break;
    }
    return "";
}

// The Contents cell of a code whose texts a formatter makes.
inline std::string FromTheValues(int16_t slot) {
    if (slot < 0 || slot >= kEventFormatterCount) {
        return "(from the values)";
    }
    return "(from the values: " + FamilyName(kEventFormatters[slot].family) + ")";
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
        "cell. \"Details\" says what else the row shows: \"point\" the Name, Port,\n"
        "Address and ID of the point the record names (fields 7, 8 and 12 to\n"
        "19), \"port\" the Port of field 17, \"error code\" also the Code of\n"
        "field 20 (how fields 12 to 20 are shown is in\n"
        "[history_dump.md](history_dump.md)). A code marked in the \"bit 30\"\n"
        "column (0x40000000 set) is left out unless the settings file's include\n"
        "flag (line 12) is 1: with the flag 0 such rows never appear.\n"
        "\n"
        "A code whose texts are made from the record's values shows \"(from the\n"
        "values: ...)\" with the kind of its text; the text of each such code, by\n"
        "its values, is in [history_event_texts.md](history_event_texts.md). The\n"
        "values are the first and second event value (fields 10 and 11), the\n"
        "display type (field 12) and the text value (field 13):\n"
        "\n"
        "| kind | the Contents text |\n"
        "|---|---|\n"
        "| setting value | the setting's text, then the text value, or the first value as a number "
        "with its unit or as on/off |\n"
        "| setting choice | the setting's text and the entry of its list (language, date order, "
        "clock, temperature unit, separators, icon colour, screen saver, buzzer, contact line, the "
        "reason of a failed internet connection) that the values choose, or the date and time or "
        "daylight-saving rules they carry; a value outside the list of the language, date order, "
        "clock, temperature unit, separator or icon colour setting makes the whole export fail "
        "(\"File Output Error\") |\n"
        "| port, unit or communication | the error or restoration of a network port (with its "
        "malfunction code), of an air-conditioning unit (with the unit number of the first value) "
        "or of the communication with a point |\n"
        "| point change | the operation or setting changed on one point (start and stop, mode, set "
        "point, fan speed, airflow direction, remote-controller permissions, hot-water settings), "
        "the values giving the new state |\n"
        "| two states | one of two texts (on/off, start/stop, enabled/disabled, or two choices), "
        "chosen by the first value |\n"
        "| choice list | a head text and, mostly in brackets, the entry of the setting's list "
        "(ventilation mode, fan amount, humidity or eco level, time zone, leakage-check program, "
        "the reason of a failure) that a value chooses; a value outside the list of the time zone "
        "or of a leakage-check failure makes the whole export fail |\n"
        "| temperature | a changed set point, set-point limit, differential, analog limit or "
        "hot-water temperature from the values, in the user's temperature unit |\n"
        "| power and metering | the demand-control and billing texts (power limit levels, peak cut "
        "with its powers, a power target, invalid or cleared metering data, a pulse value) with "
        "the values' numbers |\n"
        "| hot water | the hot-water equipment's error, restoration, communication, forced start "
        "or stop, operation mode and control selection |\n"
        "| management | management points added or deleted, automatic registration, deleted "
        "history, the BACnet set-up, installation switches and the like, with the values' numbers "
        "and dates |\n"
        "\n"
        "The history example of [history_dump.md](history_dump.md) shows some\n"
        "of them with the values that make them.\n"
        "\n"
        "| decimal | hex | number | category | bit 30 | Contents | Details |\n"
        "|---|---|---|---|---|---|---|\n";
    for (const EventTableEntry_t& entry : kEventTable) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08x", entry.code);
        const bool formatter = entry.handler.kind == EventHandlerKind::kFormatter;
        const bool optional = (entry.code & kHistoryOptionalClass) != 0;
        page +=
            "| " + std::to_string(entry.code) + " | " + hex + " | " +
            platform::Utf16ToUtf8(entry.number) + " | " + CategoryName(entry.category) + " | " +
            (optional ? "left out" : "") + " | " +
            (formatter ? FromTheValues(entry.handler.slot) : EnglishText(entry.handler.message)) +
            " | " + DetailsOf(entry.handler.kind) + " |\n";
    }
    return page;
}

}  // namespace event_codes_page
