// The start of the controller model, in its fixed order.  A creation that
// cannot go on ends the process itself (the fatal-error exit, or the restart
// request after a rejected data file).
#pragma once

void PowerUpSystem();
