/*
 * Builds the heads-up bar that holds a search field, a fading hint, a Ctrl+K key cap, a slanted
 * divider and a live clock. The text input is a borderless, transparent QLineEdit laid over a
 * painted section. User edits emit searchTextEdited and validateSearch, while setSearchText emits
 * only validateSearch. The frame, section, key cap, divider and clock dot are cached in m_back,
 * keyed on whether the hint is a warning; the hint and clock text are painted live on every paint.
 * A single-shot timer ticks the clock, and only while the bar is visible and the gate reports it
 * as seen.
 */
#include "TacticalSearchClockBar.h"

#include "Services/MotionGate.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTime>
#include <QVariantAnimation>

using namespace TacticalHUD;

namespace {
constexpr qreal chamfer = 8;
constexpr qreal sidePadding = 10;
constexpr qreal sectionHeight = 28;
constexpr qreal sectionPadding = 9;
constexpr qreal sectionSpacing = 7;
constexpr qreal iconBox = 13;
constexpr qreal hairlineSpace = 10;
constexpr qreal clockTrailing = 2;
constexpr qreal dotSize = 5;
constexpr qreal clockSpacing = 7;
// The placeholder also serves as the field's accessible name.
const QString keyCap = QStringLiteral("Ctrl+K");
const QString placeholder = QStringLiteral("搜索项目 / 基地 / 远程");

const QFont &fieldFont() {
    static const QFont font = TacticalDrawing::font(12, QFont::Medium);
    return font;
}
const QFont &hintFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::Medium);
    return font;
}
const QFont &keyCapFont() {
    static const QFont font = TacticalDrawing::font(9, QFont::DemiBold, true);
    return font;
}
const QFont &clockFont() {
    static const QFont font = TacticalDrawing::font(14, QFont::DemiBold, true);
    return font;
}

// Pads the key cap text by 5 px on each side.
qreal keyCapWidth() {
    return TacticalDrawing::textWidth(keyCapFont(), keyCap) + 10;
}

qreal clockSectionWidth() {
    // Measured on a fixed sample rather than the current time, so the section width does not
    // change from tick to tick.
    return dotSize + clockSpacing + TacticalDrawing::textWidth(clockFont(), QStringLiteral("00:00:00"));
}
} // namespace

TacticalSearchClockBar::TacticalSearchClockBar(MotionGate &gate, QWidget *parent)
    : QWidget(parent), m_gate(gate), m_field(new QLineEdit(this)), m_hintFade(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedHeight(barHeight);
    setMinimumWidth(240);

    m_field->setFrame(false);
    // Only a click or a focus token puts the caret here, never the window's first focus.
    m_field->setFocusPolicy(Qt::ClickFocus);
    m_field->setFont(fieldFont());
    m_field->setPlaceholderText(placeholder);
    m_field->setAccessibleName(placeholder);
    // The field draws no frame or background, so the painted section shows through it.
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, at(white, 0.92));
    palette.setColor(QPalette::PlaceholderText, at(white, 0.3));
    palette.setColor(QPalette::Highlight, at(iceCyan, 0.35));
    palette.setColor(QPalette::HighlightedText, white);
    m_field->setPalette(palette);
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    // Watches the field's focus changes; the filter never consumes them.
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textChanged, this, &TacticalSearchClockBar::onFieldTextChanged);

    m_hintFade->setDuration(200);
    m_hintFade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_hintFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_hintOpacity = value.toReal();
        update(searchSection().toAlignedRect());
    });
    // After a fade-out ends, the kept hint text is dropped and the field takes back its room. If a
    // hint came back during the fade, m_hint is set and the text stays.
    connect(m_hintFade, &QVariantAnimation::finished, this, [this] {
        if (!m_hint) {
            m_shownHint.clear();
            layoutField();
        }
    });

    m_clock.setSingleShot(true);
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, [this] {
        // Each tick counts a frame with the gate, repaints only the clock's rectangle and re-arms
        // the timer.
        m_gate.countFrame();
        update(clockRect().toAlignedRect());
        scheduleClockTick();
    });
    connect(&gate, &MotionGate::changed, this, &TacticalSearchClockBar::syncClock);
}

void TacticalSearchClockBar::setSearchText(const QString &text) {
    if (m_text == text) return;
    // m_text is updated before the field, so the field's change signal is ignored and no
    // searchTextEdited is emitted.
    m_text = text;
    m_field->setText(text); // onFieldTextChanged sees no difference and stays quiet
    Q_EMIT validateSearch(text);
}

void TacticalSearchClockBar::onFieldTextChanged(const QString &text) {
    if (text == m_text) return;
    m_text = text;
    Q_EMIT searchTextEdited(text);
    Q_EMIT validateSearch(text);
}

