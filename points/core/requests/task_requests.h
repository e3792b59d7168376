// What points hand to the controller's tasks: the task lookups, the
// operation requests and the proxy messages.
#pragma once

#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/core/requests/task_lookups.h"
