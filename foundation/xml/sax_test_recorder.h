// A handler for the reader's tests that writes every event as one short
// line: "SD", "SE name", "SE name {k=v,...}", "CH[text]", "CM[text]",
// "EE name", "ED" and "ER message".
#pragma once

#include <string>
#include <vector>

#include "foundation/xml/sax_attributes.h"
#include "foundation/xml/sax_handler.h"

// Turns the handler callbacks into text lines that a test can compare: each override appends one
// line to events, in call order, and Joined glues the lines with '|' into a single string.
// Characters and Comment go through Range, which records a marker for a range that runs past the
// end of the text. Nothing here clears events, so a recorder used for a second parse keeps the
// earlier lines.
class RecordingHandler : public CSaxHandler {
public:
    void StartDocument() override { events.push_back("SD"); }
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override {
        events.push_back("CH[" + Range(text, start, length) + "]");
    }
    void Comment(const CBasicStr<char>& text, int32_t start, int32_t length) override {
        events.push_back("CM[" + Range(text, start, length) + "]");
    }
    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override {
        std::string line = "SE " + std::string(name.GetString(), name.GetLength());
        // A null list gives no braces, while a list of size 0 gives "{}", so a test can tell the
        // two apart.
        if (attributes != nullptr) {
            line += " {";
            for (int32_t i = 0; i < attributes->GetSize(); ++i) {
                const CSaxAttributes::CSaxValue& v = attributes->GetAt(i);
                line += (i > 0 ? "," : "") + std::string(v.m_Name.GetString()) + "=" +
                        std::string(v.m_Value.GetString());
            }
            line += "}";
        }
        events.push_back(line);
    }
    void EndDocument() override { events.push_back("ED"); }
    void EndElement(const CBasicStr<char>& name) override {
        events.push_back("EE " + std::string(name.GetString(), name.GetLength()));
    }
    void Error(const char* message) override { events.push_back(std::string("ER ") + message); }

    std::string Joined() const {
        std::string all;
        for (const std::string& e : events) {
            all += (all.empty() ? "" : "|") + e;
        }
        return all;
    }

    std::vector<std::string> events;

private:
    static std::string Range(const CBasicStr<char>& text, int32_t start, int32_t length) {
        // The end may equal the text length: with 5 bytes, start 3 and length 2 is read, but
        // length 3 gives the marker.
        if (start < 0 || length < 0 || start + length > text.GetLength()) {
            return "<out of range>";
        }
        return std::string(text.GetString() + start, static_cast<size_t>(length));
    }
};
