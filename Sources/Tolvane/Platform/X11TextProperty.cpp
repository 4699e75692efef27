#include "X11TextProperty.h"

#include <QMutex>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>

namespace {
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name) {
    if (!connection) return XCB_ATOM_NONE;
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QStringList split(const QString &texts) {
    QStringList list = texts.split(QChar(0));
    if (list.size() > 1 && list.constLast().isEmpty()) list.removeLast(); // a trailing NUL ends the last
    return list;
}
} // namespace

struct X11TextProperty::Private {
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    xcb_atom_t compoundText = XCB_ATOM_NONE;

    // Xlib's display, opened on first need; its converters are not known to be reentrant.
    mutable QMutex xlibMutex;
    mutable Display *xlib = nullptr;
    mutable bool xlibTried = false;

    std::optional<QStringList> fromCompoundText(const QByteArray &value) const;
};

std::optional<QStringList> X11TextProperty::Private::fromCompoundText(const QByteArray &value) const {
    QMutexLocker lock(&xlibMutex);
    if (!xlibTried) {
        xlibTried = true;
        xlib = XOpenDisplay(nullptr);
    }
    if (!xlib) return std::nullopt;
    XTextProperty property;
    property.value = reinterpret_cast<unsigned char *>(const_cast<char *>(value.constData()));
    property.encoding = compoundText; // atoms are the server's: the same on every connection
    property.format = 8;
    property.nitems = static_cast<unsigned long>(value.size());
    char **list = nullptr;
    int count = 0;
    // A positive answer counts characters without a UTF-8 form; they come back as replacements.
    if (Xutf8TextPropertyToTextList(xlib, &property, &list, &count) < Success || !list) return std::nullopt;
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(QString::fromUtf8(list[i]));
    XFreeStringList(list);
    return texts;
}

X11TextProperty::X11TextProperty(xcb_connection_t *connection) : d(std::make_unique<Private>()) {
    d->utf8String = internAtom(connection, "UTF8_STRING");
    d->compoundText = internAtom(connection, "COMPOUND_TEXT");
}

X11TextProperty::~X11TextProperty() {
    if (d->xlib) XCloseDisplay(d->xlib);
}

QStringList X11TextProperty::decode(xcb_atom_t type, int format, const QByteArray &value) const {
    if (type == XCB_ATOM_NONE || format != 8) return {};
    if (type == d->utf8String) return split(QString::fromUtf8(value));
    if (type == d->compoundText && d->compoundText != XCB_ATOM_NONE) {
        if (const std::optional<QStringList> texts = d->fromCompoundText(value)) return *texts;
    }
    // STRING is Latin-1; so is the ASCII-compatible part of anything else (and of COMPOUND_TEXT
    // when Xlib cannot be reached).
    return split(QString::fromLatin1(value));
}
