// The clock of the points now lives with the point base.
#pragma once

#include "points/core/point_clock.h"
