// The storage core that every growable array of the system shares: the
// layout (items, count, capacity, grow step), the growth rule and the misuse
// reports.  Each array class supplies a small traits table:
//   kName     the class name its reports carry ("CLongArray");
//   kNewSlot  (optional) the value of every slot of a new storage block;
//             without it a new slot is value-initialised (objects
//             default-constructed, pointers null, plain numbers zero);
//   kNeutral  (value arrays) what GetAt returns for a bad index.
// No array locks; its owner guards it.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <utility>

#include "foundation/base/raw_memory.h"
#include "foundation/base/root_object.h"
#include "foundation/containers/array_report.h"

namespace containers {

inline constexpr int32_t kDefaultGrowStep = 32;

template <class Traits, class T>
concept HasNewSlot = requires {
    { Traits::kNewSlot } -> std::convertible_to<T>;
};

template <class T, class Traits>
class CUtlArrayCore : public CFrmRootObject {
public:
    // No storage, count 0, capacity 0, grow step 32.
    CUtlArrayCore() = default;

    // v slots in use; a negative v is reported and taken as 0.
    explicit CUtlArrayCore(int32_t v) {
        if (v < 0) {
            ReportCtorError(kSizeErr, Traits::kName, "v", v, false);
            v = 0;
        }
        if (v > 0 && !Grow(v)) {
            CtorFatal("v", v);
        }
        count_ = v;
    }

    // Room for v slots (none for v <= 0), none in use, grow step s.
    CUtlArrayCore(int32_t v, int32_t s) : step_(s) {
        if (v > 0 && !Grow(v)) {
            CtorFatal("v,s", v);
        }
    }

    // Capacity v, count s, grow step a; a capacity below the count is
    // reported and raised to the count, a negative count reported and taken
    // as 0.
    CUtlArrayCore(int32_t v, int32_t s, int32_t a) : step_(a) {
        if (s < 0) {
            ReportCtorError(kSizeErr, Traits::kName, "v,s,a", s, false);
            s = 0;
        }
        if (v < s) {
            ReportCtorError(kAllocSizeErr2, Traits::kName, "v,s,a", v, false);
            v = s;
        }
        if (v > 0 && !Grow(v)) {
            CtorFatal("v,s", v);
        }
        count_ = s;
    }

    CUtlArrayCore(const CUtlArrayCore& other) : CFrmRootObject() { *this = other; }

    // Empties this array and frees its storage, appends every element of the
    // other and takes its grow step.
    CUtlArrayCore& operator=(const CUtlArrayCore& other) {
        if (this != &other) {
            Release();
            AddArray(other);
            step_ = other.step_;
        }
        return *this;
    }

    ~CUtlArrayCore() override {
        delete[] items_;
        items_ = nullptr;
        count_ = 0;
        capacity_ = 0;
        step_ = 0;
    }

    int32_t GetSize() const { return count_; }
    int32_t GetCapacity() const { return capacity_; }
    int32_t GetGrowStep() const { return step_; }

    bool IsValidIndex(int32_t i) const { return i >= 0 && i < count_; }

    T& operator[](int32_t i) {
        if (!IsValidIndex(i)) {
            Fatal(kIndexErr, "operator[]", i);
        }
        return items_[i];
    }
    const T& operator[](int32_t i) const {
        if (!IsValidIndex(i)) {
            Fatal(kIndexErr, "operator[]", i);
        }
        return items_[i];
    }

    // Stores the value at i and returns 1; a bad index is reported and gives 0.
    int SetAt(int32_t i, const T& value) {
        if (!IsValidIndex(i)) {
            Warn(kIndexErr, "SetAt", i);
            return 0;
        }
        items_[i] = value;
        return 1;
    }

    // Appends the value and returns its index; a full array grows by at
    // least the grow step (see GrowForOneMore).
    int32_t Add(const T& value) {
        if (count_ >= capacity_) {
            if (Holds(value)) {
                const T copy(value);  // growth would free what value refers to
                return Add(copy);
            }
            GrowForOneMore("Add");
        }
        items_[count_] = value;
        return count_++;
    }

    // Appends every element of the other array, growing to exactly the sum
    // of both counts; returns the index of the last element.
    int32_t AddArray(const CUtlArrayCore& other) {
        const int32_t added = other.count_;
        const int64_t needed = int64_t{count_} + added;
        if (needed > capacity_) {
            GrowOrDie(needed, "AddArray");
        }
        // Read the source only now: it may be this very array, just grown.
        const T* source = other.items_;
        for (int32_t k = 0; k < added; ++k) {
            items_[count_ + k] = source[k];
        }
        count_ += added;
        return count_ - 1;
    }

    // Sets the count; beyond the capacity the storage grows to exactly n.
    // Slots within the capacity are exposed as they are.
    void SetSize(int32_t n) {
        if (n < 0) {
            Fatal(kSizeErr, "SetSize", n);
        }
        if (n > count_ && n > capacity_) {
            GrowOrDie(n, "SetSize");
        }
        count_ = n;
    }

    // Inserts the value at i and returns 1.  Below the count the later
    // elements move up one place; at or beyond it the array is extended to
    // i + 1 elements, the slots between keeping what they held.  A negative
    // index is reported and gives 0.
    int InsertAt(int32_t i, const T& value) {
        if (i < 0) {
            Warn(kIndexErr, "InsertAt", i);
            return 0;
        }
        if (Holds(value)) {
            const T copy(value);  // the shift or the growth would change it
            return InsertAt(i, copy);
        }
        if (i < count_) {
            if (count_ >= capacity_) {
                GrowForOneMore("InsertAt");
            }
            ++count_;
            for (int32_t k = count_ - 1; k > i; --k) {
                items_[k] = std::move(items_[k - 1]);
            }
        } else {
            const int64_t needed = int64_t{i} + 1;
            if (needed > capacity_) {
                GrowOrDie(needed, "InsertAt");
            }
            count_ = i + 1;
        }
        items_[i] = value;
        return 1;
    }

