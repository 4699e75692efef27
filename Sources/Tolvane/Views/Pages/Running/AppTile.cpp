/*
 * A button that paints one application as a plate holding its icon, a running dot and its name.
 * The icon is fetched lazily: the first paint calls takeIcon, which sets m_iconAsked. From then
 * on, a matching iconReady or a new icon name through setApp takes the icon again. Hover and press
 * each drive a short animation, and paintEvent reads their current values to blend the fill, fade
 * in the outline and shrink the plate.
 */
#include "AppTile.h"

#include "Services/IconLoader.h"
#include "Theme/ColorBlend.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"
#include "Views/Kit/PlainToolTip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {
// Up to two centred lines; the second is cut with an ellipsis when the name runs longer.
void drawTwoLines(QPainter &painter, const QRectF &box, const QString &text, const QFont &font) {
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    // A third line is never created. A name that wraps into three lines shows its first line, then
    // the rest of the text elided to the box width.
    for (int i = 0; i < 2; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(box.width());
        const bool last = i == 1;
        const QString rest = text.mid(line.textStart());
        if (last && line.textStart() + line.textLength() < text.size())
            lines << metrics.elidedText(rest, Qt::ElideRight, box.width());
        else
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    painter.setFont(font);
    qreal y = box.top();
    for (const QString &line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, line);
        y += metrics.height() - 1;
    }
}
} // namespace

namespace {
constexpr int iconSide = 48;
} // namespace

AppTile::AppTile(const CatalogApp &app, IconLoader &icons, QWidget *parent)
    : QAbstractButton(parent), m_icons(icons) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    for (QVariantAnimation *animation : {&m_hover, &m_press}) {
        animation->setDuration(120);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(0.0);
        animation->setEndValue(0.0);
        connect(animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    connect(this, &QAbstractButton::pressed, this, [this] { animate(m_press, 1); });
    connect(this, &QAbstractButton::released, this, [this] { animate(m_press, 0); });
    connect(&icons, &IconLoader::iconReady, this, [this](const QString &iconName, int side) {
        // Icons for other names or sizes are ignored, as are any that arrive before this tile has
        // asked.
        if (!m_iconAsked || iconName != m_app.iconName || side != iconSide) return;
        takeIcon();
        update();
    });
    setApp(app);
}

void AppTile::takeIcon() {
    m_iconAsked = true;
    // A missing icon becomes a null pixmap, which paintEvent replaces with a generic symbol. The
    // device pixel ratio goes to the loader along with the side.
    m_icon = m_icons.icon(m_app.iconName, iconSide, devicePixelRatioF()).value_or(QPixmap());
}

void AppTile::setApp(const CatalogApp &app) {
    if (app == m_app) return;
    const bool newIcon = app.iconName != m_app.iconName;
    m_app = app;
    if (newIcon && m_iconAsked) takeIcon();
    setAccessibleName(app.name);
    // The tooltip is the bundle identifier when there is one, otherwise the application URL as a
    // local file path.
    setToolTip(plainToolTip(app.bundleIdentifier ? *app.bundleIdentifier : app.url.toLocalFile()));
    update();
}

void AppTile::animate(QVariantAnimation &animation, qreal target) {
    // Restarting from the current value lets a hover or press reverse mid-way without a jump.
    const qreal current = animation.currentValue().toReal();
    animation.stop();
    animation.setStartValue(current);
    animation.setEndValue(target);
    animation.start();
}

void AppTile::enterEvent(QEnterEvent *event) {
    QAbstractButton::enterEvent(event);
    if (m_hovering) return;
    m_hovering = true;
    animate(m_hover, 1);
}

void AppTile::leaveEvent(QEvent *event) {
    QAbstractButton::leaveEvent(event);
    if (!m_hovering) return;
    m_hovering = false;
    animate(m_hover, 0);
}

void AppTile::paintEvent(QPaintEvent *) {
    if (!m_iconAsked) takeIcon();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const qreal hover = m_hover.currentValue().toReal();
    const qreal press = m_press.currentValue().toReal();
    const QRectF bounds = QRectF(rect());
    const qreal scale = 1 - 0.02 * press;
    painter.translate(bounds.center());
    painter.scale(scale, scale);
    painter.translate(-bounds.center());

    QPainterPath plate;
    plate.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    const QColor resting = withOpacity(HalvexTheme::contentBackgroundPure(), 0.55);
    // The resting fill is blended toward the hover fill by the hover value, then toward the
    // selection fill by the press value.
    const QColor fill = blendColor(blendColor(resting, HalvexTheme::hoverFill(), hover),
                                   HalvexTheme::selectionFillActive(), press);
    painter.fillPath(plate, fill);
    if (hover > 0) {
        painter.setPen(QPen(withOpacity(HalvexToken::iceCyan(), 0.45 * hover), 1));
        painter.drawPath(plate);
    }

    // The 48 px icon is centred horizontally, 10 px from the top; in a 96 px wide tile it spans x
    // 24 to 72. The pixmap is drawn whole into that rect, whatever its pixel size.
    const QRectF iconRect((bounds.width() - iconSide) / 2, 10, iconSide, iconSide);
    if (m_icon.isNull())
        SymbolIcon::paint(painter, iconRect, QStringLiteral("macwindow"), 34, HalvexToken::textTertiary());
    else
        painter.drawPixmap(iconRect, m_icon, QRectF(QPointF(0, 0), QSizeF(m_icon.size())));
    if (m_app.isRunning) {
        // The 8 px dot is centred 2 px right of and 2 px above the icon's top-right corner, and
        // its inset ring in the canvas colour sets it off from the icon.
        const QRectF dot(iconRect.right() - 4 + 2, iconRect.top() - 4 - 2, 8, 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(HalvexToken::emerald());
        painter.drawEllipse(dot);
        painter.setPen(QPen(HalvexToken::canvas(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    painter.setPen(HalvexToken::textPrimary());
    // The name box starts 8 px below the icon, is inset 8 px on each side and is 28 px tall.
    drawTwoLines(painter, QRectF(8, iconRect.bottom() + 8, bounds.width() - 16, 28), m_app.name,
                 HalvexFont::system(11, HalvexFont::Medium));
}
