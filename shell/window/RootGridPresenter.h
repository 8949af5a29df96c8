#pragma once

#include "core/async/CancellationToken.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <map>

class QWidget;

namespace Quorbel {

namespace Platform {
class Frame;
}

class CoreFrame;
class LoadingControl;
class RootGrid;

// The window's fixed structure: the frame "WindowFrame" is the window's
// content; above a test grid it holds the root grid, whose layers (the root
// frame first, then popups and overlays) stack in the order they were
// presented, and the loading overlay above everything, shown while at least
// one loading request is open.
class RootGridPresenter final : public QObject {
    Q_OBJECT

public:
    explicit RootGridPresenter(QWidget* window);
    ~RootGridPresenter() override;

    // Puts an element on top; once it has loaded, the elements of the layer
    // below hear RootGridItemDeactived and those of the new one
    // RootGridItemActived. An element that stays on top is drawn above the
    // elements presented after it too (see RootGrid::Append).
    void Present(QWidget* element, bool staysOnTop = false);
    // False when the element was not a layer. The element is no longer
    // parented by the grid; its owner keeps or deletes it.
    bool Dismiss(QWidget* element);
    bool IsRootElement(const QWidget* element) const;
    bool IsTopRootElement(const QWidget* element) const;
    bool IsChildOfTopRootElement(const QWidget* element) const;
    bool IsChildOfRootElement(const QWidget* element) const;
    // A layer that takes the pointer over the whole window (a popup or a
    // question over the page, whether its panel fills the window or leaves
    // the page dimmed in sight around it) puts the layers under it out of
    // the keyboard's reach: while it says it covers, Tab does not reach them
    // and the focus leaves them for the first control of the layer (a layer
    // that stays on top is drawn above it and stays in reach). Once it no
    // longer covers, or leaves the grid, the focus goes back to the control
    // that held it before. Unless the layer says it leaves them in sight,
    // or one above it hides them, a screen reader is not offered them either.
    void SetCoversLowerLayers(QWidget* layer, bool covers, bool leavesInSight = false);

    CancellationTokenSource ShowLoading(const QVariant& info);
    CancellationTokenSource ShowLoading(const QVariant& info, const CancellationToken& token);

    int LayerCount() const;
    QWidget* TopElement() const;
    int LoadingCount() const { return static_cast<int>(loadingObjects.size()); }
    bool IsLoadingVisible() const;
    CoreFrame* WindowFrame() const { return windowFrame; }
    QWidget* GetTestGrid() const { return TestGrid; }

private:
    // The window's back strip lies over the top of the grid while it shows:
    // popups and the other layers lie below it; the lowest layer, the root
    // frame, only while it shows a page above its first one, so the page at
    // the bottom of the navigation neither moves nor changes size when a
    // popup over it, or leaving it, brings the strip.
    void EndLoading(quint64 request, const QVariant& info);
    void FollowRootFrame(Platform::Frame* frame);
    void PlaceBelowBackStrip(bool lowestLayer);
    void CoverLowerLayers();
    void ReturnFocus();

    LoadingControl* progressControll;
    QWidget* windowFrameGrid;
    CoreFrame* windowFrame;
    QWidget* TestGrid;
    RootGrid* grid;
    QList<QVariant> loadingObjects;
    // An open request keeps its source: a caller that drops the source and
    // cancels only its own token still ends the request.
    struct OpenLoading {
        CancellationTokenSource Source;
        CancellationTokenRegistration Registration;
    };
    std::map<quint64, OpenLoading> m_loadingRegistrations;
    quint64 m_nextRequest = 0;
    int backStripHeight = 0;
    QPointer<Platform::Frame> rootFrame;
    QList<QPointer<QWidget>> m_covering;
    // Where the focus goes back to once a layer covers no more: the control
    // that held it when the layer was presented or took it. Held once the
    // layer has covered.
    struct FocusReturn {
        QPointer<QWidget> layer;
        QPointer<QWidget> to;
        bool held = false;
    };
    QList<FocusReturn> m_focusReturns;
    QList<QPointer<QWidget>> m_inSight;
};

} // namespace Quorbel
