// A count with its noun in the notes a run says: "1 line", "2 lines".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "<count> <one>" for a count of 1, "<count> <many>" otherwise.
std::string CountText(int64_t count, std::string_view one, std::string_view many);

// A number with its thousands grouped by commas: "1,000,000".
std::string GroupedNumber(int64_t number);
