#include "platform/controls.h"

#include <QPainter>
#include <cmath>

namespace platform {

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

void Label::paintEvent(QPaintEvent* event)
{
    if (!m_elideLeft) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), shownText());
}

QString Label::shownText() const
{
    if (!m_elideLeft)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideLeft, contentsRect().width());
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
