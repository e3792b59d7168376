// The point factory's makers of the computed analog point's forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakePseudoAiLocal();
CMiraPoint* MakePseudoAiProxy();
CMiraPoint* MakePseudoAiRemote();
