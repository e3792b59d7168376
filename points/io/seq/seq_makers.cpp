/*
 * Builds the four kinds of local sequencer point through MakePoint and returns each as a
 * CMiraPoint, so callers need no concrete class.
 */
#include "points/io/seq/seq_makers.h"

#include "points/io/seq/seq_analog.h"
#include "points/io/seq/seq_digital.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeSeqAiLocal() {
    return MakePoint<CPntSeqAiLocal>();
}

CMiraPoint* MakeSeqAoLocal() {
    return MakePoint<CPntSeqAoLocal>();
}

CMiraPoint* MakeSeqDiLocal() {
    return MakePoint<CPntSeqDiLocal>();
}

CMiraPoint* MakeSeqDioLocal() {
    return MakePoint<CPntSeqDioLocal>();
}
