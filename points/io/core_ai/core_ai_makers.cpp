/*
 * Creates the Local, Proxy and Remote forms of the controller's analog input and output through
 * MakePoint, returning each as a CMiraPoint so that callers need no concrete type.
 */
#include "points/io/core_ai/core_ai_makers.h"

#include "points/io/core_ai/core_ai.h"
#include "points/io/core_ai/core_ao.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeCoreAiLocal() {
    return MakePoint<CPntCoreAiLocal>();
}

CMiraPoint* MakeCoreAoLocal() {
    return MakePoint<CPntCoreAoLocal>();
}

CMiraPoint* MakeCoreAiProxy() {
    return MakePoint<CPntCoreAiProxy>();
}

CMiraPoint* MakeCoreAoProxy() {
    return MakePoint<CPntCoreAoProxy>();
}

CMiraPoint* MakeCoreAiRemote() {
    return MakePoint<CPntCoreAiRemote>();
}

CMiraPoint* MakeCoreAoRemote() {
    return MakePoint<CPntCoreAoRemote>();
}
