#pragma once

#include <QHash>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace Quorbel::Platform {
struct ManipulationCompletedRoutedEventArgs;
struct ManipulationDeltaRoutedEventArgs;
struct ManipulationStartedRoutedEventArgs;
struct PointerRoutedEventArgs;
} // namespace Quorbel::Platform

namespace Quorbel::Editor {

class TiltShift;

// MainGrid of the tilt-shift page: the surface over the preview that draws
// the focus overlay (RectGrid with its two bands, guides, handles and pivot)
// from the page's state and hands each gesture to the handler of the element
// it began on. The overlay turns with RectTRansform, which widgets cannot,
// so its elements are drawn and hit-tested here in RectGrid's own frame.
class TiltShiftOverlay final : public QWidget {
    Q_OBJECT

public:
    // The elements a gesture can begin on, topmost first.
    enum class Element { None, rotateEllipse, TopSmallResizer, BottomSmallResizer, TopG, BottomG, Band };

    TiltShiftOverlay(TiltShift& page, QWidget* parent);
    ~TiltShiftOverlay() override;

    // The element under a point of the overlay (its own pixels).
    Element ElementAt(QPointF point) const;
    // Centres of the handles in RectGrid's frame.
    QPointF HandleCentre(Element element) const;
    // A point of the overlay in RectGrid's frame.
    QPointF ToRectGrid(QPointF point) const;
    // The page's icons are drawn at these sizes.
    static constexpr double OuterIconHeight = 22;
    static constexpr double InnerIconHeight = 16;
    double OuterIconWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Started(Platform::ManipulationStartedRoutedEventArgs& e);
    void Delta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void Completed(Platform::ManipulationCompletedRoutedEventArgs& e);
    void Released(Platform::PointerRoutedEventArgs& e);
    void DrawIcon(class QPainter& painter, const QString& name, QRectF rect);

    TiltShift& m_page;
    Element m_active = Element::None;
    QHash<QString, std::shared_ptr<QSvgRenderer>> m_icons;
};

} // namespace Quorbel::Editor
