#pragma once

#include <QByteArray>
#include <QStringList>

#include <xcb/xcb.h>

#include <memory>

// ICCCM text properties (WM_NAME, WM_CLASS, WM_ICON_NAME…) decoded by their type: UTF8_STRING as
// UTF-8, STRING as Latin-1, COMPOUND_TEXT through Xlib's converters (older X clients such as xterm
// write non-Latin titles that way). A property may hold several NUL-separated texts. Safe to use
// from several threads.
class X11TextProperty {
  public:
    // `connection` names the atoms; Xlib is opened on the same display only when a COMPOUND_TEXT
    // property is met.
    explicit X11TextProperty(xcb_connection_t *connection);
    ~X11TextProperty();
    X11TextProperty(const X11TextProperty &) = delete;
    X11TextProperty &operator=(const X11TextProperty &) = delete;

    // The texts of a property of `type` and `format` holding `value`; nothing for a non-text one.
    QStringList decode(xcb_atom_t type, int format, const QByteArray &value) const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
