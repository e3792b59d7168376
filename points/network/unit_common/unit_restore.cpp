/*
 * Fills and updates the operation records used to restore a unit after loading. A table lookup
 * turns the restore mode into changes of the restore operation and a request value, a merge lays
 * newly given items over it, and a third function records what the unit reports. Throughout, a
 * value counts only through the given byte beside it: 1 means present, and 255 on the on/off marks
 * an unknown state.
 */
#include "points/network/unit_common/unit_restore.h"

#include <iterator>

namespace {

constexpr uint8_t kNoStateKnown = 255;

enum class RestoreAction : uint8_t { kCopyStored, kRequestOnly, kOnOff };

struct RestoreRule {
    int32_t mode;
    RestoreAction action;
    int32_t on_off;  // kOnOff: the on/off given
};

constexpr RestoreRule kRestoreRules[] = {
    {0, RestoreAction::kCopyStored, 0},  {1, RestoreAction::kRequestOnly, 0},
    {2, RestoreAction::kOnOff, 1},       {3, RestoreAction::kOnOff, 0},
    {4, RestoreAction::kRequestOnly, 0},
};

}  // namespace

int32_t ApplyWatRestoreMode(int32_t mode, const XrInnerOperation_t& stored,
                            XrInnerOperation_t& restore) {
    for (const RestoreRule& rule : kRestoreRules) {
        if (rule.mode != mode) {
            continue;
        }
        switch (rule.action) {
            case RestoreAction::kCopyStored:
                restore = stored;
                // The copy above is made in either case; only the result tells the caller that the
                // on/off state is unknown.
                return stored.on_off_given == kNoStateKnown ? kNoStateKnown : 1;
            case RestoreAction::kRequestOnly:
                return 1;
            case RestoreAction::kOnOff:
                // Only the on/off pair is written, so other items already in the restore operation
                // survive.
                restore.on_off_given = 1;
                restore.on_off = rule.on_off;
                return 1;
        }
    }
    return kNoRestoreRequest;
}

namespace {

// A given item of an operation, with its given byte, into another.
template <class Value>
void TakeGiven(uint8_t given, const Value& value, uint8_t& to_given, Value& to) {
    // Anything but exactly 1 is skipped, so an on/off marked 255 leaves the target's earlier value
    // and given byte alone.
    if (given == 1) {
        to_given = 1;
        to = value;
    }
}

}  // namespace

void MergeRestoreOperation(const XrInnerOperation_t& o, XrInnerOperation_t& r,
                           bool with_direction) {
    TakeGiven(o.on_off_given, o.on_off, r.on_off_given, r.on_off);
    TakeGiven(o.mode_given, o.mode, r.mode_given, r.mode);
    TakeGiven(o.set_point_given, o.set_point, r.set_point_given, r.set_point);
    for (int32_t k = 0; k < 3; ++k) {
        TakeGiven(o.rkk_given[k], o.rkk_value[k], r.rkk_given[k], r.rkk_value[k]);
    }
    // This item has no value of its own, and a merge can raise it but not clear it.
    if (o.keep_values_given == 1) {
        r.keep_values_given = 1;
    }
    if (with_direction) {
        TakeGiven(o.direction_given, o.direction, r.direction_given, r.direction);
    }
    TakeGiven(o.fan_step_given, o.fan_step, r.fan_step_given, r.fan_step);
}

void StoreReportedOperation(XrInnerOperation_t& stored, int32_t on_off, bool poll_valid,
                            const XrInnerStatus_t& status, const uint8_t (&rkk)[3]) {
    stored.on_off_given = poll_valid ? 1 : kNoStateKnown;
    // Any on/off other than 1 is stored as 0, for example 2 becomes 0; while the poll is not
    // valid, the 255 above is what marks this value as unknown.
    stored.on_off = on_off == 1 ? 1 : 0;
    stored.mode_given = 1;
    stored.mode = status.mode;
    stored.set_point_given = 1;
    stored.set_point = status.set_point;
    for (int32_t k = 0; k < 3; ++k) {
        stored.rkk_given[k] = 1;
        stored.rkk_value[k] = rkk[k];
    }
}
