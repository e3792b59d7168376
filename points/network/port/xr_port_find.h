// The lookup through which network points find their port.
#pragma once

#include <cstdint>

class CXrPort;

// The first port of the point manager's port list with that unit and port
// number, null when none (takes no lock of the manager: the list changes
// only while loading).
CXrPort* FindXrPort(int32_t unit, int32_t port_no);
