// The keyword vocabulary of the controller's management-point CSV file: its
// title, the marker of the list of identifiers in use, the header and data
// section keywords of each point kind and the column keywords.  Nothing in
// this system reads or writes that file; the vocabulary is kept as the
// controller's.
//
// Every keyword is constant data (UTF-16 literals, the Windows-1252 form of
// their ASCII texts), so no keyword depends on the order in which the
// program's static objects are made.
#pragma once

#include <cstdint>
#include <string_view>

namespace mgmt_pt_csv {

inline constexpr std::u16string_view kValueOne = u"1";
inline constexpr std::u16string_view kValueZero = u"0";
inline constexpr std::u16string_view kFileTitle = u"Mng. point CSV-file Kro Ver.1";
inline constexpr std::u16string_view kAvailablePointId = u"AVAILABLE POINTID";

inline constexpr int32_t kSectionKinds = 21;
inline constexpr int32_t kColumnCount = 73;

// The header form ("-H") of each kind's section, in kind order.
extern const std::u16string_view kHeaderSections[kSectionKinds];
// The data form ("-D") of each kind's section, in the same order.
extern const std::u16string_view kDataSections[kSectionKinds];
// The column keywords; UNITSTR stands twice.
extern const std::u16string_view kColumns[kColumnCount];

// All keywords in the order the controller makes them: the two values, the
// title, the marker, the header sections, the data sections, the columns.
inline constexpr int32_t kKeywordCount = 4 + 2 * kSectionKinds + kColumnCount;
// The keyword at that place in that order; empty outside 0..118.
std::u16string_view Keyword(int32_t index);

}  // namespace mgmt_pt_csv
