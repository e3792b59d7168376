// What every energy-data export of the end-to-end sites writes before its
// blocks: the file name of the sites' period and the four header rows.
#pragma once

inline constexpr char kEnergyFileName[] = "MngPointData_22072023-18092023.csv";
inline constexpr char kEnergyHeader[] =
    "\r\n"
    "Controller Name,Site\r\n"
    "Export Date,14/11/2023 22:13\r\n"
    "Lumeira Version,Ver3.12.00\r\n"
    "Output period,22/07/2023 - 18/09/2023\r\n";
