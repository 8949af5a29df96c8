#pragma once

#include "controls/lists/RefreshRequestedEventArgs.h"
#include "foundation/helpers/ICommand.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QAbstractItemView;
class QLabel;
class QVariantAnimation;
class QVBoxLayout;

namespace Quorbel {

// Touch pull-to-refresh for a list or grid view. A touch that starts with
// the list at its top and pulls it further down draws the content below its
// place, with the refresh indicator coming into view above it; once the
// content has come down 80 % of the indicator's height the pull is armed,
// and releasing it (or, with AutoRefresh, reaching the threshold) asks for
// a refresh. Mouse and pen never pull: the desktop list scrolls by wheel
// and scroll bar, and a refresh needs a touch screen.
//
// There is no compositor: the finger's overpan is limited to a tenth of
// the viewport's height, and "PullRatio" and "PullProgress" are plain values
// computed from it, like the content's and the indicator's positions, on
// every finger move. The checks against the threshold run once per frame
// while a pull that began at the top lasts.
class PullToRefresh : public QObject {
    Q_OBJECT

public:
    static constexpr double DEFAULT_REFRESH_INDICATOR_THRESHOLD_RATIO = 0.8;
    static constexpr double MAX_SCROLLVIEWER_OVERPAN_RATIO = 0.1;
    static constexpr double INITIAL_VERTICALOFFSET_THRESHOLD = 1.0;
    static constexpr qint64 DEACTIVATION_TIMEOUT_MSEC = 1000;
    static constexpr int FrameMs = 16;
    static constexpr int ScrollBackMs = 250;
    static constexpr int IndicatorHeight = 56;
    static constexpr double TapSlop = 8;

    // hasRefreshSubscribers tells whether anybody listens to the view's
    // RefreshRequested.
    PullToRefresh(QAbstractItemView& view, std::function<bool()> hasRefreshSubscribers);
    ~PullToRefresh() override;

    // NaN: derived from the indicator's height.
    double PullThreshold() const { return m_pullThreshold; }
    void set_PullThreshold(double value) { m_pullThreshold = value; }
    ICommand* RefreshCommand() const { return m_refreshCommand; }
    void set_RefreshCommand(ICommand* value) { m_refreshCommand = value; }
    // Custom indicator content, owned by the indicator; while it is set
    // the default text is hidden and no status text is written.
    QWidget* RefreshIndicatorContent() const { return m_customContent; }
    void set_RefreshIndicatorContent(QWidget* value);
    bool AutoRefresh() const { return m_autoRefresh; }
    void set_AutoRefresh(bool value) { m_autoRefresh = value; }

    // "PullRatio" and "PullProgress"; null until the pull is first set up.
    const QHash<QString, double>* RefreshPropertySet() const { return m_propertySet ? &*m_propertySet : nullptr; }
    QWidget* RefreshIndicator() const { return m_indicator; }
    QLabel* DefaultRefreshIndicatorContent() const { return m_text; }
    // How far the content is drawn below its place.
    double ContentOffset() const;
    bool IsRefreshActivatable() const { return m_refreshActivatable; }
    bool IsRefreshActivated() const { return m_refreshActivated; }
    // While a refresh holds the content open, or scrolls the held space
    // away, the list does not follow the finger.
    bool IsContentManipulationEnabled() const { return m_contentManipulation; }

    // Milliseconds of a steady clock; tests set their own.
    using Clock = std::function<qint64()>;
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // Recomputes the pull's parameters from the sizes and the state, and
    // places the content and the indicator.
    void UpdateCompositionAnimations();

signals:
    void RefreshRequested(RefreshRequestedEventArgs* args);
    void PullProgressChanged(const RefreshProgressEventArgs& args);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ManipulationStarted(double y);
    // A touch that did not move is a tap: the list gets it as a click.
    void Tap(const QPointF& at);
    void ManipulationDelta(double y);
    void ManipulationCompleted();
    void CompositionTarget_Rendering();
    void AddOverpanSuppressors();
    void RemoveOverpanSuppressors();
    void RefreshCompleted();
    void ScrollBackFinished();
    void UpdateRefreshableStatus(bool value, bool force);
    void FollowPull();
    void PlaceContent();
    void Write(const QString& text);
    double VerticalOffset() const;
    double ThresholdDistance() const;

    QAbstractItemView& m_view;
    // The filter compares against this, never asks the view for it: the view
    // and its viewport send events while they are destroyed, when the view is
    // no longer a scroll area.
    const QPointer<QWidget> m_viewport;
    std::function<bool()> m_hasRefreshSubscribers;
    QWidget* m_indicator;
    QVBoxLayout* m_indicatorLayout;
    QLabel* m_text;
    QPointer<QWidget> m_customContent;
    QPointer<ICommand> m_refreshCommand;
    double m_pullThreshold;
    bool m_autoRefresh = true;

    std::optional<QHash<QString, double>> m_propertySet;
    double m_overpanMultiplier = 0;
    double m_maxOverpan = 0;
    double m_thresholdOverpan = 0;
    double m_staticRatio = 0;
    double m_staticProgress = 0;

    // The finger's overpan, and the space a running refresh holds open.
    double m_translation = 0;
    double m_heldOffset = 0;
    bool m_suppressorsShown = false;
    std::optional<QPoint> m_contentRest;
    QPoint m_placed;

    QTimer m_frames;
    QVariantAnimation* m_scrollBack;
    std::optional<qint64> m_lastRefreshActivation;
    bool m_refreshActivated = false;
    bool m_refreshActivatable = false;
    bool m_isAutoRefreshing = false;
    bool m_isSuppressingOverpan = false;
    bool m_pointerPressed = false;
    bool m_manipulating = false;
    bool m_contentManipulation = true;
    double m_startY = 0;
    double m_travel = 0;
    int m_startScroll = 0;
    Clock m_clock;
};

} // namespace Quorbel
