// The byte form of the points' messages now lives with the point model core.
#pragma once

#include "points/core/requests/message_bytes.h"
