#pragma once

#include <QPoint>
#include <QPointF>
#include <QSizeF>

#include <Qt>

namespace Quorbel {

// What the browser's strip does with touch, wheel and double taps, apart from
// the widgets: one manipulation (a swipe that pages, a drag upwards that pulls
// in the related section, a pinch that zooms, a pan of a zoomed photo), the
// double-tap zoom and the mouse wheel. Distances are view pixels; the zoom is
// the current photo's scale with its offset, a view point p of the unzoomed
// photo being drawn at p × Scale + Offset.
class BrowserGestures {
public:
    static constexpr double MinScale = 1.0;
    static constexpr double MaxScale = 5.0;
    // A pinch that ends below this returns to the unzoomed photo.
    static constexpr double KeepZoomScale = 1.1;
    static constexpr double DoubleTapScale = 3.0;
    // The share of the width a swipe must cross to page.
    static constexpr double PageSwipeShare = 0.3;

    enum class Outcome { None, GoNext, GoPrevious, OpenRelated, SpringBack, ZoomEnded };
    enum class WheelAction { None, GoNext, GoPrevious, Zoom };

    explicit BrowserGestures(QSizeF view = {}) : view(view) {}
    void SetViewSize(QSizeF size) { view = size; }

    void Started();
    // One step: translation (dx, dy), pinch scale and the pinch centre in the
    // view. Answers true when the swipe crossed the whole width: the caller
    // then completes the manipulation at once.
    bool Delta(QPointF translation, double scale, QPointF centre, bool canOpenRelated);
    // A pinch step worked out elsewhere (the fingers' own rule): the zoom it
    // leaves, held within MinScale … MaxScale. It ends like a pinch of Delta.
    void Pinched(double newScale, QPointF newOffset);
    // Only the distances summed in the steps count, not the speed.
    Outcome Completed(bool canOpenRelated);

    // The wheel: with Control held or while zoomed it zooms about the
    // pointer, otherwise a notch down pages to the next photo and one up to
    // the previous; while the related section is open it does nothing.
    WheelAction Wheel(bool relatedOpen, Qt::KeyboardModifiers modifiers, QPoint angleDelta, QPointF pointer);
    // The zoom a wheel delta leads to: (4/3) per notch of 120, so a notch in
    // and a notch out cancel out and a small trackpad delta zooms a little
    // the same way; within MinScale … MaxScale.
    static double WheelScale(double scale, int delta);

    // A double tap zooms to DoubleTapScale about the tapped point, or back.
    void DoubleTap(QPointF at);

    double Scale() const { return scale; }
    QPointF Offset() const { return offset; }
    bool IsZoomed() const { return scale != MinScale; }
    // How far the strip follows the finger, and how far the related section
    // has been pulled up (both 0 when nothing is dragged).
    double StripX() const { return deltaSwipe; }
    double StripY() const { return pulling ? deltaUp * 0.5 : 0; }
    double RelatedPull() const { return pulling ? deltaUp : 0; }
    bool OpenedByDrag() const { return isYTransformed; }
    void ResetZoom();

private:
    void ZoomAbout(QPointF centre, double newScale);

    QSizeF view;
    double scale = MinScale;
    QPointF offset;
    double deltaSwipe = 0;
    double deltaUp = 0;
    bool forceComplete = false;
    bool isScale = false;
    bool isTranslate = false;
    bool isYTransformed = false;
    bool pulling = false;
};

} // namespace Quorbel
