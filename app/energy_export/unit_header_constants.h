// Default values of the controller's common unit header that no operation of
// this system reads: an empty name text, two float limits, the keywords of
// the area CSV file and a few controller folder texts.  They are kept so that
// the set is complete; the one record of the header that is read, the
// default operation rule, lives with the energy management
// (managers/watly/watly_const.h).
#pragma once

#include "foundation/strings/basic_str.h"

// 16 UTF-16 units (32 bytes), zero-filled, length 0.
const CBasicStr<char16_t>& GetEmptyNameText();

inline constexpr float kUnitHeaderUpperValue = 120.0f;
inline constexpr float kUnitHeaderLowerValue = -50.0f;

// A keyword of the area CSV file, as 8-bit text and in its Windows-1252
// display form.
struct AreaCsvKeyword {
    CBasicStr<char> text;
    CBasicStr<char16_t> wide;
};

struct AreaCsvKeywords {
    AreaCsvKeyword first_line;   // "Area CSV-file Lumeira Ver.1"
    AreaCsvKeyword area_start;   // "@S:AREA-INFO"
    AreaCsvKeyword area_end;     // "@E:AREA-INFO"
    AreaCsvKeyword point_start;  // "@S:PNT-INFO"
    AreaCsvKeyword point_end;    // "@E:PNT-INFO"
    AreaCsvKeyword area_row;     // "A"
    AreaCsvKeyword point_row;    // "P"
    AreaCsvKeyword sub_row;      // "S"
};
const AreaCsvKeywords& GetAreaCsvKeywords();

// Controller folder texts.
inline constexpr char kSflfsFolderText[] = "/sflfs";
inline constexpr char kSdlfsFolderText[] = "/sdlfs";
inline constexpr char kUsbFolderText[] = "/usb";
inline constexpr char kBackupFolderPrefix[] = "/Backup_";

// 32 bytes, zero-filled, length 0.
const CBasicStr<char>& GetEmptyText();
