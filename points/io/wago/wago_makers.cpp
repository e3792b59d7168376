/*
 * Makes one Local field-bus point per call through MakePoint and returns it as a plain CMiraPoint
 * pointer, so callers need not include the module classes.
 */
#include "points/io/wago/wago_makers.h"

#include "points/io/wago/wago_analog.h"
#include "points/io/wago/wago_digital.h"
#include "points/io/wago/wago_pi.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeWagoDioLocal() {
    return MakePoint<CPntWagoDioLocal>();
}

CMiraPoint* MakeWagoDiLocal() {
    return MakePoint<CPntWagoDiLocal>();
}

CMiraPoint* MakeWagoAoLocal() {
    return MakePoint<CPntWagoAoLocal>();
}

CMiraPoint* MakeWagoAiLocal() {
    return MakePoint<CPntWagoAiLocal>();
}

CMiraPoint* MakeWagoPiLocal() {
    return MakePoint<CPntWagoPiLocal>();
}
