// The one place where the start-up hands the layers below the application
// what they reach through their hooks: the history texts their view of the
// point model, the kinds their readers (through the kind registry), the
// display helpers the hot-water-supply groups, the BACnet device clean-up
// its history event, and the programs' CSV descriptions the CSV row writer.
// Each default (no points, no rows) holds until this runs.  The energy-data
// export and the energy-data manager sit above the point model and read it
// without a hook (points/point_model.h).
#pragma once

// Every hook below.  Called once by the start-up, after the point manager
// is made and before it loads ManagerData.mpd (the clean-up of BACnet
// devices posts its event during the load).
void InstallModelHooks();

// The steps of InstallModelHooks, for tests that need only one of them.
// The queries of the point model read the point manager singleton, so they
// are asked only after CPntManager::create.
void InstallHistoryPointQueries();
// The hot-water-supply groups of the display helpers.  The kinds' own
// readers are the kind registry's (InstallKindReaders, points/kind_registry.h).
void InstallHwsGroupReader();
void InstallBACnetDevRemovedReporter();
void InstallProgramCsvRowWriter();
