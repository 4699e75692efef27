// GLib's headers name a struct member `signals`: they come before any Qt header.
#include <gio/gio.h>

#include "FakeMotionSources.h"
#include "Platform/DesktopAnimationSettings.h"
#include "Platform/GLRenderer.h"
#include "Platform/LinuxDesktopAnimations.h"
#include "Services/MotionPreference.h"
#include "Services/ProgramSettings.h"
#include "XdgSandbox.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

// These metatypes let the enums and optionals be used as QTest data columns and in QSignalSpy
// comparisons.
Q_DECLARE_METATYPE(MotionPreference::Choice)
Q_DECLARE_METATYPE(MotionPreference::Reason)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint32>)

namespace {
// Two renderer strings: the first is one GLRenderer::isSoftware counts as software, the second one
// it does not, as the softwareRenderers rows check.
const QString llvmpipe = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
const QString intel = QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)");

// An XSETTINGS blob as a settings manager writes it, in either byte order.
class XSettingsBlob {
  public:
    // Entry calls append to m_body in call order and count themselves; bytes() then puts the
    // header in front.
    explicit XSettingsBlob(bool bigEndian) : m_bigEndian(bigEndian) {}
    // An entry of type 0: the common head, then the value as four bytes in the blob's byte order.
    XSettingsBlob &integer(const QByteArray &name, qint32 value) {
        head(0, name);
        card32(quint32(value));
        ++m_count;
        return *this;
    }
    // An entry of type 1: the head, the value's length, then its bytes padded to a multiple of
    // four. "Adwaita-dark" has 12 bytes and needs no padding; "x" gets three zero bytes.
    XSettingsBlob &string(const QByteArray &name, const QByteArray &value) {
        head(1, name);
        card32(quint32(value.size()));
        m_body += value + QByteArray((4 - value.size() % 4) % 4, '\0');
        ++m_count;
        return *this;
    }
    // An entry of type 2 with eight filler bytes. Only its size matters here, to show that an
    // integer after it is still found.
    XSettingsBlob &color(const QByteArray &name) {
        head(2, name);
        m_body += QByteArray(8, '\x7f');
        ++m_count;
        return *this;
    }
    // The header is a byte-order byte (1 big, 0 little), three zero bytes, serial 7 and the entry
    // count, so entries start at offset 12.
    QByteArray bytes() const {
        QByteArray out(1, m_bigEndian ? '\1' : '\0');
        out += QByteArray(3, '\0');
        out += encode(7); // serial
        out += encode(m_count);
        return out + m_body;
    }

  private:
    // The head is the type byte, a zero byte, the name's 16-bit length, the name padded to four,
    // then a last-change serial. "Gtk/EnableAnimations" has 20 characters, so its head takes 4 +
    // 20 + 4 = 28 bytes.
    void head(quint8 type, const QByteArray &name) {
        m_body += char(type);
        m_body += '\0';
        quint16 length = quint16(name.size());
        char bytes[2];
        if (m_bigEndian)
            qToBigEndian(length, bytes);
        else
            qToLittleEndian(length, bytes);
        // The padding is (4 - size % 4) % 4: a 13-character name gets 3 zero bytes, and a
        // 20-character name gets none.
        m_body += QByteArray(bytes, 2) + name + QByteArray((4 - name.size() % 4) % 4, '\0');
        card32(3); // last-change serial
    }
    void card32(quint32 value) { m_body += encode(value); }
    QByteArray encode(quint32 value) const {
        char bytes[4];
        if (m_bigEndian)
            qToBigEndian(value, bytes);
        else
            qToLittleEndian(value, bytes);
        return QByteArray(bytes, 4);
    }

    bool m_bigEndian;
    QByteArray m_body;
    quint32 m_count = 0;
};
} // namespace

// Reduced motion: the user's choice, the desktop's switch (GSettings on a memory backend,
// kdeglobals, XSettings blobs) and the software-renderer default.
class ReducedMotionTest : public QObject {
    Q_OBJECT
    XdgSandbox m_sandbox;

  private Q_SLOTS:
    void initTestCase() {
        // GNOME's schemas from the system, values in memory only: nothing reaches a real desktop.
        qputenv("GSETTINGS_BACKEND", "memory");
        qputenv("GSETTINGS_SCHEMA_DIR", "/usr/share/glib-2.0/schemas");
    }
    // The settings file is removed before each test, so a choice stored by one test does not reach
    // the next.
    void init() { QFile::remove(ProgramSettings::filePath()); }

