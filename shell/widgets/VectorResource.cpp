/*
 * Draws named SVG icons, either as a widget or as a standalone pixmap, both fed by one shared
 * dictionary. Setting a name swaps in a new renderer and empties the cached picture; the next
 * paint refills the cache, and later paints only copy it. A resize empties it as well.
 */
#include "shell/widgets/VectorResource.h"

#include "core/diagnostics/DebugHelper.h"

#include <QPainter>
#include <QSvgRenderer>

#include <exception>
#include <utility>

namespace Quorbel {

VectorResource::VectorResource(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

VectorResource::~VectorResource() = default;

VectorResourceDictionary& VectorResource::ResourceDictionary()
{
    static VectorResourceDictionary dictionary;
    return dictionary;
}

void VectorResource::SetResourceName(const QString& name)
{
    m_resourceName = name;
    try {
        // The lookup may throw, so the new renderer is completed in a local first; on failure
        // m_renderer and m_cache stay untouched, though m_resourceName already holds the new name.
        auto renderer = std::make_unique<QSvgRenderer>(ResourceDictionary().Lookup(name));
        renderer->setAspectRatioMode(Qt::KeepAspectRatio);
        m_renderer = std::move(renderer);
        m_cache = {};
        update();
    } catch (...) {
        DebugHelper::Log(std::current_exception(), QStringLiteral("VectorResource excaption"));
    }
}

QPixmap VectorResource::Picture(const QString& name, QSize size, qreal ratio)
{
    if (size.isEmpty())
        return {};
    QSvgRenderer renderer;
    try {
        renderer.load(ResourceDictionary().Lookup(name));
    } catch (...) {
        DebugHelper::Log(std::current_exception(), QStringLiteral("VectorResource excaption"));
        return {};
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    // The pixmap is sized in device pixels but painted in logical ones: a size of 24x24 at ratio
    // 1.5 gives 36x36 pixels, while the render rectangle stays 24x24.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}

QSize VectorResource::sizeHint() const { return {24, 24}; }

void VectorResource::resizeEvent(QResizeEvent* event)
{
    m_cache = {};
    QWidget::resizeEvent(event);
}

void VectorResource::paintEvent(QPaintEvent*)
{
    if (!m_renderer || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_cache.isNull()) {
        m_cache = QPixmap(size() * ratio);
        m_cache.setDevicePixelRatio(ratio);
        // A new pixmap's content is uninitialised, so it is cleared before the icon is drawn over
        // it.
        m_cache.fill(Qt::transparent);
        QPainter cachePainter(&m_cache);
        cachePainter.setRenderHint(QPainter::Antialiasing);
        m_renderer->render(&cachePainter, QRectF(QPointF(0, 0), QSizeF(size())));
    }
    QPainter(this).drawPixmap(0, 0, m_cache);
}

} // namespace Quorbel
