// The task channels of the points now live with the point model core.
#pragma once

#include "points/core/requests/task_channels.h"
