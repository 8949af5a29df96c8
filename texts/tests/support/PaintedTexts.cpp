/*
 * Collects the texts a window paints by rendering it onto a device that has no pixels. The device
 * answers size and resolution queries from the window and hands its engine to the painter. The
 * engine turns each text item into a record in widget coordinates, appended in drawing order, and
 * the finished list is returned after rendering.
 */
#include "texts/tests/support/PaintedTexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

#include <climits>

namespace Quorbel::Testing {

namespace {

// Draws nothing; keeps the text items. With every feature claimed, the
// painter hands over positions in its own (the widget's logical) coordinates.
class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(AllFeatures) {}

    // QPainter gives up on a device whose engine returns false here, and no text would arrive.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    Type type() const override { return User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        QPainter* const painter = this->painter();
        const QPaintDevice* const device = painter ? painter->device() : nullptr;
        // The cast below is valid only for a widget, so text painted on another kind of device is
        // dropped.
        if (!device || device->devType() != QInternal::Widget || item.text().isEmpty())
            return;
        const auto* const widget = static_cast<const QWidget*>(device);
        const QTransform toWidget = painter->worldTransform();
        PaintedText text;
        text.widget = widget;
        text.text = item.text();
        // The position is the baseline's start, not the top: at y 30 with ascent 12 and descent 4,
        // the untransformed box runs from 18 to 34.
        text.drawn = toWidget.mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        text.baseline = toWidget.map(at).y();
        text.clipped = painter->hasClipping();
        text.room = text.clipped ? toWidget.mapRect(painter->clipBoundingRect()) : QRectF(widget->rect());
        texts.append(text);
    }

    QList<PaintedText> texts;
};

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget& window) : m_window(window) {}

    QPaintEngine* paintEngine() const override { return &engine; }

    // Mutable because paintEngine() is const yet must give out a pointer through which the engine
    // can be changed.
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_window.width();
        case PdmHeight:
            return m_window.height();
        case PdmWidthMM:
        case PdmHeightMM:
            // Millimetres at 96 dots per inch: 960 pixels give 254. Multiplying first keeps the
            // integer division from losing more than a fraction.
            return (metric == PdmWidthMM ? m_window.width() : m_window.height()) * 254 / 960;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        // The window's own resolution, so that fonts measure as on screen.
        case PdmDpiX:
            return m_window.logicalDpiX();
        case PdmDpiY:
            return m_window.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_window.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_window.physicalDpiY();
        default:
            return 0;
        }
    }

private:
    // Held by reference, so the window must outlive the device.
    const QWidget& m_window;
};

} // namespace

QList<PaintedText> PaintedTexts::Of(QWidget& window)
{
    RecordingDevice device(window);
    window.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.engine.texts;
}

} // namespace Quorbel::Testing
