/*
 * Returns one process-wide notification centre, built on first call.
 */
#include "AppNotifications.h"

AppNotifications &AppNotifications::instance() {
    static AppNotifications notifications;
    return notifications;
}
