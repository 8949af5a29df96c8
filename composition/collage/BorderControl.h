#pragma once

#include <QGraphicsObject>
#include <QSizeF>

#include <functional>

class QParallelAnimationGroup;
class QVariantAnimation;

namespace Quorbel::Editor::Collage {

// The outline that marks a free-form item: SetREct glides it to a
// rectangle (position, size, turn in degrees about its top-left corner).
// It starts with no size.
class BorderControl : public QGraphicsObject {
    Q_OBJECT

public:
    static constexpr int GlideMilliseconds = 200;

    explicit BorderControl(QGraphicsItem* parent = nullptr);
    ~BorderControl() override;

    QSizeF Size() const { return m_size; }
    bool IsGliding() const;
    void SetREct(double x, double y, double w, double h, double a);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QVariantAnimation* Glide(const std::function<void(double)>& apply);

    QSizeF m_size{0, 0};
    QParallelAnimationGroup* m_anim;
    QVariantAnimation* m_animW;
    QVariantAnimation* m_animH;
    QVariantAnimation* m_animX;
    QVariantAnimation* m_animY;
    QVariantAnimation* m_animA;
};

} // namespace Quorbel::Editor::Collage
