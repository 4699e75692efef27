#pragma once

#include "Platform/NetworkCost.h"

// Qt's network information (NetworkManager's metered flag on Linux), loaded when first asked, so
// that start-up never waits for it. Without a backend that knows, the connection counts as not
// metered.
class QtNetworkCost : public NetworkCost {
  public:
    bool isMetered() const override;

  private:
    mutable bool m_loaded = false;
    mutable bool m_available = false;
};
