/*
 * Turns a pulse point, network or controller, into one reading of count and scale, and holds the
 * installed network reader and data store in atomic pointers that are not owned here.
 */
#include "points/io/pseudo_di/pseudo_di_sources.h"

#include <atomic>

#include "points/core/mira_point.h"
#include "points/io/core_pi/core_pi.h"

namespace {

std::atomic<NetworkPulseReader> g_network_pulse{nullptr};
std::atomic<CNetworkDataStore*> g_data_store{nullptr};

}  // namespace

void SetNetworkPulseReader(NetworkPulseReader reader) {
    g_network_pulse.store(reader);
}

// False means the point is no supported pulse source; true with usable unset means it is one but
// has no valid count now.
bool ReadPulseSource(CMiraPoint& source, PulseSourceReading& reading) {
    reading = PulseSourceReading{};
    const int32_t type = source.GetType();
    if (type == kTypeXrPi) {
        const NetworkPulseReader reader = g_network_pulse.load();
        if (reader == nullptr || !reader(source, reading)) {
            // Drops whatever a failing reader may have filled in.
            reading = PulseSourceReading{};
        }
        return true;
    }
    auto* pulse = dynamic_cast<CPntCorePi*>(&source);
    if (type != kTypeCorePi || pulse == nullptr) {
        return false;
    }
    reading.usable = pulse->IsCountValid() == 1;
    if (reading.usable) {
        reading.count = pulse->GetCount();
        reading.scale = pulse->GetPiCom().scale;
    }
    return true;
}

void SetNetworkDataStore(CNetworkDataStore* store) {
    g_data_store.store(store);
}

CNetworkDataStore* NetworkDataStore() {
    return g_data_store.load();
}
