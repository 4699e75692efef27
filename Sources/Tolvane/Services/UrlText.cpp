/*
 * Checks URL text character by character. Letters, digits and the listed RFC 3986 punctuation
 * pass, and each '%' must start a two-hex-digit escape. Then the text before the first ':' must
 * form a scheme, unless a '/', '?' or '#' comes before that colon.
 */
#include "UrlText.h"

#include <QRegularExpression>

namespace {
// The ranges are ASCII only, so any accented or other non-ASCII character makes the text invalid.
bool isUriCharacter(QChar character) {
    static const QString allowed = QStringLiteral("-._~:/?#[]@!$&'()*+,;=");
    return (character >= QLatin1Char('a') && character <= QLatin1Char('z')) ||
           (character >= QLatin1Char('A') && character <= QLatin1Char('Z')) ||
           (character >= QLatin1Char('0') && character <= QLatin1Char('9')) || allowed.contains(character);
}

bool isHexDigit(QChar character) {
    return (character >= QLatin1Char('0') && character <= QLatin1Char('9')) ||
           (character >= QLatin1Char('a') && character <= QLatin1Char('f')) ||
           (character >= QLatin1Char('A') && character <= QLatin1Char('F'));
}

bool hasWellFormedScheme(const QString &text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const qsizetype delimiter = text.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    // For "a/b:c", the '/' at 1 precedes the colon at 3, so the text is a relative reference and
    // passes.
    if (colon < 0 || (delimiter >= 0 && delimiter < colon)) return true; // no scheme: a relative reference
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    // The scheme must start with a letter: "1x:y" and ":y" both fail.
    return scheme.match(text.left(colon)).hasMatch();
}
} // namespace

namespace UrlText {
bool isValid(const QString &text) {
    if (text.isEmpty()) return false;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        if (character == QLatin1Char('%')) {
            // A '%' needs two characters after it: in "ab%4" the index+2 check fails before
            // anything is read out of range.
            if (index + 2 >= text.size() || !isHexDigit(text.at(index + 1)) ||
                !isHexDigit(text.at(index + 2)))
                return false;
            // Skips the two hex digits; the loop's increment then passes the escape.
            index += 2;
        } else if (!isUriCharacter(character)) {
            return false;
        }
    }
    return hasWellFormedScheme(text);
}
} // namespace UrlText
