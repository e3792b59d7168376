// Generates the four code-page tables in resources/codepages/ from the host's
// iconv conversions.  Run by hand; its output is committed:
//
//   g++ -std=c++20 -O2 -Wall -Wextra tools/codepages/gen_codepages.cpp -o /tmp/gen_codepages
//   /tmp/gen_codepages resources/codepages
//
// Each table is the list of (code, character) pairs of one code page, sorted
// by code: first the 256 single-byte codes 0x00..0xFF (character 0 where the
// byte has none), then every two-byte code (lead byte * 256 + trail byte)
// that iconv decodes to exactly one 16-bit character.  Shift-JIS leaves out
// its user-defined area (lead bytes 0xF0..0xF9, which iconv maps to private
// use characters).  The program refuses to write a table whose pair count is
// not the one the system expects, so a host with other iconv tables cannot
// change the committed data unnoticed.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Pair {
    uint16_t code;
    uint16_t character;
};

struct TableDef {
    const char* iconv_name;  // the host's name of the code page
    const char* array_name;  // the C++ name of the table
    const char* count_name;  // the C++ name of its pair count
    const char* file_name;   // the generated source file
    const char* title;       // one line for the file's head comment
    size_t expected_pairs;
    bool (*keep_lead)(int lead);  // lead bytes whose two-byte codes are kept
};

bool NoLead(int) {
    return false;
}
// Shift-JIS lead bytes, without the user-defined area 0xF0..0xF9.
bool ShiftJisLead(int lead) {
    return (lead >= 0x81 && lead <= 0x9F) ||
           (lead >= 0xE0 && lead <= 0xFC && (lead < 0xF0 || lead > 0xF9));
}
bool DoubleByteLead(int lead) {
    return lead >= 0x81 && lead <= 0xFE;
}

const TableDef kDefs[] = {
    {"CP1252", "kWindows1252Pairs", "kWindows1252PairCount", "windows1252_table.cpp",
     "Windows-1252 (Windows code page 1252)", 256, NoLead},
    {"CP932", "kShiftJisPairs", "kShiftJisPairCount", "shift_jis_table.cpp",
     "Shift-JIS (Windows code page 932 without its user-defined area)", 7980, ShiftJisLead},
    {"CP936", "kGbPairs", "kGbPairCount", "gb_table.cpp",
     "GB (GBK, Windows code page 936, without the user-defined areas)", 22047, DoubleByteLead},
    {"CP949", "kKscPairs", "kKscPairCount", "ksc_table.cpp",
     "KSC (Unified Hangul Code, Windows code page 949)", 17304, DoubleByteLead},
};

// Decodes one complete code; returns the number of 16-bit characters it gave
// (-1 when iconv rejects or does not finish the bytes).
int Decode(iconv_t cd, const unsigned char* bytes, size_t n, uint16_t* out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2];
    std::memcpy(in, bytes, n);
    char buf[16];
    char* ip = in;
    size_t il = n;
    char* op = buf;
    size_t ol = sizeof buf;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) {
        return -1;
    }
    const size_t produced = static_cast<size_t>(op - buf);
    std::memcpy(out, buf, produced);
    return static_cast<int>(produced / 2);
}

bool BuildTable(const TableDef& def, std::vector<Pair>& pairs) {
    iconv_t cd = iconv_open("UTF-16LE", def.iconv_name);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "%s: iconv_open failed: %s\n", def.iconv_name, std::strerror(errno));
        return false;
    }
    uint16_t out[8];
    bool single_valid[256] = {};
    for (int b = 0; b < 256; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        const int n = Decode(cd, &byte, 1, out);
        single_valid[b] = n == 1;
        pairs.push_back({static_cast<uint16_t>(b), n == 1 ? out[0] : uint16_t{0}});
    }
    for (int lead = 0x80; lead < 256; ++lead) {
        if (single_valid[lead] || !def.keep_lead(lead)) {
            continue;
        }
        for (int trail = 0; trail < 256; ++trail) {
            const unsigned char bytes[2] = {static_cast<unsigned char>(lead),
                                            static_cast<unsigned char>(trail)};
            if (Decode(cd, bytes, 2, out) == 1 && out[0] != 0) {
                pairs.push_back({static_cast<uint16_t>(lead * 256 + trail), out[0]});
            }
        }
    }
    iconv_close(cd);
    if (pairs.size() != def.expected_pairs) {
        std::fprintf(stderr, "%s: %zu pairs, expected %zu\n", def.iconv_name, pairs.size(),
                     def.expected_pairs);
        return false;
    }
    return true;
}

bool WriteTable(const TableDef& def, const std::vector<Pair>& pairs, const std::string& dir) {
    const std::string path = dir + "/" + def.file_name;
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::fprintf(f,
                 "// %s.\n"
                 "// %zu (code, character) pairs sorted by code.\n"
                 "// Generated by tools/codepages/gen_codepages.cpp from the host's iconv\n"
                 "// tables; do not edit by hand.\n"
                 "// clang-format off\n"
                 "#include \"resources/codepages/codepage_tables.h\"\n\n"
                 "const CodePagePair %s[%s] = {\n",
                 def.title, pairs.size(), def.array_name, def.count_name);
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::fprintf(f, "%s{0x%04X,0x%04X},%s", i % 8 == 0 ? "    " : "", pairs[i].code,
                     pairs[i].character, i % 8 == 7 || i + 1 == pairs.size() ? "\n" : "");
    }
    std::fprintf(f, "};\n");
    const bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    for (const TableDef& def : kDefs) {
        std::vector<Pair> pairs;
        if (!BuildTable(def, pairs) || !WriteTable(def, pairs, argv[1])) {
            return 1;
        }
        std::printf("%s: %zu pairs -> %s\n", def.iconv_name, pairs.size(), def.file_name);
    }
    return 0;
}