void TacticalSearchClockBar::setSearchHint(const std::optional<QString> &hint) {
    if (m_hint == hint) return;
    // Only a change between having a hint and having none fades; swapping one hint text for
    // another changes it at once.
    const bool appearing = hint && !m_hint;
    const bool disappearing = !hint && m_hint;
    m_hint = hint;
    if (hint) m_shownHint = *hint;
    if (appearing || disappearing) {
        m_hintFade->stop();
        // The fade starts from the current opacity, so reversing midway continues smoothly instead
        // of jumping.
        m_hintFade->setStartValue(m_hintOpacity);
        m_hintFade->setEndValue(appearing ? 1.0 : 0.0);
        if (isVisible()) {
            m_hintFade->start();
        } else {
            // When hidden, the bar snaps to the end state, including clearing the text once the
            // hint is gone.
            m_hintOpacity = appearing ? 1.0 : 0.0;
            m_shownHint = hint.value_or(QString());
        }
    }
    layoutField();
    update();
}

bool TacticalSearchClockBar::isWarningHint(const std::optional<QString> &hint) {
    // A hint counts as a warning when it contains the character 无; this switches the section
    // border and hint text to orange.
    return hint && hint->contains(QStringLiteral("无"));
}

QString TacticalSearchClockBar::clockText(const QTime &time) {
    // Uses a 24-hour, zero-padded format, for example "09:05:03".
    return time.toString(QStringLiteral("HH:mm:ss"));
}

void TacticalSearchClockBar::setFocusToken(int token) {
    if (m_focusToken == token) return;
    m_focusToken = token;
    // A token change before the first show is only recorded and does not move focus. Select-all
    // makes typing replace the current query.
    if (m_appeared) {
        m_field->setFocus(Qt::OtherFocusReason);
        m_field->selectAll();
    }
}

void TacticalSearchClockBar::setResignToken(int token) {
    if (m_resignToken == token) return;
    m_resignToken = token;
    if (m_appeared) m_field->clearFocus();
}

bool TacticalSearchClockBar::isSearchFocused() const {
    return m_field->hasFocus();
}

