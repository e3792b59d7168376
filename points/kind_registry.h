// The registry of the point kinds: the factory's table of kind tags
// (kind_registry.cpp), which the loader reads through GetPointKinds
// (points/core/loader/point_kinds.h), and the kind-specific readers below
// (kind_readers.cpp).
#pragma once

// Installs the readers that the point model's lower parts reach through
// their hooks: the common records (AiCom, AoCom, PiCom) of the kinds that
// the display helpers show, the network pulse point's count for the
// computed digital points, the outdoor unit's measured current for the
// virtual pulse points and the indoor unit's optimum-start record for the
// loader.  Called once by the start-up, before ManagerData.mpd is loaded.
void InstallKindReaders();
