#pragma once

#include <QGraphicsObject>
#include <QImage>

class QVariantAnimation;

namespace Quorbel::Editor::Collage {

// The floating copy of a cell's photo that a hold lifts and a drag carries
// to the cell it swaps with. It fades in over FadeMs; only then does it
// follow the pointer (IsMooving), so a move before that is a pan instead.
class ItemSwaper : public QGraphicsObject {
    Q_OBJECT

public:
    static constexpr int FadeMs = 500;
    static constexpr double Side = 120;

    explicit ItemSwaper(QGraphicsItem* parent = nullptr);

    // Starts the fade-in of source centred at p; restarts from nothing when
    // called again.
    ItemSwaper* Crate(QImage source, QPointF p);
    // Ends the gesture: the copy disappears.
    void Stop();
    bool IsMooving() const { return m_mooving; }
    // The copy's centre follows the pointer, in its parent's coordinates.
    void MoveTo(QPointF p) { setPos(p); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QImage m_image;
    bool m_mooving = false;
    QVariantAnimation* m_fade;
};

} // namespace Quorbel::Editor::Collage
