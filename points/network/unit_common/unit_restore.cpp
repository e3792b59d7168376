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
                return stored.on_off_given == kNoStateKnown ? kNoStateKnown : 1;
            case RestoreAction::kRequestOnly:
                return 1;
            case RestoreAction::kOnOff:
                restore.on_off_given = 1;
                restore.on_off = rule.on_off;
                return 1;
        }
    }
    return kNoRestoreRequest;
}
