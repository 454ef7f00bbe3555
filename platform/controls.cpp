#include "platform/controls.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The largest point size, up to the font's own, at which text is at most room wide on device.
qreal fittingPointSize(QFont font, const QString& text, qreal room, const QPaintDevice* device)
{
    constexpr qreal SmallestSize = 1; // ends the search in a label too narrow for any text
    constexpr qreal Step = 0.1;
    Q_ASSERT(font.pointSizeF() > 0);
    qreal size = font.pointSizeF();
    while (size > SmallestSize) {
        font.setPointSizeF(size);
        const qreal width = QFontMetricsF(font, device).horizontalAdvance(text);
        if (width <= room)
            return size;
        // Widths grow about in step with the size; hinting rounds them, hence the steps.
        size = std::min(size * room / width, size - Step);
    }
    return SmallestSize;
}

} // namespace

int twipsToPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void Label::setLeft(float twips)
{
    m_left = twips;
    move(twipsToPixels(twips), y());
}

void Label::setFitWhole(const QString& widest)
{
    m_fitWhole = widest;
    update();
}

void Label::paintEvent(QPaintEvent* event)
{
    if (!m_elideLeft && m_fitWhole.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QFont shown = shownFont();
    painter.setFont(shown);
    painter.setPen(palette().color(foregroundRole()));
    // The caption stands at the top: a smaller size keeps the baseline of the label's own, so
    // the digits do not climb as a number grows.
    QRectF area = contentsRect();
    area.setTop(area.top() + QFontMetricsF(font(), this).ascent() -
                QFontMetricsF(shown, this).ascent());
    painter.drawText(area, int(alignment()), textIn(shown));
}

QString Label::shownText() const
{
    return textIn(shownFont());
}

QString Label::textIn(const QFont& shown) const
{
    if (!m_elideLeft)
        return text();
    return QFontMetricsF(shown, this).elidedText(text(), Qt::ElideLeft, contentsRect().width());
}

QFont Label::shownFont() const
{
    if (m_fitWhole.isEmpty())
        return font();
    const qreal room = contentsRect().width();
    QFont shown = font();
    shown.setPointSizeF(std::max(fittingPointSize(font(), text(), room, this),
                                 fittingPointSize(font(), m_fitWhole, room, this)));
    return shown;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // At a whole scale each picture pixel is a square of screen pixels; between whole scales
    // they would be uneven, so the picture is smoothed instead.
    const qreal scale = devicePixelRatioF();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::floor(scale));
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace platform
