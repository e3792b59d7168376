// The tool's fixed texts, each defined once and read under its role.
#pragma once

// Caption of the progress display.
inline constexpr char16_t kProductTitle[] = u"Tabulon";
// The input folder, relative to the working directory.
inline constexpr char16_t kInputFolder[] = u"DBdata";
// Put after the input folder; read as a folder separator on the host.
inline constexpr char16_t kPathSeparator[] = u"\\";
// The settings file, relative to the working directory (a constant of its
// own, not built from the input folder).
inline constexpr char16_t kConvConfPath[] = u"DBdata\\conv.conf";
// Between the integers of a daylight-saving rule line of the settings file.
inline constexpr char16_t kDstRuleSeparator = u' ';
// Between the fields of a history dump line.
inline constexpr char16_t kHistoryFieldSeparator = u'\t';
// The line break inside the result message.
inline constexpr char16_t kMessageLineBreak[] = u"\r\n";
