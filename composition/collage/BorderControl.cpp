/*
 * Draws a white outline that glides from where it is to where SetREct sends it. Five animations,
 * for width, height, x, y and turn, run in one parallel group with the same duration, and each
 * step writes straight into the item. The item's own geometry is thus the state that the next
 * glide starts from.
 */
#include "composition/collage/BorderControl.h"

#include <QPainter>
#include <QParallelAnimationGroup>
#include <QVariantAnimation>

namespace Quorbel::Editor::Collage {

BorderControl::BorderControl(QGraphicsItem* parent) : QGraphicsObject(parent), m_anim(new QParallelAnimationGroup(this))
{
    m_animW = Glide([this](double w) {
        // Must come before the size changes, since boundingRect depends on it and the scene would
        // otherwise keep stale bounds.
        prepareGeometryChange();
        m_size.setWidth(w);
    });
    m_animH = Glide([this](double h) {
        prepareGeometryChange();
        m_size.setHeight(h);
    });
    m_animX = Glide([this](double x) { setX(x); });
    m_animY = Glide([this](double y) { setY(y); });
    m_animA = Glide([this](double a) { setRotation(a); });
    // Clicks pass through the outline to the items beneath it.
    setAcceptedMouseButtons(Qt::NoButton);
}

BorderControl::~BorderControl() = default;

QVariantAnimation* BorderControl::Glide(const std::function<void(double)>& apply)
{
    auto* animation = new QVariantAnimation;
    animation->setDuration(GlideMilliseconds);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [apply](const QVariant& value) { apply(value.toDouble()); });
    // The group takes ownership, which is why the animation is made without a parent.
    m_anim->addAnimation(animation);
    return animation;
}

bool BorderControl::IsGliding() const
{
    return m_anim->state() == QAbstractAnimation::Running;
}

void BorderControl::SetREct(double x, double y, double w, double h, double a)
{
    // Stopping leaves the values where they are: a glide of x from 0 to 100 interrupted at 40
    // continues from 40, without a jump.
    m_anim->stop();
    const std::pair<QVariantAnimation*, std::pair<double, double>> glides[] = {
        {m_animW, {m_size.width(), w}}, {m_animH, {m_size.height(), h}}, {m_animX, {pos().x(), x}},
        {m_animY, {pos().y(), y}},      {m_animA, {rotation(), a}},
    };
    for (const auto& [animation, range] : glides) {
        animation->setStartValue(range.first);
        animation->setEndValue(range.second);
    }
    m_anim->start();
}

QRectF BorderControl::boundingRect() const
{
    // The pen is 3 wide and centred on the edge, so it reaches 1.5 outside; the margin of 2 covers
    // that.
    return QRectF(QPointF(0, 0), m_size).adjusted(-2, -2, 2, 2);
}

void BorderControl::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_size.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::white, 3));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(QPointF(0, 0), m_size));
}

} // namespace Quorbel::Editor::Collage