    // Removes element i, the later ones moving down one place (the last slot
    // keeps its old content) and returns 1; a bad index is reported, gives 0.
    int RemoveAt(int32_t i) {
        if (!IsValidIndex(i)) {
            Warn(kIndexErr, "RemoveAt", i);
            return 0;
        }
        const int32_t last = count_ - 1;
        for (int32_t k = i; k + 1 < last; ++k) {
            items_[k] = std::move(items_[k + 1]);
        }
        if (i < last) {
            items_[last - 1] = items_[last];
        }
        count_ = last;
        return 1;
    }

    // Count 0; with free set the storage is released as well.
    void RemoveAll(int32_t free = 0) {
        count_ = 0;
        if (free != 0) {
            Release();
        }
    }

protected:
    // Index of the first element at or after start equal to the value, -1
    // when there is none.
    int32_t FindFrom(const T& value, int32_t start) const {
        for (int32_t k = std::max(start, int32_t{0}); k < count_; ++k) {
            if (items_[k] == value) {
                return k;
            }
        }
        return -1;
    }

    [[noreturn]] static void Fatal(const char* kind, const char* op, int32_t value) {
        ReportArrayFatal(kind, Traits::kName, op, value);
    }
    static void Warn(const char* kind, const char* op, int32_t value) {
        ReportArrayError(kind, Traits::kName, op, value, false);
    }

    T* items_ = nullptr;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    int32_t step_ = kDefaultGrowStep;

private:
    // Storage that cannot be had: handed over where the program does so
    // (RawMemoryRanOut throws), else the fatal report.
    [[noreturn]] static void CtorFatal(const char* args, int32_t value) {
        RawMemoryRanOut();
        ReportCtorFatal(kAllocErr, Traits::kName, args, value);
    }

    // Whether the value lives inside this array's storage.
    bool Holds(const T& value) const {
        const std::less<const T*> before;
        return items_ != nullptr && !before(&value, items_) && before(&value, items_ + capacity_);
    }

    // Makes a new storage of exactly n slots: the new slots prepared as the
    // traits say, the first count elements moved in, the old storage
    // destroyed.  False, with nothing changed, when n does not exceed the
    // capacity, when n slots cannot be sized or when no memory can be had.
    bool Grow(int32_t n) {
        if (n <= capacity_ || n <= 0) {
            return false;
        }
        if (static_cast<uint64_t>(n) >
            static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(T)) {
            return false;
        }
        T* fresh = nullptr;
        if constexpr (HasNewSlot<Traits, T>) {
            fresh = new (std::nothrow) T[static_cast<size_t>(n)];
            if (fresh != nullptr) {
                std::fill(fresh, fresh + n, static_cast<T>(Traits::kNewSlot));
            }
        } else {
            fresh = new (std::nothrow) T[static_cast<size_t>(n)]();
        }
        if (fresh == nullptr) {
            return false;
        }
        const int32_t kept = std::min(count_, n);  // count never exceeds the old capacity
        for (int32_t k = 0; k < kept; ++k) {
            fresh[k] = std::move(items_[k]);
        }
        delete[] items_;
        items_ = fresh;
        capacity_ = n;
        return true;
    }

    // Room for one more element in a full array.  The array grows by the
    // grow step or by half its capacity, whichever is more, so that a list
    // filled one element at a time is copied a logarithmic number of times
    // rather than once per step.  Should that much memory not be had, the
    // plain step is tried; only when that fails too is the fatal report
    // made, with the capacity of the plain step.  A step that is not
    // positive adds nothing and is reported as before.
    void GrowForOneMore(const char* op) {
        constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
        const int64_t by_step = int64_t{capacity_} + step_;
        if (step_ > 0 && by_step <= kMax) {
            const int64_t by_half = int64_t{capacity_} + std::max(step_, capacity_ / 2);
            if (Grow(static_cast<int32_t>(std::min(by_half, kMax)))) {
                return;
            }
        }
        GrowOrDie(by_step, op);
    }

    // Grow, or the failure of memory that cannot be had: handed over where
    // the program does so (RawMemoryRanOut throws, the array as it was), else
    // the fatal "AllocErr" report with the capacity asked for (a capacity
    // beyond 32 bits cannot be had and is reported saturated).
    void GrowOrDie(int64_t n, const char* op) {
        constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
        if (n > kMax || !Grow(static_cast<int32_t>(n))) {
            RawMemoryRanOut();
            Fatal(kAllocErr, op, static_cast<int32_t>(std::min(n, kMax)));
        }
    }

    void Release() {
        delete[] items_;
        items_ = nullptr;
        count_ = 0;
        capacity_ = 0;
    }
};

// An array of plain values (numbers, pointers): GetAt answers a bad index
// with a report and the neutral value instead of ending the process.
template <class T, class Traits>
class CUtlValueArray : public CUtlArrayCore<T, Traits> {
    using Core = CUtlArrayCore<T, Traits>;

public:
    using Core::Core;

    T GetAt(int32_t i) const {
        if (!this->IsValidIndex(i)) {
            Core::Warn(kIndexErr, "GetAt", i);
            return Traits::kNeutral;
        }
        return this->items_[i];
    }
};

}  // namespace containers
