// The start's clean-up of what a killed run can leave: the program's own
// temporary files of processes that no longer run, in the folders this run
// writes.  Only those made for the program's own targets go: the exports'
// files in the working directory (`History_…`, `MngPointData_…`) and the
// copy's target as the settings file names it.  Run before anything is
// written.
#pragma once

#include "app/conv_conf.h"

void RemoveStaleOutputTemporaries(const ConvConf_t& conf);
