#pragma once

#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

namespace Quorbel {

// The parts of a list row, laid out once as for left to right, placed for
// the row's direction: in a right-to-left row every part is mirrored across
// the row, so the picture, the name and the button keep their order from the
// row's start, and a text aligned to the start of its part stays there.
// Names and other people's text drawn in a row are shortened with the
// ellipsis at their own end and isolated, so each reads in its own direction
// inside the row's ("Vintage Iv…", "@bea" beside an Arabic sentence,
// "Lovely light!").
class RowDirection {
public:
    RowDirection(const QRect& row, Qt::LayoutDirection direction) : row(row), direction(direction) {}

    const QRect& Row() const { return row; }
    Qt::LayoutDirection Direction() const { return direction; }
    bool RightToLeft() const { return direction == Qt::RightToLeft; }
    // Where a part laid out left to right lies in this row.
    QRect Place(const QRect& part) const;
    // A point of the row in the left-to-right layout, for hit tests.
    QPoint Logical(QPoint point) const;
    // An alignment meant for left to right, as this row draws it: mirrored
    // and absolute, whatever direction the painter has.
    Qt::Alignment Align(Qt::Alignment alignment) const;
    // Draws a text of the row's own (a sentence of the table) in the part
    // laid out left to right, as aligned there, in the row's direction.
    void DrawText(QPainter& painter, const QRect& part, Qt::Alignment alignment, const QString& text) const;
    // Draws a name or another person's text the same way, shortened to the
    // part's width and isolated.
    void DrawUserText(QPainter& painter, const QRect& part, Qt::Alignment alignment, const QString& text) const;

    // A text shortened to width with its ellipsis at its own end, then
    // isolated from the text around it.
    static QString Fitted(const QString& text, const QFontMetrics& metrics, int width);

private:
    QRect row;
    Qt::LayoutDirection direction;
};

} // namespace Quorbel
