#pragma once

#include <QString>

// URL text as the workspace receives it. QUrl rejects some well-formed addresses (a percent escape
// in the host, as in "kmtrigger://macro=Morning%20Halvex"), so validity is checked on the text.
namespace UrlText {
// Whether `text` is a non-empty URI reference (RFC 3986): only URI characters, every '%' starting
// a two-digit hex escape, and a well-formed scheme when there is one.
bool isValid(const QString &text);
} // namespace UrlText
