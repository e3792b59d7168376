// Display text to the three double-byte code pages: the system's converters
// (WideToSJIS, WideToGB, WideToKSC, each making its result string) side by
// side with glibc's iconv on the same text, iconv writing into one output
// buffer reused across iterations (the cheapest way to call it).  The Raw
// rows run the raw converter into such a reused buffer too.
//
// The text is mixed display text of CSV rows: ASCII digits, letters and
// separators, kana, ideographs and full-width symbols, all of them present
// in each of the three code pages so that both sides write every character.
// Its size in MB of UTF-16 is TABULON_BENCH_MB (default 8); the figure to
// compare is the run with TABULON_BENCH_MB=100.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/codepage.h"

namespace {

size_t TextBytes() {
    const char* mb = std::getenv("TABULON_BENCH_MB");
    const long value = mb != nullptr ? std::strtol(mb, nullptr, 10) : 0;
    return static_cast<size_t>(value > 0 && value <= 1000 ? value : 8) << 20;
}

bool InAllDoubleByteCodePages(char16_t c) {
    for (CodePage page : {CodePage::kShiftJis, CodePage::kGb, CodePage::kKsc}) {
        if (CodePageIndexOf(page).CodeOf(c) == 0) {
            return false;
        }
    }
    return true;
}

const CBasicStr<char16_t>& MixedText() {
    static const CBasicStr<char16_t> text = [] {
        std::vector<char16_t> ascii, kana, ideographs, symbols;
        for (uint32_t c = 1; c < 0x10000; ++c) {
            const char16_t ch = static_cast<char16_t>(c);
            if (!InAllDoubleByteCodePages(ch)) {
                continue;
            }
            if (c >= 0x20 && c < 0x7F) {
                ascii.push_back(ch);
            } else if (c >= 0x3041 && c <= 0x30FF) {
                kana.push_back(ch);
            } else if (c >= 0x4E00 && c <= 0x9FFF) {
                ideographs.push_back(ch);
            } else if (c >= 0x80) {
                symbols.push_back(ch);
            }
        }
        std::mt19937 rng(1108);
        const auto pick = [&rng](const std::vector<char16_t>& from) {
            return from[rng() % from.size()];
        };
        const size_t n = TextBytes() / 2;
        std::u16string mixed;
        mixed.reserve(n);
        while (mixed.size() < n) {
            // One cell: a few characters of one kind, then a separator.
            const uint32_t kind = rng() % 100;
            const size_t len = 1 + rng() % 12;
            for (size_t i = 0; i < len; ++i) {
                mixed += kind < 40   ? pick(ascii)
                         : kind < 60 ? pick(kana)
                         : kind < 90 ? pick(ideographs)
                                     : pick(symbols);
            }
            mixed += rng() % 8 == 0 ? u'\n' : u',';
        }
        mixed.resize(n);
        return CBasicStr<char16_t>(mixed.data(), static_cast<int32_t>(mixed.size()));
    }();
    return text;
}

using Converter = CBasicStr<char> (*)(const CBasicStr<char16_t>&);

void Ours(benchmark::State& state, Converter convert) {
    const CBasicStr<char16_t>& text = MixedText();
    int64_t out_bytes = 0;
    for (auto _ : state) {
        const CBasicStr<char> out = convert(text);
        out_bytes = out.GetLength();
        benchmark::DoNotOptimize(out.GetString());
    }
    state.SetBytesProcessed(state.iterations() * int64_t{text.GetLength()} * 2);
    state.counters["out_bytes"] = static_cast<double>(out_bytes);
}

void Iconv(benchmark::State& state, const char* code_page) {
    const CBasicStr<char16_t>& text = MixedText();
    iconv_t cd = iconv_open(code_page, "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv_open failed");
        return;
    }
    const size_t in_bytes = static_cast<size_t>(text.GetLength()) * 2;
    std::vector<char> out(in_bytes + 16);
    int64_t out_bytes = 0;
    for (auto _ : state) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(reinterpret_cast<const char*>(text.GetString()));
        size_t in_left = in_bytes;
        char* op = out.data();
        size_t out_left = out.size();
        while (in_left > 0) {
            if (iconv(cd, &in, &in_left, &op, &out_left) != static_cast<size_t>(-1)) {
                break;
            }
            if (errno != EILSEQ || out_left == 0) {
                state.SkipWithError("iconv failed");
                break;
            }
            *op++ = '?';  // as the system writes a character the code page lacks
            --out_left;
            in += 2;
            in_left -= 2;
        }
        out_bytes = op - out.data();
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(in_bytes));
    state.counters["out_bytes"] = static_cast<double>(out_bytes);
}

// The raw converter into one reused buffer: the same footing as iconv.
void Raw(benchmark::State& state, CodePage page) {
    const CBasicStr<char16_t>& text = MixedText();
    const size_t n = static_cast<size_t>(text.GetLength());
    std::vector<char> out(kMaxBytesPerCharacter * n);
    int64_t out_bytes = 0;
    for (auto _ : state) {
        out_bytes = static_cast<int64_t>(WideToCodePage(page, text.GetString(), n, out.data()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n) * 2);
    state.counters["out_bytes"] = static_cast<double>(out_bytes);
}

BENCHMARK_CAPTURE(Ours, WideToSJIS, &WideToSJIS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, ShiftJis, CodePage::kShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Iconv, CP932, "CP932")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, WideToGB, &WideToGB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, Gb, CodePage::kGb)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Iconv, CP936, "CP936")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, WideToKSC, &WideToKSC)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, Ksc, CodePage::kKsc)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Iconv, CP949, "CP949")->Unit(benchmark::kMillisecond);

}  // namespace
