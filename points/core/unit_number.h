// This unit's number as the system configuration gives it (zor-no): 0 is the
// main unit, any other value a sub unit.  Read once and remembered.
#pragma once

#include <cstdint>

int32_t GetMyZorNo();
