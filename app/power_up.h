// The start of the controller model, in its fixed order.  A creation that
// cannot go on ends the process itself (the fatal-error exit, or the restart
// request after a rejected data file).
#pragma once

void PowerUpSystem();

// The start up to the loads of the stored point files: the RAM image, the
// providers, the controller file folder at the root given (the program's is
// DBdata/sflfs below the working directory), the system configuration, the
// accounts, the message catalogue, the history manager and the point
// manager with every hook of the lower layers.  PowerUpSystem begins with
// it; a target that loads the stored files itself (a fuzz target) makes the
// same world with it.
void PowerUpServices(const char16_t* controller_root);
