// The operation requests and proxy messages now live with the point model core.
#pragma once

#include "points/core/requests/task_requests.h"
