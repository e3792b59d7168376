// The one place where the start-up hands the layers below the application
// what they reach through their hooks and seams: the history texts their
// view of the point model, the energy-data export and the energy-data
// manager the points they read (both sit above the model: these stay as
// seams their tests fill), the kinds their readers (through the kind
// registry), the display helpers the hot-water-supply groups, the BACnet
// device clean-up its history event, and the programs' CSV descriptions the
// CSV row writer.  Each default (no points, no rows) holds until this runs.
#pragma once

// Every hook below.  Called once by the start-up, after the point manager
// is made and before it loads ManagerData.mpd (the clean-up of BACnet
// devices posts its event during the load) and before the energy-data
// manager is made (it reads the points as it starts).
void InstallModelHooks();

// The steps of InstallModelHooks, for tests that need only one of them.
// The queries of the point model read the point manager singleton, so they
// are asked only after CPntManager::create.
void InstallHistoryPointQueries();
void InstallManagedPointSource();
void InstallWatlyPointQueries();
// The hot-water-supply groups of the display helpers.  The kinds' own
// readers are the kind registry's (InstallKindReaders, points/kind_registry.h).
void InstallHwsGroupReader();
void InstallBACnetDevRemovedReporter();
void InstallProgramCsvRowWriter();