    void choiceDesktopAndRenderer_data() {
        QTest::addColumn<MotionPreference::Choice>("choice");
        QTest::addColumn<std::optional<bool>>("desktopAnimates");
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<MotionPreference::Reason>("reason");
        using C = MotionPreference::Choice;
        using R = MotionPreference::Reason;
        // An empty optional stands for a desktop that gives no animation setting at all.
        const std::optional<bool> silent;
        QTest::newRow("hardware, desktop silent")
            << C::followSystem << silent << intel << false << R::noObjection;
        QTest::newRow("hardware, desktop animates")
            << C::followSystem << std::optional(true) << intel << false << R::desktopOn;
        QTest::newRow("hardware, desktop off")
            << C::followSystem << std::optional(false) << intel << true << R::desktopOff;
        QTest::newRow("software GL") << C::followSystem << silent << llvmpipe << true << R::softwareRenderer;
        // GNOME's key is on by default everywhere: it does not outvote the renderer.
        QTest::newRow("software GL, desktop animates")
            << C::followSystem << std::optional(true) << llvmpipe << true << R::softwareRenderer;
        // When the desktop is off on a software renderer, the reason reported is the desktop, not
        // the renderer.
        QTest::newRow("software GL, desktop off")
            << C::followSystem << std::optional(false) << llvmpipe << true << R::desktopOff;
        QTest::newRow("renderer unknown")
            << C::followSystem << silent << QString() << false << R::noObjection;
        // An explicit choice wins over both the desktop and the renderer, and the reason names the
        // choice.
        QTest::newRow("turned off on software GL")
            << C::off << std::optional(false) << llvmpipe << false << R::chosenOff;
        QTest::newRow("turned on on hardware")
            << C::on << std::optional(true) << intel << true << R::chosenOn;
    }
    void choiceDesktopAndRenderer() {
        QFETCH(MotionPreference::Choice, choice);
        QFETCH(std::optional<bool>, desktopAnimates);
        QFETCH(QString, renderer);
        QFETCH(bool, reduced);
        QFETCH(MotionPreference::Reason, reason);
        // The fake desktop source reports whatever value the row gives it.
        FakeDesktopAnimations desktop;
        desktop.set(desktopAnimates);
        MotionPreference preference;
        preference.setDesktopSource(&desktop);
        preference.setRenderer(renderer);
        preference.setChoice(choice);
        QCOMPARE(preference.reducesMotion(), reduced);
        QCOMPARE(preference.reason(), reason);
    }

    void followsTheDesktopAsItChanges() {
        FakeDesktopAnimations desktop;
        MotionPreference preference;
        // The renderer is hardware, so only the desktop decides whether motion is reduced.
        preference.setRenderer(intel);
        preference.setDesktopSource(&desktop);
        QSignalSpy changed(&preference, &MotionPreference::changed);
        desktop.set(false);
        // A single change of the desktop setting emits exactly one changed signal.
        QCOMPARE(changed.size(), 1);
        QVERIFY(preference.reducesMotion());
        desktop.set(true);
        QVERIFY(!preference.reducesMotion());
    }

