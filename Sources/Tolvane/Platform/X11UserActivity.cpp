/*
 * Reads the idle time and whether the screen is blanked from the X server's MIT-SCREEN-SAVER and
 * DPMS extensions, over a connection of its own. The constructor checks once which extensions the
 * server has; read sends both queries before waiting on either, so one round trip serves both, and
 * yields nothing when the screen saver extension is missing or its reply fails.
 */
#include "X11UserActivity.h"

#include "Platform/X11Connection.h"

#include <xcb/dpms.h>
#include <xcb/screensaver.h>

#include <cstdlib>
#include <memory>

namespace {
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

bool hasExtension(xcb_connection_t *c, xcb_extension_t *extension) {
    const xcb_query_extension_reply_t *data = xcb_get_extension_data(c, extension);
    return data && data->present;
}
} // namespace

X11UserActivity::X11UserActivity() : m_x11(std::make_unique<X11Connection>()) {
    if (!m_x11->isValid()) return;
    m_hasScreenSaver = hasExtension(m_x11->get(), &xcb_screensaver_id);
    m_hasDPMS = hasExtension(m_x11->get(), &xcb_dpms_id);
}

X11UserActivity::~X11UserActivity() = default;

std::optional<UserActivity> X11UserActivity::read() {
    if (!m_hasScreenSaver) return std::nullopt;
    xcb_connection_t *c = m_x11->get();
    const xcb_screensaver_query_info_cookie_t infoCookie = xcb_screensaver_query_info(c, m_x11->root());
    xcb_dpms_info_cookie_t dpmsCookie{};
    if (m_hasDPMS) dpmsCookie = xcb_dpms_info(c);
    const ReplyPointer<xcb_screensaver_query_info_reply_t> info(
        xcb_screensaver_query_info_reply(c, infoCookie, nullptr), &std::free);
    const ReplyPointer<xcb_dpms_info_reply_t> dpms(
        m_hasDPMS ? xcb_dpms_info_reply(c, dpmsCookie, nullptr) : nullptr, &std::free);
    if (!info) return std::nullopt;
    UserActivity activity;
    activity.idleMilliseconds = info->ms_since_user_input;
    const bool saverOn = info->state == XCB_SCREENSAVER_STATE_ON;
    // dpms->state tells whether DPMS is enabled; while it is disabled the reported power level is
    // ignored.
    const bool monitorOff = dpms && dpms->state && dpms->power_level != XCB_DPMS_DPMS_MODE_ON;
    activity.screenBlanked = saverOn || monitorOff;
    return activity;
}
