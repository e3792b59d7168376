// The point factory's makers of the sequencer points.
#pragma once

class CMiraPoint;

CMiraPoint* MakeSeqAiLocal();
CMiraPoint* MakeSeqAoLocal();
CMiraPoint* MakeSeqDiLocal();
CMiraPoint* MakeSeqDioLocal();
