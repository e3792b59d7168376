// A cache of entries by a 64-bit key, one entry a place, each kept at the
// place the low bits of its key name.  It starts with a few places and
// doubles, up to its largest count (a power of two), whenever half of them
// are held or a key finds its place held by another: a job of a few keys
// makes a few places, a large one soon has them all.  Only at the largest
// count does a key whose place another holds take it over.
//
// Entry is default-constructible and movable, with a member `key` that a
// default Entry holds as Entry::kNoKey, a key no lookup uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Entry>
class CKeyedSlots {
public:
    explicit CKeyedSlots(size_t largest) : largest_(largest < kFirst ? kFirst : largest) {}

    // The entry of key, or null when no place holds it (Place then makes
    // one): the lookup of the rows that find their entry, small enough to
    // be made in line.
    const Entry* Held(int64_t key) const {
        if (entries_.empty()) {
            return nullptr;
        }
        const Entry* entry = &entries_[IndexOf(key)];
        return entry->key == key ? entry : nullptr;
    }

    // The place of key: its entry when entry.key == key, else the place to
    // fill (the caller sets key and the rest).  The place stays valid until
    // the next call.
    Entry& Place(int64_t key) {
        if (entries_.empty()) {
            entries_.resize(kFirst);
        }
        Entry* entry = &entries_[IndexOf(key)];
        if (entry->key == key) {
            return *entry;
        }
        // Held by another key: more places set the two apart where their
        // next low bit differs.
        while (entry->key != Entry::kNoKey && entries_.size() < largest_) {
            Grow();
            entry = &entries_[IndexOf(key)];
        }
        if (entry->key == Entry::kNoKey) {
            // Still empty after the places double: a new place takes only
            // the entry of the place it came from, and that one was empty.
            if ((held_ + 1) * 2 > entries_.size() && entries_.size() < largest_) {
                Grow();
                entry = &entries_[IndexOf(key)];
            }
            ++held_;
        }
        return *entry;
    }

private:
    static constexpr size_t kFirst = 16;

    size_t IndexOf(int64_t key) const {
        return static_cast<size_t>(static_cast<uint64_t>(key)) & (entries_.size() - 1);
    }

    // Twice the places: the low bits that kept the held entries apart still
    // do, so each finds a place of its own.
    void Grow() {
        std::vector<Entry> old(entries_.size() * 2);
        old.swap(entries_);
        for (Entry& entry : old) {
            if (entry.key != Entry::kNoKey) {
                entries_[IndexOf(entry.key)] = std::move(entry);
            }
        }
    }

    size_t largest_;
    size_t held_ = 0;
    std::vector<Entry> entries_;
};
