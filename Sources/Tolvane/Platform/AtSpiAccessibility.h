#pragma once

#include "Platform/AccessibilityProvider.h"

#include <memory>

// The accessibility interface of a Linux desktop: AT-SPI over D-Bus. The grant is the session's
// accessibility switch (org.a11y.Status IsEnabled on org.a11y.Bus); windows come from the AT-SPI
// registry on the accessibility bus. Without a session bus or AT-SPI every answer is "no". Each
// call waits at most 400 ms; an application that let one run out is not asked again for 30 s.
class AtSpiAccessibility : public AccessibilityProvider {
  public:
    AtSpiAccessibility();
    ~AtSpiAccessibility() override;

    bool isTrusted() override;
    bool requestTrust() override;
    std::optional<QList<AccessibleWindow>> windows(qint32 pid) override;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
