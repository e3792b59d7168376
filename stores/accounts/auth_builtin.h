// The built-in values of the accounts, given to the build as settings
// (cmake/settings.cmake): built-in user 0's name and login identifier and the
// two service passwords.  They are never printed or logged.
#pragma once

#include "foundation/strings/basic_str.h"

// User 0's name ("remote" unless the build sets another).
const char16_t* AuthBuiltinRemoteName();
// User 0's login identifier; empty unless the build sets one.
const char* AuthBuiltinLoginId();
// The two service passwords (6 and 12 lower-case letters); empty unless the
// build sets them.
const char* AuthBuiltinServicePassword1();
const char* AuthBuiltinServicePassword2();

// A login identifier: at most 15 characters, all ASCII letters or digits.
bool IsAuthLoginIdentifier(const char* text);
