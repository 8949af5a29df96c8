/*
 * Forwards root grid calls to the presenter of the current application model. CurrentPresenter
 * looks the presenter up anew for each call and turns a null pointer into an exception, so the
 * forwarding methods work on a reference and keep no state of their own.
 */
#include "shell/window/RootGridPresenterExt.h"

#include "shell/window/AppModel.h"
#include "shell/window/RootGridPresenter.h"

#include <stdexcept>

namespace Quorbel {

RootGridPresenter& RootGridPresenterExt::CurrentPresenter()
{
    RootGridPresenter* presenter = AppModel::CurrentModel().RootGridPresenter();
    if (!presenter)
        throw std::logic_error("the window has no root grid yet");
    return *presenter;
}

void RootGridPresenterExt::PresentAsRootElemenet(QWidget* element)
{
    // staysOnTop keeps its default of false, so an element presented later can be drawn above this
    // one.
    CurrentPresenter().Present(element);
}

bool RootGridPresenterExt::DismissRootElemenet(QWidget* element)
{
    return CurrentPresenter().Dismiss(element);
}

bool RootGridPresenterExt::IsRootElement(const QWidget* element)
{
    return CurrentPresenter().IsRootElement(element);
}

bool RootGridPresenterExt::IsChildOfRootElement(const QWidget* element)
{
    return CurrentPresenter().IsChildOfRootElement(element);
}

bool RootGridPresenterExt::IsTopRootElement(const QWidget* element)
{
    return CurrentPresenter().IsTopRootElement(element);
}

bool RootGridPresenterExt::IsChildOfTopRootElement(const QWidget* element)
{
    return CurrentPresenter().IsChildOfTopRootElement(element);
}

} // namespace Quorbel
