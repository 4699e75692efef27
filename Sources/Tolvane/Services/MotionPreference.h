#pragma once

#include "Services/SupportFileWriter.h"

#include <QObject>
#include <QPointer>
#include <QString>

class DesktopAnimationSource;
class MotionGate;

// Whether the program reduces its motion, and why. The user's choice is stored as `reduceMotion`
// in the settings file (written on the writer's thread): "system" (or absent) follows the desktop,
// "on" and "off" override it.
// Following the desktop reduces motion when the desktop turned its animations off, or, when the
// desktop does not object, when the windows are drawn by a software OpenGL renderer (each frame of
// a window holding the web view then costs a whole-window composite on the CPU).
//
// The program makes one at start-up and has it feed the motion gate; tests make their own.
class MotionPreference : public QObject {
    Q_OBJECT
  public:
    static constexpr auto settingsKey = "reduceMotion";
    enum class Choice { followSystem, on, off };
    enum class Reason { chosenOn, chosenOff, desktopOff, softwareRenderer, desktopOn, noObjection };

    explicit MotionPreference(QObject *parent = nullptr);

    // Keeps `gate`'s reduced-motion answer equal to this one, now and after every change.
    void feed(MotionGate &gate);

    // The desktop's animation switch (may be null: it says nothing). Not owned.
    void setDesktopSource(DesktopAnimationSource *source);
    // GL_RENDERER of the windows' OpenGL driver; empty when unknown.
    void setRenderer(const QString &renderer);
    QString renderer() const { return m_renderer; }
    bool isSoftwareRenderer() const { return m_softwareRenderer; }

    Choice choice() const { return m_choice; }
    // Stores the choice at once.
    void setChoice(Choice choice);
    bool reducesMotion() const;
    Reason reason() const;

    static Choice parseChoice(const QString &stored);
    static QString storedName(Choice choice);

  Q_SIGNALS:
    // The choice, the desktop's switch or the renderer changed; the answer may be the same.
    void changed();

  private:
    QPointer<DesktopAnimationSource> m_desktop;
    QString m_renderer;
    bool m_softwareRenderer = false;
    Choice m_choice;
    SupportFileWriter m_writer{this};
};
