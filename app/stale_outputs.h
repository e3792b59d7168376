// The start's clean-up of what a killed run can leave: the program's own
// temporary files of processes that no longer run, in the folders this run
// writes (the working directory, where the exports' files go, and the
// copy's target folder).  Run before anything is written.
#pragma once

#include "app/conv_conf.h"

void RemoveStaleOutputTemporaries(const ConvConf_t& conf);