bool TacticalSearchClockBar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        Q_EMIT searchFocusedChanged(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

QRectF TacticalSearchClockBar::clockRect() const {
    // Adds 8 px on each side of the clock section to cover anti-aliasing. At a width of 400 the
    // section ends at 388, and the rectangle reaches 396.
    const qreal width = clockSectionWidth();
    const qreal right = this->width() - sidePadding - clockTrailing;
    return QRectF(right - width - 8, 0, width + 16, barHeight);
}

QRectF TacticalSearchClockBar::searchSection() const {
    // The section ends before the clock section, a hairline gap on each side of the divider, and
    // the divider's 1 px. Its width never goes below zero.
    const qreal right = width() - sidePadding - clockTrailing - clockSectionWidth() - 2 * hairlineSpace - 1;
    return QRectF(sidePadding, (barHeight - sectionHeight) / 2, qMax(0.0, right - sidePadding),
                  sectionHeight);
}

qreal TacticalSearchClockBar::hintWidth() const {
    // Measures m_shownHint rather than m_hint, so the room stays reserved while a removed hint
    // fades out.
    return m_shownHint.isEmpty() ? 0 : TacticalDrawing::textWidth(hintFont(), m_shownHint);
}

void TacticalSearchClockBar::layoutField() {
    const QRectF section = searchSection();
    // The field starts after the magnifier icon and a gap, and ends before the key cap and, when a
    // hint is shown, before the hint as well.
    const qreal left = section.left() + sectionPadding + iconBox + sectionSpacing;
    qreal right = section.right() - sectionPadding - keyCapWidth() - sectionSpacing;
    // The hint keeps its full width; the field gives up room first.
    if (!m_shownHint.isEmpty()) right -= hintWidth() + sectionSpacing;
    const int fieldHeight = 20;
    m_field->setGeometry(
        QRectF(left, section.center().y() - fieldHeight / 2.0, qMax(0.0, right - left), fieldHeight)
            .toRect());
}

void TacticalSearchClockBar::resizeEvent(QResizeEvent *event) {
    layoutField();
    QWidget::resizeEvent(event);
}

void TacticalSearchClockBar::showEvent(QShowEvent *event) {
    m_appeared = true;
    // m_appeared lets later focus tokens act, and syncClock starts the clock if the gate allows
    // it.
    syncClock();
    QWidget::showEvent(event);
}

void TacticalSearchClockBar::hideEvent(QHideEvent *event) {
    // Stops the timer directly, since syncClock only runs on show or when the gate changes.
    m_clock.stop();
    QWidget::hideEvent(event);
}

void TacticalSearchClockBar::syncClock() {
    const bool run = isVisible() && m_gate.isSeen();
    // Acts only when the wanted state differs from the timer's, so repeated gate signals do not
    // re-arm a running timer.
    if (run == m_clock.isActive()) return;
    if (!run) {
        m_clock.stop();
        return;
    }
    // Back from being unseen: the time shown is stale.
    update(clockRect().toAlignedRect());
    scheduleClockTick();
}

void TacticalSearchClockBar::scheduleClockTick() {
    // Tick just after each whole second so the shown seconds never lag or skip.
    m_clock.start(1000 - QTime::currentTime().msec() + 5);
}

void TacticalSearchClockBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The warning state is the only value that changes the cached layer, through the section
    // border colour.
    const bool warning = isWarningHint(m_hint);
    painter.drawPixmap(0, 0, m_back.pixmap(this, warning ? 1 : 0, [&](QPainter &layer) {
        const QRectF frame = rect();
        TacticalDrawing::paintGlassBack(layer, frame, chamfer, Glow(at(iceCyan, 0.1), 12, QPointF(0, 3)));
        layer.save();
        layer.setClipPath(ChamferedRectangle{chamfer}.path(frame));
        TacticalDrawing::paintRim(layer, frame, chamfer);
        CornerBracketOverlay{iceCyan, 9, 1.1, 3}.paint(layer, frame);
        layer.restore();

        const QRectF section = searchSection();
        const QPainterPath sectionPath = ChamferedRectangle{4}.path(section);
        layer.fillPath(sectionPath, at(black, 0.32));
        layer.strokePath(sectionPath, QPen(warning ? at(orange, 0.45) : at(iceCyan, 0.28), 0.9));
        TacticalDrawing::paintSymbol(
            layer, QStringLiteral("magnifyingglass"),
            QRectF(section.left() + sectionPadding, section.top(), iconBox, section.height()), 11,
            QFont::DemiBold, at(iceCyan, 0.9), Glow(at(iceCyan, 0.35), 3));

        const qreal capWidth = keyCapWidth();
        const qreal capHeight = 17;
        const QRectF cap(section.right() - sectionPadding - capWidth, section.center().y() - capHeight / 2,
                         capWidth, capHeight);
        QPainterPath capPath;
        capPath.addRoundedRect(TacticalDrawing::insetForStroke(cap, 0.8), 3, 3);
        layer.fillPath(capPath, at(black, 0.35));
        layer.strokePath(capPath, QPen(at(slateBlue, 0.45), 0.8));
        TacticalDrawing::paintText(layer, cap, Qt::AlignCenter, keyCapFont(), at(white, 0.55), keyCap,
                                   std::nullopt, false);

        const qreal hairlineX = section.right() + hairlineSpace + 0.5;
        TacticalDrawing::paintSlantedBar(layer, QPointF(hairlineX, frame.center().y()), QSizeF(1, 22), 14,
                                         {{0, clear}, {0.5, at(iceCyan, 0.65)}, {1, clear}},
                                         Glow(at(iceCyan, 0.3), 2));

        // The clock dot sits at the left edge of the clock section, centred vertically.
        const QPointF dot(frame.right() - sidePadding - clockTrailing - clockSectionWidth() + dotSize / 2,
                          frame.center().y());
        QPainterPath dotPath;
        dotPath.addEllipse(dot, dotSize / 2, dotSize / 2);
        TacticalDrawing::fillWithGlow(layer, dotPath, emerald, Glow(at(emerald, 0.85), 4));
        layer.save();
        layer.setOpacity(0.7);
        layer.setPen(QPen(at(iceCyan, 0.35), 0.6 * 1.8));
        layer.setBrush(Qt::NoBrush);
        // A faint ring at 1.8 times the dot's size surrounds it.
        layer.drawEllipse(dot, dotSize * 1.8 / 2, dotSize * 1.8 / 2);
        layer.restore();
    }));

    if (!m_shownHint.isEmpty() && m_hintOpacity > 0) {
        const QRectF section = searchSection();
        const qreal width = hintWidth();
        // The hint is right-aligned against the key cap. Its colour follows m_shownHint, so a
        // warning stays orange while it fades out.
        const qreal right = section.right() - sectionPadding - keyCapWidth() - sectionSpacing;
        painter.setOpacity(m_hintOpacity);
        TacticalDrawing::paintText(painter, QRectF(right - width, section.top(), width + 1, section.height()),
                                   Qt::AlignLeft | Qt::AlignVCenter, hintFont(),
                                   isWarningHint(m_shownHint) ? at(orange, 0.9) : iceCyan, m_shownHint,
                                   std::nullopt, false);
        painter.setOpacity(1);
    }

    // The time starts after the clock dot and its gap.
    const qreal clockLeft =
        width() - sidePadding - clockTrailing - clockSectionWidth() + dotSize + clockSpacing;
    TacticalDrawing::paintText(painter, QRectF(clockLeft, 0, width() - clockLeft, barHeight),
                               Qt::AlignLeft | Qt::AlignVCenter, clockFont(), at(white, 0.95),
                               clockText(QTime::currentTime()), std::nullopt, false);
}
