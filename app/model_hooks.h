// The one place where the start-up hands the lower layers what they reach
// through their hooks: the history texts and the energy-data export their
// view of the point model, the energy-data manager the points it caches,
// the kinds their readers (through the kind registry), the display helpers
// the hot-water-supply groups, the BACnet device clean-up its history event, the history texts the application's display
// formatting, and the programs' CSV descriptions the CSV row writer.  Each
// hook's default (no points, empty texts, no rows) holds until this runs.
#pragma once

// Every hook below.  Called once by the start-up, after the point manager
// is made and before it loads ManagerData.mpd (the clean-up of BACnet
// devices posts its event during the load) and before the energy-data
// manager is made (it reads the points as it starts).
void InstallModelHooks();

// The steps of InstallModelHooks, for tests that need only one of them.
// The queries of the point model read the point manager singleton, so they
// are asked only after CPntManager::create.
void InstallHistoryFormats();
void InstallHistoryPointQueries();
void InstallManagedPointSource();
void InstallWatlyPointQueries();
// The hot-water-supply groups of the display helpers.  The kinds' own
// readers are the kind registry's (InstallKindReaders, points/kind_registry.h).
void InstallHwsGroupReader();
void InstallBACnetDevRemovedReporter();
void InstallProgramCsvRowWriter();
