// A user's seven display preferences.  The accounts own and store them; the
// catalogue, the formatters and the CSV writer read them.
#pragma once

#include <cstdint>

struct UserPrefs_t {
    int32_t language = 2;       // 0 Japanese .. 9 Portuguese; any other value: English table
    int32_t date_order = 0;     // 0 day-month-year, 1 month-day-year, 2 year-month-day
    int32_t hour12 = 0;         // 1: 12-hour clock
    int32_t temp_unit = 0;      // 0 Celsius, otherwise Fahrenheit
    int32_t decimal_comma = 0;  // 1: decimal comma
    int32_t csv_separator = 0;  // 1: ";", otherwise ","
    int32_t seventh = 1;        // carried with the others, read by nothing here

    // Value i (0..6) in the stored order; an index outside that range reads
    // the seventh value.
    int32_t& operator[](int i) { return *Field(this, i); }
    const int32_t& operator[](int i) const { return *Field(this, i); }

private:
    template <class Self>
    static auto Field(Self* self, int i) -> decltype(&self->language) {
        switch (i) {
            case 0:
                return &self->language;
            case 1:
                return &self->date_order;
            case 2:
                return &self->hour12;
            case 3:
                return &self->temp_unit;
            case 4:
                return &self->decimal_comma;
            case 5:
                return &self->csv_separator;
            default:
                return &self->seventh;
        }
    }
};

static_assert(sizeof(UserPrefs_t) == 7 * sizeof(int32_t));

// The default when no account is available: {2, 0, 0, 0, 0, 0, 1}.
inline constexpr UserPrefs_t kDefaultUserPrefs{};
