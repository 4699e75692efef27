/*
 * Decides whether motion is reduced from the user's stored choice, the desktop's animation switch
 * and the OpenGL renderer, and forwards the answer to a MotionGate. Each setter changes one input
 * and emits changed; reason ranks the inputs, and reducesMotion maps the reason to yes or no.
 */
#include "MotionPreference.h"

#include "Platform/DesktopAnimationSource.h"
#include "Platform/GLRenderer.h"
#include "Services/MotionGate.h"
#include "Services/ProgramSettings.h"

namespace {
const QString settingsKeyName = QString::fromLatin1(MotionPreference::settingsKey);
} // namespace

MotionPreference::MotionPreference(QObject *parent)
    : QObject(parent), m_choice(parseChoice(ProgramSettings::open()->value(settingsKeyName).toString())) {}

void MotionPreference::feed(MotionGate &gate) {
    const auto pass = [this, &gate] { gate.setReducedMotion(reducesMotion()); };
    // The gate is the connection's context, so the link ends with the gate; the direct call gives
    // it the current answer at once.
    connect(this, &MotionPreference::changed, &gate, pass);
    pass();
}

void MotionPreference::setDesktopSource(DesktopAnimationSource *source) {
    if (m_desktop == source) return;
    // Drops the old source's connections so its changes no longer reach this object.
    if (m_desktop) disconnect(m_desktop, nullptr, this, nullptr);
    m_desktop = source;
    if (source)
        connect(source, &DesktopAnimationSource::animationsEnabledChanged, this, &MotionPreference::changed);
    Q_EMIT changed();
}

void MotionPreference::setRenderer(const QString &renderer) {
    if (renderer == m_renderer) return;
    m_renderer = renderer;
    m_softwareRenderer = GLRenderer::isSoftware(renderer);
    Q_EMIT changed();
}

void MotionPreference::setChoice(Choice choice) {
    if (choice == m_choice) return;
    m_choice = choice;
    ProgramSettings::store(m_writer, {{settingsKeyName, storedName(choice)}});
    Q_EMIT changed();
}

MotionPreference::Reason MotionPreference::reason() const {
    if (m_choice == Choice::on) return Reason::chosenOn;
    if (m_choice == Choice::off) return Reason::chosenOff;
    // With followSystem, a desktop that says off wins, then a software renderer: desktop on plus a
    // software renderer still gives softwareRenderer, and so reduced motion.
    const std::optional<bool> desktop = m_desktop ? m_desktop->animationsEnabled() : std::nullopt;
    if (desktop == false) return Reason::desktopOff;
    if (m_softwareRenderer) return Reason::softwareRenderer;
    // noObjection means no answer from the desktop and a renderer not known to be software.
    return desktop ? Reason::desktopOn : Reason::noObjection;
}

bool MotionPreference::reducesMotion() const {
    switch (reason()) {
    case Reason::chosenOn:
    case Reason::desktopOff:
    case Reason::softwareRenderer:
        return true;
    case Reason::chosenOff:
    case Reason::desktopOn:
    case Reason::noObjection:
        break;
    }
    return false;
}

MotionPreference::Choice MotionPreference::parseChoice(const QString &stored) {
    // Case and surrounding space are ignored, so " TRUE" reads as on; empty or unknown text
    // follows the system.
    const QString value = stored.trimmed().toLower();
    if (value == QLatin1String("on") || value == QLatin1String("true")) return Choice::on;
    if (value == QLatin1String("off") || value == QLatin1String("false")) return Choice::off;
    return Choice::followSystem;
}

QString MotionPreference::storedName(Choice choice) {
    switch (choice) {
    case Choice::on:
        return QStringLiteral("on");
    case Choice::off:
        return QStringLiteral("off");
    case Choice::followSystem:
        break;
    }
    return QStringLiteral("system");
}
