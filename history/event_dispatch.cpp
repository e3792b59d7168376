/*
 * Turns a history record into the five texts of its row. The event table maps the event code to a
 * handler, which either names a slot of kEventFormatters, whose function writes the texts, or a
 * message for the Contents text with a filler for the other cells. FormatHistoryEvent runs the
 * variant that hands the message number back, then sets that message itself, so the two share one
 * dispatch.
 */
#include "history/event_dispatch.h"

#include "history/event_details.h"
#include "history/event_formatters.h"
#include "history/event_table.h"
#include "history/message_text.h"

namespace {

bool RunFormatter(int32_t slot, HistoryTexts_t& texts, const CKroHistoryInfo& record,
                  const UserPrefs_t& prefs) {
    // The slot is an index from the event table, so it is checked before it reaches the array.
    if (slot < 0 || slot >= kEventFormatterCount) {
        return false;
    }
    const EventFormatter format = kEventFormatters[slot].format;
    if (format == nullptr) {
        return false;
    }
    if (format(texts, record, prefs)) {
        return true;
    }
    // The formatter may have written some cells before it refused; a failed event must leave none.
    texts.Empty();
    return false;
}

}  // namespace

bool FormatHistoryEventBesideMessage(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                                     const UserPrefs_t& prefs, int32_t* message,
                                     const MailFailureTexts_t* mail) {
    texts.Empty();
    *message = -1;
    const EventTableEntry_t* entry = FindEventEntry(record.eventCode);
    if (entry == nullptr) {
        return false;
    }
    const EventHandler_t& handler = entry->handler;
    if (handler.kind == EventHandlerKind::kFormatter) {
        return RunFormatter(handler.slot, texts, record, prefs);
    }
    if (handler.kind == EventHandlerKind::kMessageMail) {
        // The record's address and number follow this message, so the text differs by record and
        // *message stays -1.
        SetMessageText(texts.contentsText, prefs, handler.message);
        if (mail != nullptr) {
            AppendMailFailureDetails(record, *mail, texts);
        } else {
            AppendMailFailureDetails(record, prefs, texts);
        }
        return true;
    }
    *message = handler.message;
    switch (handler.kind) {
        case EventHandlerKind::kMessagePort:
            record.GetPortText(texts.portText);
            return true;
        case EventHandlerKind::kMessagePoint:
            return FillPointDetails(record, texts);
        case EventHandlerKind::kMessagePointRawAddress:
            return FillPointDetailsRawAddress(record, texts);
        case EventHandlerKind::kMessagePointCode:
            return FillPointDetailsWithCode(record, texts);
        default:
            return true;
    }
}

bool FormatHistoryEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                        const UserPrefs_t& prefs) {
    int32_t message = -1;
    if (!FormatHistoryEventBesideMessage(texts, record, prefs, &message)) {
        return false;
    }
    if (message >= 0) {
        SetMessageText(texts.contentsText, prefs, message);
    }
    return true;
}
