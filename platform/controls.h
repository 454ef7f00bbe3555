// The two controls that Qt has no exact match for: a label whose left edge is kept in
// exact twips and may lie outside its container, and whose font may shrink to show a wide
// caption whole; and a picture box that shows a picture at its own size from its top-left
// corner, clipped, and holds other controls.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace platform {

inline constexpr int TwipsPerPixel = 15; // 1440 twips per inch at 96 logical dots per inch

int twipsToPixels(double twips);

class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget* parent);

    // The x of the left edge inside the container, in twips, single precision.
    float left() const { return m_left; }
    void setLeft(float twips);

    // Shows the end of a caption wider than the label, cut at the left with "…"; text()
    // keeps the whole caption.
    void setElideLeft(bool on) { m_elideLeft = on; }
    // Shrinks the font just enough to show a caption too wide for the label whole, but never
    // below the size at which widest fits: a caption wider still shows at that size, cut at
    // the left when elideLeft is on. Only the drawing changes; font() and text() stay.
    void setFitWhole(const QString& widest);
    // What the label shows of its caption: the end of it, when the caption is too wide.
    QString shownText() const;
    // The font the caption is drawn in: font(), or a smaller size of it.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What shownText() is, drawn in the font shown.
    QString textIn(const QFont& shown) const;

    float m_left = 0;
    bool m_elideLeft = false;
    QString m_fitWhole;
};

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);

    const QPixmap& picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace platform
