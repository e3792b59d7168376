// The test-side task channels now live with the point model core.
#pragma once

#include "points/core/requests/captured_channels.h"
