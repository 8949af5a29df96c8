/*
 * Fades in a scaled copy of a photo and reports it as movable once the fade has run out. Crate and
 * Stop both reset the flag and the opacity, so one object serves any number of holds.
 */
#include "composition/collage/ItemSwaper.h"

#include <QPainter>
#include <QVariantAnimation>

namespace Quorbel::Editor::Collage {
namespace {

constexpr double HeldOpacity = 0.7;

} // namespace

ItemSwaper::ItemSwaper(QGraphicsItem* parent) : QGraphicsObject(parent), m_fade(new QVariantAnimation(this))
{
    setZValue(200);
    setOpacity(0);
    // Presses pass through to the items below.
    setAcceptedMouseButtons(Qt::NoButton);
    m_fade->setDuration(FadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(HeldOpacity);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setOpacity(value.toDouble()); });
    // Stopping the animation early does not emit finished, so a cancelled fade leaves the flag
    // false.
    connect(m_fade, &QVariantAnimation::finished, this, [this] { m_mooving = true; });
}

ItemSwaper* ItemSwaper::Crate(QImage source, QPointF p)
{
    m_mooving = false;
    m_fade->stop();
    // boundingRect depends on m_image, so the scene must be told before the image changes.
    prepareGeometryChange();
    m_image = source.isNull() ? QImage() : source.scaled(int(Side), int(Side), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setOpacity(0);
    setPos(p);
    m_fade->start();
    return this;
}

void ItemSwaper::Stop()
{
    m_fade->stop();
    m_mooving = false;
    setOpacity(0);
}

QRectF ItemSwaper::boundingRect() const
{
    return {-m_image.width() / 2.0, -m_image.height() / 2.0, double(m_image.width()), double(m_image.height())};
}

void ItemSwaper::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_image.isNull())
        painter->drawImage(boundingRect().topLeft(), m_image);
}

} // namespace Quorbel::Editor::Collage
