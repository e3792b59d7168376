// The registry of the point kinds: the factory's table of kind tags
// (kind_registry.cpp), which the loader reads through GetPointKinds
// (points/core/loader/point_kinds.h), and the kind-specific readers below
// (kind_readers.cpp).
#pragma once

#include <cstddef>
#include <new>
#include <span>
#include <type_traits>

#include "points/kind/point_record.h"

// Installs the readers that the point model's lower parts reach through
// their hooks: the common records (AiCom, AoCom, PiCom) of the kinds that
// the display helpers show, the network pulse point's count for the
// computed digital points, the outdoor unit's measured current for the
// virtual pulse points and the indoor unit's optimum-start record for the
// loader.  Called once by the start-up, before ManagerData.mpd is loaded.
void InstallKindReaders();

// A kind's own framed record section, as the registry lists it for the tests
// of every section: its layout, the size and alignment of its record, and a
// fresh record (as the kind's record type makes it) made in place.
struct KindSectionEntry {
    const SectionLayout* layout;
    size_t record_size;
    size_t record_align;
    void (*make_fresh)(void* place);
};

template <class Record>
constexpr KindSectionEntry KindSectionEntryOf(const KindSection<Record>& section) {
    static_assert(std::is_trivially_destructible_v<Record>);
    return {&section, sizeof(Record), alignof(Record), [](void* place) { new (place) Record{}; }};
}

// The kinds' own framed sections, each once, in the order in which the
// section readers' fuzz seeds number them: a new one goes at the end.
std::span<const KindSectionEntry> GetKindSections();
