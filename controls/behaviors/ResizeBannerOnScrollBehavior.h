#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QAbstractScrollArea;
class QGraphicsOpacityEffect;
class QVariantAnimation;
class QWidget;

namespace Quorbel {

// Shrinks the banner beside a scrolling element as its content scrolls down
// and lets it grow back near the top, fading it between full and 85 %
// opacity; a touch that starts dragging at the top with the banner folded
// away brings it back in 200 ms. The banner is the first sibling (or the
// element itself) whose object name contains "bannerToHide".
class ResizeBannerOnScrollBehavior : public QObject {
    Q_OBJECT

public:
    static inline const QString BannerName = QStringLiteral("bannerToHide");
    // A widget whose scroll area is not among its children (a photo chooser)
    // names it in this property.
    static constexpr const char* ScrollAreaProperty = "Tag";
    static constexpr double FoldedOpacity = 0.85;
    static constexpr int ExpandMs = 200;

    struct Banner {
        // Unset until the first change: the banner's own height.
        std::optional<double> height;
        double opacity = 1.0;
    };
    // The banner after the content moved from previousOffset to offset.
    static Banner Next(Banner banner, double previousOffset, double offset, double maxHeight);

    // Attaches to the element: finds its banner (std::runtime_error when the
    // element sits in a parent without one) and its scroll area. An element
    // without a parent, or without a scroll area, leaves the behaviour inert.
    explicit ResizeBannerOnScrollBehavior(QWidget* associated);

    static QAbstractScrollArea* GetScrollViewer(QWidget* element);

    QWidget* BannerElement() const { return elem; }
    double MaxHeight() const { return m_maxHeight; }
    bool IsAnimationRunning() const { return m_animationRunning; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void childRootScroll_ViewChanging(int offset);
    void ChildRootScroll_DirectManipulationStarted();
    void Apply(const Banner& banner);

    QPointer<QWidget> elem;
    QPointer<QAbstractScrollArea> m_scroller;
    QPointer<QGraphicsOpacityEffect> m_opacity;
    double previousoff = 0;
    double m_maxHeight = 0;
    Banner m_banner;
    bool m_animationRunning = false;
};

} // namespace Quorbel
