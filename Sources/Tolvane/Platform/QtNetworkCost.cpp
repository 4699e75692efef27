#include "QtNetworkCost.h"

#include <QNetworkInformation>

bool QtNetworkCost::isMetered() const {
    // The backend is loaded once, on the first call; a failed load is remembered, and every later
    // answer is then false.
    if (!m_loaded) {
        m_loaded = true;
        m_available = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Metered);
    }
    const QNetworkInformation *information = m_available ? QNetworkInformation::instance() : nullptr;
    return information && information->isMetered();
}
