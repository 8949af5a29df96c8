#pragma once

class QWidget;

namespace Quorbel {

class RootGridPresenter;

// The root grid operations on any element, through the application model's
// presenter; each fails with "Model not initialized" before the model exists.
class RootGridPresenterExt final {
public:
    RootGridPresenterExt() = delete;

    // The presenter of the model's window; fails before the window has one.
    static RootGridPresenter& CurrentPresenter();

    static void PresentAsRootElemenet(QWidget* element);
    // False when the element was not a layer.
    static bool DismissRootElemenet(QWidget* element);
    static bool IsRootElement(const QWidget* element);
    static bool IsChildOfRootElement(const QWidget* element);
    static bool IsTopRootElement(const QWidget* element);
    static bool IsChildOfTopRootElement(const QWidget* element);
};

} // namespace Quorbel
