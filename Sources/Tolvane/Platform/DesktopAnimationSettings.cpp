/*
 * Parses two settings formats without any desktop library. The binary XSETTINGS blob is walked
 * record by record by a reader that tracks an offset and honours the blob's byte order. The text
 * of a kdeglobals file is scanned line by line for one key in the [KDE] group. Both return nothing
 * rather than guessing when the value is absent or the input does not parse.
 */
#include "DesktopAnimationSettings.h"

#include <QList>
#include <QtEndian>

namespace {
enum XSettingType : quint8 { integerType = 0, stringType = 1, colorType = 2 };

// Rounds up to a multiple of 4, the XSETTINGS alignment: 5 gives 8, while 8 and 0 stay as they
// are.
qsizetype padded(qsizetype length) {
    return (length + 3) & ~qsizetype(3);
}

// Reads the blob's CARD16/CARD32 fields in the byte order its first byte names.
class XSettingsReader {
  public:
    explicit XSettingsReader(const QByteArray &blob)
        : m_blob(blob), m_bigEndian(!blob.isEmpty() && blob[0] == 1) {}
    // The reads below do no bounds checks of their own; the caller must confirm has() for those
    // bytes first.
    bool has(qsizetype bytes) const {
        return m_offset >= 0 && bytes >= 0 && m_offset + bytes <= m_blob.size();
    }
    void skip(qsizetype bytes) { m_offset += bytes; }
    quint8 card8() { return quint8(m_blob[m_offset++]); }
    quint16 card16() {
        const auto *data = reinterpret_cast<const uchar *>(m_blob.constData() + m_offset);
        m_offset += 2;
        return m_bigEndian ? qFromBigEndian<quint16>(data) : qFromLittleEndian<quint16>(data);
    }
    quint32 card32() {
        const auto *data = reinterpret_cast<const uchar *>(m_blob.constData() + m_offset);
        m_offset += 4;
        return m_bigEndian ? qFromBigEndian<quint32>(data) : qFromLittleEndian<quint32>(data);
    }
    QByteArray bytes(qsizetype length) {
        const QByteArray out = m_blob.mid(m_offset, length);
        m_offset += length;
        return out;
    }

  private:
    // Only a reference is held, so the blob must outlive the reader.
    const QByteArray &m_blob;
    bool m_bigEndian;
    qsizetype m_offset = 0;
};
} // namespace

namespace DesktopAnimationSettings {

std::optional<qint32> xsettingsInteger(const QByteArray &blob, const QByteArray &name) {
    XSettingsReader reader(blob);
    if (!reader.has(12)) return std::nullopt;
    reader.skip(8); // byte order, padding, serial
    // The record count comes from the blob itself, so each record is checked against the remaining
    // size instead of trusting the count.
    const quint32 count = reader.card32();
    for (quint32 i = 0; i < count; ++i) {
        if (!reader.has(4)) return std::nullopt;
        const quint8 type = reader.card8();
        reader.skip(1);
        const quint16 nameLength = reader.card16();
        // A record header is the type, a padding byte and a 2-byte name length. The name is padded
        // to 4 bytes and followed by a 4-byte serial, so a 5-byte name needs 8 + 4 bytes here.
        if (!reader.has(padded(nameLength) + 4)) return std::nullopt;
        const QByteArray settingName = reader.bytes(nameLength);
        reader.skip(padded(nameLength) - nameLength + 4); // padding, last-change serial
        switch (type) {
        case integerType:
            if (!reader.has(4)) return std::nullopt;
            // The first integer record with this name is returned. A string or colour record of
            // the same name is skipped, not returned.
            if (settingName == name) return qint32(reader.card32());
            reader.skip(4);
            break;
        case stringType: {
            if (!reader.has(4)) return std::nullopt;
            const quint32 length = reader.card32();
            // Lengths larger than the whole blob are refused before padding, so padded() only ever
            // sees values no larger than the blob.
            if (length > quint32(blob.size()) || !reader.has(padded(length))) return std::nullopt;
            reader.skip(padded(length));
            break;
        }
        case colorType:
            if (!reader.has(8)) return std::nullopt;
            reader.skip(8);
            break;
        default:
            // A record of unknown type has no known size, so the rest of the blob cannot be
            // walked.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<double> kdeAnimationDurationFactor(const QByteArray &kdeglobals) {
    bool inKDEGroup = false;
    std::optional<double> factor;
    // Every matching line overwrites the previous value, so the last valid AnimationDurationFactor
    // in any [KDE] group wins. A negative or unparsable value leaves the earlier one in place.
    for (const QByteArray &raw : kdeglobals.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Any other section header ends the group, including "[KDE]" followed by more text.
            inKDEGroup = line == "[KDE]";
            continue;
        }
        if (!inKDEGroup) continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) continue;
        // KDE marks keys with flags such as [$i] (immutable); the key's name comes first.
        QByteArray key = line.left(equals).trimmed();
        if (const qsizetype flags = key.indexOf('['); flags >= 0) key = key.left(flags).trimmed();
        if (key != "AnimationDurationFactor") continue;
        bool ok = false;
        const double value = line.mid(equals + 1).trimmed().toDouble(&ok);
        if (ok && value >= 0) factor = value;
    }
    return factor;
}

} // namespace DesktopAnimationSettings
