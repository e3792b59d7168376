// The area steps that the load and the default model take, until the areas
// are part of the system: no area exists, none can be made.  Weak, so the
// areas' own definitions take their place once they are linked in.
#include "points/core/pnt_manager.h"

[[gnu::weak]] CMiraCtrlArea* CPntManager::FindArea(int32_t /*id*/) {
    return nullptr;
}

[[gnu::weak]] int32_t CPntManager::CreateArea(int32_t /*id*/, const char16_t* /*name*/) {
    return -1;
}

[[gnu::weak]] void CPntManager::EnsureTopArea() {}

[[gnu::weak]] void CPntManager::ResetAreas() {}
