#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

namespace Quorbel::Testing {

// One text as a widget's painting drew it: what a delegate, a style or a
// drawText call put on screen, whether or not any property of the widget
// holds it.
struct PaintedText {
    const QWidget* widget = nullptr; // the widget whose paint event drew it
    QString text;
    QRectF drawn;          // where its glyphs went, in the widget's coordinates
    QRectF room;           // the clip it was drawn under, else the widget's rectangle
    bool clipped = false;  // room is a clip the painter was given
    qreal baseline = 0;    // the y of its line, in the widget's coordinates
};

// Renders a window with its visible children through a paint device whose
// engine draws nothing and keeps every text item with where it was drawn.
class PaintedTexts {
public:
    static QList<PaintedText> Of(QWidget& window);
};

} // namespace Quorbel::Testing
