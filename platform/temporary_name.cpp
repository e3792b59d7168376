#include "platform/temporary_name.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "platform/this_thread.h"

namespace platform {

namespace {

// Room for the hidden-name dot and the suffix within a 255-byte file name.
constexpr size_t kBaseKept = 180;
constexpr std::string_view kEnding = ".tmp";
constexpr size_t kRandomDigits = 8;
// A process id, a counter: at most this many decimal digits.
constexpr size_t kMaxNumberDigits = 20;

std::atomic<unsigned> g_counter{0};

// One step of a 64-bit mixing sequence (splitmix64): consecutive states give
// unrelated outputs.
uint64_t NextMixed(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The random part's starting state for a thread: the process, the wall and
// the monotonic clock and where the thread's own state lies (placed at
// random at each start), mixed.  Far cheaper to set up than a seed from the
// system's entropy source, and a clash only costs one more try.
uint64_t ThreadSeed(const void* where) {
    uint64_t state = static_cast<uint64_t>(CurrentProcessId());
    uint64_t seed = NextMixed(state);
    state ^= static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    seed ^= NextMixed(state);
    state ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= NextMixed(state);
    state ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(where));
    return seed ^ NextMixed(state);
}

bool IsDecimal(char c) {
    return c >= '0' && c <= '9';
}

bool IsLowerHex(char c) {
    return IsDecimal(c) || (c >= 'a' && c <= 'f');
}

// Takes the last ".<field>" off the text, the field being 1 to max_digits
// characters that all pass the test; false when there is none.
template <typename Test>
bool TakeLastField(std::string_view* text, size_t max_digits, Test test, std::string_view* field) {
    const size_t dot = text->rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    *field = text->substr(dot + 1);
    if (field->empty() || field->size() > max_digits) {
        return false;
    }
    for (char c : *field) {
        if (!test(c)) {
            return false;
        }
    }
    *text = text->substr(0, dot);
    return true;
}

}  // namespace

// A name that no other writer is likely to pick: the process, a counter and
// a random part.  The exclusive create settles any clash that remains.
std::string TemporaryNameFor(std::string_view target_name) {
    static thread_local uint64_t random_state = ThreadSeed(&random_state);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%lu.%u.%08x.tmp",
                  static_cast<unsigned long>(CurrentProcessId()), g_counter.fetch_add(1),
                  static_cast<unsigned>(NextMixed(random_state) >> 32));
    std::string name = ".";
    name += KeptTargetName(target_name);
    name += suffix;
    return name;
}

std::string_view KeptTargetName(std::string_view target_name) {
    return target_name.substr(0, kBaseKept);
}

bool IsTemporaryName(std::string_view name, uint64_t* process, std::string_view* target) {
    if (name.size() < kEnding.size() || name.substr(name.size() - kEnding.size()) != kEnding ||
        name.front() != '.') {
        return false;
    }
    std::string_view rest = name.substr(1, name.size() - 1 - kEnding.size());
    std::string_view random, counter, pid;
    if (!TakeLastField(&rest, kRandomDigits, IsLowerHex, &random) ||
        random.size() != kRandomDigits ||
        !TakeLastField(&rest, kMaxNumberDigits, IsDecimal, &counter) ||
        !TakeLastField(&rest, kMaxNumberDigits, IsDecimal, &pid) || rest.empty() ||
        rest.size() > kBaseKept) {
        return false;
    }
    uint64_t value = 0;
    for (char c : pid) {
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
    }
    *process = value;
    if (target != nullptr) {
        *target = rest;
    }
    return true;
}

}  // namespace platform
