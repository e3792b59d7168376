/*
 * Gives access to one shared object per program type, each held in a function-local static whose
 * first construction is thread-safe.
 */
#include "managers/programs/program_instances.h"

namespace {

// The type alone selects the object: two getters with the same T would share one instance.
template <class T>
T& Instance() {
    static T instance;
    return instance;
}

}  // namespace

CKroSchProgram& GetKroSchProgram() {
    return Instance<CKroSchProgram>();
}

CKroilkProgram& GetKroilkProgram() {
    return Instance<CKroilkProgram>();
}

CKroEmgStopCustomProgram& GetKroEmgStopCustomProgram() {
    return Instance<CKroEmgStopCustomProgram>();
}

CMailProgram& GetMailProgram() {
    return Instance<CMailProgram>();
}

CLeakCheckOuterProgramStateDB& GetLeakCheckOuterProgramStateDB() {
    return Instance<CLeakCheckOuterProgramStateDB>();
}
