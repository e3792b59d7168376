// What a writer makes once per row time (its breakdown, its date and time
// bytes), kept in the order first made: every point's rows have the same
// times in the same order, so the value after the one found last is tried
// first, then a look-up of the time.  Past Policy::kMost values the memo
// starts afresh.  The policy names the value and its time:
//   using Value = ...;
//   static constexpr size_t kMost = ...;
//   static int32_t SecondsOf(const Value& value);
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class Policy>
class CInOrderMemo {
public:
    using Value = typename Policy::Value;

    // The value kept for the seconds, else make() (which keeps it: Keep).
    template <class Make>
    const Value& Get(int32_t seconds, Make&& make) {
        if (next_ < values_.size() && Policy::SecondsOf(values_[next_]) == seconds) {
            return values_[next_++];
        }
        if (const Value* const found = LookUp(seconds)) {
            return *found;
        }
        return make();
    }
    // True when the next value kept starts the memo afresh (what is made
    // alongside the values may be given up then too).
    bool Full() const { return values_.size() >= Policy::kMost; }
    bool Empty() const { return values_.empty(); }
    // Keeps the value of seconds not kept (afresh when Full), and tries the
    // one after it first.
    const Value& Keep(const Value& value) {
        if (Full()) {
            values_.clear();
            index_.clear();
        }
        values_.push_back(value);
        index_.emplace(Policy::SecondsOf(value), values_.size() - 1);
        next_ = values_.size();
        return values_.back();
    }

private:
    // The value kept for a time other than the one tried first, or null.
    [[gnu::noinline]] const Value* LookUp(int32_t seconds) {
        const auto found = index_.find(seconds);
        if (found == index_.end()) {
            return nullptr;
        }
        next_ = found->second + 1;
        return &values_[found->second];
    }

    std::vector<Value> values_;  // in the order first made
    std::unordered_map<int32_t, size_t> index_;
    size_t next_ = 0;
};
