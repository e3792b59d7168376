// The emergency-stop programs' view of the points: which points take part
// in a stop, and the stop's target and active bits set on all of them.
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"

namespace {

// Calls the operation for every point of the manager that stop n admits,
// in registration order.
template <class Operation>
void ForEachStopTarget(int32_t n, Operation operation) {
    const CPntPtrArray& points = CPntManager::getObj()->GetAllPoints();
    for (int32_t k = 0; k < points.GetSize(); ++k) {
        auto* point = static_cast<CMiraPoint*>(points.GetAt(k));
        if (IsEmgStopTargetType(point, n)) {
            operation(point);
        }
    }
}

}  // namespace

bool IsEmgStopTargetType(CMiraPoint* point, int32_t n) {
    if (point == nullptr) {
        return false;
    }
    switch (point->GetType()) {
        case kTypeXrDio:
            return true;
        case kTypeXrUnit: {
            const int32_t inner = point->GetInnerType();
            return inner == kInnerIndoor || inner == kInnerVent || inner == kInnerChiller ||
                   inner == kInnerArvena;
        }
        case kTypeWagoDio:
        case kTypeBACnetDio:
            return n != 0;
        default:
            return false;
    }
}

void ApplyEmgStopToPoints(int32_t n, int32_t on) {
    ForEachStopTarget(n, [n, on](CMiraPoint* point) { point->SetEmgStopActive(n, on); });
}

void SetEmgStopTargetOnPoints(int32_t n, int32_t on) {
    ForEachStopTarget(n, [n, on](CMiraPoint* point) { point->SetEmgStopTarget(n, on); });
}
