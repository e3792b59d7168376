#include "app/csv_row.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "foundation/files/codepage.h"

namespace {

// Rows of ordinary size are joined and converted on the stack; longer ones
// take one heap block each.
constexpr size_t kStackChars = 1024;

template <class T, size_t N>
class Scratch {
public:
    explicit Scratch(size_t n)
        : data_(n <= N ? local_ : (heap_ = std::make_unique<T[]>(n)).get()) {}
    T* get() { return data_; }

private:
    T local_[N];
    std::unique_ptr<T[]> heap_;
    T* data_;
};

}  // namespace

CodePage CsvCodePage(int32_t language) {
    switch (language) {
        case 0:
            return CodePage::kShiftJis;
        case 1:
            return CodePage::kGb;
        case 7:
            return CodePage::kKsc;
        default:
            return CodePage::kWindows1252;
    }
}

char16_t CsvSeparator(int32_t separator_pref) {
    return separator_pref == 1 ? u';' : u',';
}

namespace {

// Joins and converts the row, then hands the bytes to the sink in one call;
// the sink's answer, false too when the line is beyond a write's count.
template <class Sink>
bool EmitCsvRow(const CsvRow& row, const UserPrefs_t& prefs, Sink sink) {
    const int32_t cells = row.GetSize();
    size_t chars = 2;  // CR LF
    for (int32_t i = 0; i < cells; ++i) {
        chars += static_cast<size_t>(row[i].GetLength()) + (i > 0 ? 1 : 0);
    }

    Scratch<char16_t, kStackChars> line(chars);
    char16_t* out = line.get();
    const char16_t separator = CsvSeparator(prefs.csv_separator);
    for (int32_t i = 0; i < cells; ++i) {
        if (i > 0) {
            *out++ = separator;
        }
        const CBasicStr<char16_t>& cell = row[i];
        const int32_t n = cell.GetLength();
        if (n > 0) {
            const char16_t* text = cell.GetString();
            out = std::copy(text, text + n, out);
        }
    }
    *out++ = u'\r';
    *out++ = u'\n';

    Scratch<char, kStackChars * kMaxBytesPerCharacter> bytes(chars * kMaxBytesPerCharacter);
    const size_t count =
        WideToCodePage(CsvCodePage(prefs.language), line.get(), chars, bytes.get());
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    return sink(bytes.get(), static_cast<int32_t>(count));
}

}  // namespace

bool WriteCsvRow(CUtlLFSStream& stream, const CsvRow& row, const UserPrefs_t& prefs) {
    return EmitCsvRow(row, prefs, [&stream](const char* bytes, int32_t n) {
        return stream.Write(bytes, n) == n;
    });
}

bool AppendCsvRow(const CsvRow& row, const UserPrefs_t& prefs, std::string* text) {
    return EmitCsvRow(row, prefs, [text](const char* bytes, int32_t n) {
        text->append(bytes, static_cast<size_t>(n));
        return true;
    });
}

CsvByteRow::CsvByteRow(const UserPrefs_t& prefs)
    : index_(&CodePageIndexOf(CsvCodePage(prefs.language))),
      separator_(static_cast<char>(CsvSeparator(prefs.csv_separator))) {}

std::string CsvByteRow::BytesOf(std::u16string_view text) const {
    std::string bytes;
    if (!text.empty()) {
        bytes.resize(text.size() * kMaxBytesPerCharacter);
        bytes.resize(WideToCodePage(*index_, text.data(), text.size(), bytes.data()));
    }
    return bytes;
}

void CsvByteRow::AddWithText(const char* bytes, size_t n, std::u16string_view text) {
    char* cell = CellRoom(n + text.size() * kMaxBytesPerCharacter);
    if (n > 0) {
        std::memcpy(cell, bytes, n);
    }
    Commit(n + WideToCodePage(*index_, text.data(), text.size(), cell + n));
}

void CsvByteRow::Grow(size_t n) {
    // The text grows by steps of a few rows, each zeroed once by a few
    // vector stores and written over at once; its capacity doubles beneath,
    // so that an open text is seldom moved.
    constexpr size_t kGrowStep = 1984;
    char* const data = text_->data();
    const auto row = static_cast<size_t>(row_ - data);
    const auto used = static_cast<size_t>(at_ - data);
    text_->resize(used + std::max(n, kGrowStep));
    row_ = text_->data() + row;
    at_ = text_->data() + used;
    end_ = text_->data() + text_->size();
}
