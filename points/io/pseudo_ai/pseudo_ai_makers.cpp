/*
 * Makes one object of the Local, Proxy or Remote form through the shared MakePoint template,
 * returned as its CMiraPoint base.
 */
#include "points/io/pseudo_ai/pseudo_ai_makers.h"

#include "points/io/pseudo_ai/pseudo_ai.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakePseudoAiLocal() {
    return MakePoint<CPntPseudoAiLocal>();
}

CMiraPoint* MakePseudoAiProxy() {
    return MakePoint<CPntPseudoAiProxy>();
}

CMiraPoint* MakePseudoAiRemote() {
    return MakePoint<CPntPseudoAiRemote>();
}
