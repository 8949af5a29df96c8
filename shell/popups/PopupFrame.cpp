#include "shell/popups/PopupFrame.h"

#include "shell/window/AppModel.h"
#include "shell/window/RootGridPresenter.h"

namespace Quorbel {

PopupFrame::PopupFrame(const QString& frameName) : CoreFrame(frameName)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Its pages lie over whatever the root grid shows; they draw no ground
    // of their own.
    setAutoFillBackground(true);
    SetPopup(this);
}

PopupFrame* PopupFrame::CreatePopFrame()
{
    auto* frame = new PopupFrame;
    frame->ShowOnRoot();
    return frame;
}

void PopupFrame::ShowOnRoot()
{
    m_open = true;
    RootGridPresenter* const presenter = AppModel::CurrentModel().RootGridPresenter();
    presenter->Present(this);
    // It fills the grid with its own ground: the pages under it are out of sight.
    presenter->SetCoversLowerLayers(this, true);
}

void PopupFrame::Close(OnCloseEventArgs)
{
    if (!m_open)
        return;
    OnCloseEventArgs args;
    emit OnClose(this, args);
    if (args.Cancel)
        return;
    m_open = false;
    if (AppModel::IsInitialized() && AppModel::CurrentModel().RootGridPresenter())
        AppModel::CurrentModel().RootGridPresenter()->Dismiss(this);
    deleteLater();
}

} // namespace Quorbel
