// The point factory's makers of the computed digital point's forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakePseudoDiLocal();
CMiraPoint* MakePseudoDiProxy();
CMiraPoint* MakePseudoDiRemote();
