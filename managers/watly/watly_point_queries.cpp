/*
 * Keeps the installed queries behind one atomic pointer that is never null, so callers can use the
 * returned reference even before anything is installed.
 */
#include "managers/watly/watly_point_queries.h"

#include <atomic>

namespace {

void NoPoints(CLongArray& list, int32_t /*selector*/) {
    list.RemoveAll();
}

constexpr WatlyPointQueries kNoPointModel{&NoPoints, &NoPoints};

std::atomic<const WatlyPointQueries*> g_queries{&kNoPointModel};

}  // namespace

void SetWatlyPointQueries(const WatlyPointQueries* queries) {
    g_queries.store(queries != nullptr ? queries : &kNoPointModel);
}

const WatlyPointQueries& GetWatlyPointQueries() {
    return *g_queries.load();
}
