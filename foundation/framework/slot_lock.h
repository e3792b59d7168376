// A table of 16 numbered locks for the hash and cipher providers.
// Each call answers 0 on success and 1 for a full table, a number above 15
// or a slot not in use.
#pragma once

#include <cstdint>

int SlotLockCreate(uint32_t* slot);
int SlotLockDelete(uint32_t slot);
int SlotLockEnter(uint32_t slot);
int SlotLockLeave(uint32_t slot);
