#pragma once

// Whether the connection is one the user pays for by the byte (a phone's hotspot, a metered
// mobile link): background fetches are skipped there. The desktop implementation is
// QtNetworkCost; tests use their own.
class NetworkCost {
  public:
    virtual ~NetworkCost() = default;
    virtual bool isMetered() const = 0;
};
