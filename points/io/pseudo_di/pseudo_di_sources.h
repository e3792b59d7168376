// What the computed digital point reads of its sources.  A pulse source is
// a point of the model: the controller's pulse input (type code 5), read
// directly, or the network pulse point (type code 2), which lives with the
// air-conditioner network points: the start-up installs its reader here.  The
// network data store belongs to the network driver, which is not part of
// this system: it is reached through one replaceable seam (null: no store).
#pragma once

#include <cstdint>

class CMiraPoint;

// A pulse source's reading: usable (its count is valid, or its
// communication normal), its count and the scale of its "PiCom" settings.
struct PulseSourceReading {
    bool usable = false;
    int32_t count = 0;
    float scale = 0.0f;
};

// The network pulse point's reading; false when the point is none.
using NetworkPulseReader = bool (*)(CMiraPoint& point, PulseSourceReading& reading);
// Hook (a lower layer calling a higher one): the kind registry installs it.
// Null: no reader (a network pulse source is never usable).
void SetNetworkPulseReader(NetworkPulseReader reader);

// The reading of a source of type code 2 or 5; false for any other type.
bool ReadPulseSource(CMiraPoint& source, PulseSourceReading& reading);

// One entry of the network data store: its state and three sub-records of
// a value and a status.
struct DataStoreEntry {
    int32_t state = -1;
    double value[3] = {};
    int32_t status[3] = {};
};

class CNetworkDataStore {
public:
    virtual ~CNetworkDataStore() = default;
    // The entry of (port-no, Vistra address), copied under the store's
    // lock; false when the store holds none.
    virtual bool FindEntry(uint32_t port_no, uint32_t address, DataStoreEntry& entry) = 0;
};

// Test seam: the tests set a store of their own.  Null: no store.
void SetNetworkDataStore(CNetworkDataStore* store);
CNetworkDataStore* NetworkDataStore();