    void choiceIsStoredAndRead_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<MotionPreference::Choice>("choice");
        using C = MotionPreference::Choice;
        QTest::newRow("absent") << QString() << C::followSystem;
        QTest::newRow("system") << QStringLiteral("system") << C::followSystem;
        QTest::newRow("on") << QStringLiteral("on") << C::on;
        QTest::newRow("off") << QStringLiteral("off") << C::off;
        QTest::newRow("true by hand") << QStringLiteral("true") << C::on;
        // Stored values are matched after trimming and without regard to case, so " OFF " reads as
        // off.
        QTest::newRow("OFF by hand") << QStringLiteral(" OFF ") << C::off;
        // Any unknown word falls back to following the system.
        QTest::newRow("anything else follows") << QStringLiteral("sometimes") << C::followSystem;
    }
    void choiceIsStoredAndRead() {
        QFETCH(QString, stored);
        QFETCH(MotionPreference::Choice, choice);
        // A null row writes nothing, so the key stays absent from the file.
        if (!stored.isNull()) {
            QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
            file.setValue(QString::fromLatin1(MotionPreference::settingsKey), stored);
        }
        // A fresh preference reads the stored choice when it is constructed.
        QCOMPARE(MotionPreference().choice(), choice);
    }

    void turningItOffIsStoredAtOnce() {
        {
            MotionPreference preference;
            preference.setRenderer(llvmpipe);
            QVERIFY(preference.reducesMotion());
            // On a software renderer, off overrides the reduced default at once, before anything
            // is written.
            preference.setChoice(MotionPreference::Choice::off);
            QVERIFY(!preference.reducesMotion());
            // Written on the writer's thread, in a moment.
            QTRY_COMPARE(QSettings(ProgramSettings::filePath(), QSettings::IniFormat)
                             .value(QString::fromLatin1(MotionPreference::settingsKey))
                             .toString(),
                         QStringLiteral("off"));
        }
        // A new object reading the same file stands in for the next start of the program.
        MotionPreference again; // a restart on the same machine
        again.setRenderer(llvmpipe);
        QVERIFY(!again.reducesMotion());
        // Going back to following the system restores the software renderer's reduced default.
        again.setChoice(MotionPreference::Choice::followSystem);
        QVERIFY(again.reducesMotion());
    }

    void softwareRenderers_data() {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << llvmpipe << true;
        QTest::newRow("softpipe") << QStringLiteral("softpipe") << true;
        QTest::newRow("SwiftShader") << QStringLiteral("Google SwiftShader") << true;
        QTest::newRow("ANGLE on SwiftShader")
            << QStringLiteral("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
                              "SwiftShader driver)")
            << true;
        QTest::newRow("old swrast") << QStringLiteral("Software Rasterizer") << true;
        QTest::newRow("Intel") << intel << false;
        QTest::newRow("AMD") << QStringLiteral(
                                    "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)")
                             << false;
        QTest::newRow("virgl") << QStringLiteral("virgl (Intel(R) UHD Graphics)") << false;
        // An empty renderer name is not treated as software.
        QTest::newRow("unknown") << QString() << false;
    }
    void softwareRenderers() {
        QFETCH(QString, renderer);
        QFETCH(bool, software);
        QCOMPARE(GLRenderer::isSoftware(renderer), software);
    }

    void gnomeSwitchFromGSettings() {
        // The schema comes from the system directory and its values live in the memory backend set
        // in initTestCase.
        GSettings *gnome = g_settings_new("org.gnome.desktop.interface");
        g_settings_set_boolean(gnome, "enable-animations", TRUE);
        LinuxDesktopAnimations desktop;
        QCOMPARE(desktop.animationsEnabled(), std::optional(true));
        MotionPreference preference;
        preference.setRenderer(intel);
        preference.setDesktopSource(&desktop);
        QVERIFY(!preference.reducesMotion());

        QSignalSpy changed(&desktop, &DesktopAnimationSource::animationsEnabledChanged);
        g_settings_set_boolean(gnome, "enable-animations", FALSE);
        // The change reaches the source through GLib's signal, hence the polling wait.
        QTRY_COMPARE(desktop.animationsEnabled(), std::optional(false));
        // At least one change signal is required, not exactly one.
        QVERIFY(changed.size() >= 1);
        QVERIFY(preference.reducesMotion());
        QCOMPARE(preference.reason(), MotionPreference::Reason::desktopOff);

        g_settings_set_boolean(gnome, "enable-animations", TRUE);
        QTRY_COMPARE(desktop.animationsEnabled(), std::optional(true));
        // Releases the GSettings object created at the start of the test.
        g_object_unref(gnome);
    }

    void kdeSwitchFromKdeglobals() {
        const QString path = m_sandbox.configHome() + QStringLiteral("/kdeglobals");
        const auto write = [&path](const QByteArray &body) {
            // QSaveFile commits by replacing the file rather than writing in place, so the watcher
            // must cope with the path being swapped.
            QSaveFile file(path); // KDE replaces the file, as here
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
            QVERIFY(file.commit());
        };
        // A factor of 0 under [KDE] means animations are off, even when other groups and keys
        // surround it.
        write(
            "[General]\nColorScheme=BreezeDark\n\n[KDE]\nAnimationDurationFactor=0\nLookAndFeelPackage=x\n");
        LinuxDesktopAnimations desktop;
        QCOMPARE(desktop.animationsEnabled(), std::optional(false));
        // Any factor other than 0 reads as enabled.
        write("[KDE]\nAnimationDurationFactor=0.5\n");
        QTRY_COMPARE(desktop.animationsEnabled(), std::optional(true));
        write("[KDE]\nAnimationDurationFactor=0\n");
        QTRY_COMPARE(desktop.animationsEnabled(), std::optional(false));
        QFile::remove(path);
        QTRY_COMPARE(desktop.animationsEnabled(), std::optional(true)); // GNOME's default remains
    }

    void kdeglobalsFactor_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<std::optional<double>>("factor");
        QTest::newRow("off") << QByteArray("[KDE]\nAnimationDurationFactor=0\n") << std::optional(0.0);
        QTest::newRow("slower") << QByteArray("[KDE]\nAnimationDurationFactor=2\n") << std::optional(2.0);
        // A key with an [$i] flag, spaces around '=', and CRLF line ends still yields its value.
        QTest::newRow("immutable flag, spaces")
            << QByteArray("[KDE]\r\nAnimationDurationFactor[$i] = 0.25\r\n") << std::optional(0.25);
        QTest::newRow("other group") << QByteArray("[General]\nAnimationDurationFactor=0\n")
                                     << std::optional<double>();
        // The key counts only inside [KDE]; a later group ends that section.
        QTest::newRow("group after") << QByteArray(
                                            "[KDE]\nSingleClick=false\n[Other]\nAnimationDurationFactor=0\n")
                                     << std::optional<double>();
        QTest::newRow("not a number")
            << QByteArray("[KDE]\nAnimationDurationFactor=fast\n") << std::optional<double>();
        QTest::newRow("absent") << QByteArray() << std::optional<double>();
    }
    void kdeglobalsFactor() {
        QFETCH(QByteArray, file);
        QFETCH(std::optional<double>, factor);
        QCOMPARE(DesktopAnimationSettings::kdeAnimationDurationFactor(file), factor);
    }

    void xsettingsInteger_data() {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<std::optional<qint32>>("value");
        const QByteArray name("Gtk/EnableAnimations");
        QTest::newRow("off, little-endian")
            << XSettingsBlob(false).integer(name, 0).bytes() << std::optional<qint32>(0);
        QTest::newRow("on, big-endian")
            << XSettingsBlob(true).integer(name, 1).bytes() << std::optional<qint32>(1);
        // The integer is found after entries of other types and sizes, which have to be skipped by
        // their lengths.
        QTest::newRow("after strings and colours") << XSettingsBlob(false)
                                                          .string("Net/ThemeName", "Adwaita-dark")
                                                          .color("Gtk/Colour")
                                                          .integer("Xft/DPI", 98304)
                                                          .integer(name, 0)
                                                          .bytes()
                                                   << std::optional<qint32>(0);
        QTest::newRow("absent") << XSettingsBlob(true).integer("Xft/DPI", 98304).bytes()
                                << std::optional<qint32>();
        QTest::newRow("a string of that name")
            << XSettingsBlob(false).string(name, "0").bytes() << std::optional<qint32>();
        // Removing two bytes cuts the integer's value short, so no value is returned.
        QTest::newRow("cut short") << XSettingsBlob(false).integer(name, 0).bytes().chopped(2)
                                   << std::optional<qint32>();
        QTest::newRow("empty") << QByteArray() << std::optional<qint32>();
        QByteArray lying = XSettingsBlob(false).string("Net/ThemeName", "x").bytes();
        // The offset is the 12-byte header, 4 bytes of type, pad and name length, 13 name bytes
        // padded to 16, and the 4-byte serial, which puts the string's length at offset 36. The
        // byte at +3 is that length's most significant byte in little-endian order, so 1 becomes
        // 0xff000001.
        lying[12 + 4 + 16 + 4 + 3] = '\xff'; // the string's length, far beyond the blob
        QTest::newRow("string length beyond the end") << lying << std::optional<qint32>();
    }
    void xsettingsInteger() {
        QFETCH(QByteArray, blob);
        QFETCH(std::optional<qint32>, value);
        QCOMPARE(DesktopAnimationSettings::xsettingsInteger(blob, "Gtk/EnableAnimations"), value);
    }
};

QTEST_MAIN(ReducedMotionTest)
#include "ReducedMotionTest.moc"
