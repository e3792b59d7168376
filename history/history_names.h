// The current names of what a history record names: its object (a user, an
// area, a point, a hot-water-supply group) and its source user, as the
// accounts and the point model give them.  Each answer takes the manager's
// lock, so the export's row builder keeps the answers of its rows: while one
// export runs the object model does not change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/strings/utl_name.h"

// Which lookup a name comes from.
enum HistoryNameKind : int32_t {
    kHistoryNameUser,
    kHistoryNameArea,
    kHistoryNamePoint,
    kHistoryNameHwsGroup,
};

// True with the current name of the object of the kind and id (a text; for
// an area a text or a message number); false when none has the id, the name
// then being of no use.
bool LookUpHistoryName(HistoryNameKind kind, int32_t id, CUtlName& name);

// Where GetObjectName and GetSourceUserName take the current names from.
class CHistoryNameLookup {
public:
    virtual ~CHistoryNameLookup() = default;

    // The current name, or null when none has the id; it stays valid until
    // the next call.
    virtual const CUtlName* Find(HistoryNameKind kind, int32_t id) = 0;

protected:
    CHistoryNameLookup() = default;
    CHistoryNameLookup(const CHistoryNameLookup&) = default;
    CHistoryNameLookup(CHistoryNameLookup&&) = default;
    CHistoryNameLookup& operator=(const CHistoryNameLookup&) = default;
    CHistoryNameLookup& operator=(CHistoryNameLookup&&) = default;
};

// Asks the accounts and the point model at every call.
class CHistoryNamesNow final : public CHistoryNameLookup {
public:
    const CUtlName* Find(HistoryNameKind kind, int32_t id) override;

private:
    CUtlName name_;
};

// Asks once for each kind and id and keeps the answer, found or not, for the
// later calls; past some thousands of answers it starts anew.  For one
// export on one thread.
class CHistoryNameMemo final : public CHistoryNameLookup {
public:
    const CUtlName* Find(HistoryNameKind kind, int32_t id) override;

private:
    // An open table by kind and id, probed in turn from the key's hash: each
    // answer one word, the key plus one above the place of the name found
    // in names_ plus one (0: none), 0 an empty place.  A place holds no
    // name of its own, so that the table grows without making strings, and
    // is small, so that the places the rows use stay in the processor's
    // caches.
    void Grow();

    std::vector<uint64_t> answers_;
    std::vector<CUtlName> names_;
    size_t kept_ = 0;
};
