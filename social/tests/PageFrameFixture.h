#pragma once

#include "api/tests/lists/SignedInFixture.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/browser/PhotoBrowserPopup.h"

#include <QPointer>

namespace Quorbel::Testing {

// A signed-in client over the community fake, the program's shell, and the
// frame on the root window a test opens its community pages in. The photo
// browsers the test opened and the frame go with the test.
class PageFrameFixture : public SignedInFixture {
protected:
    ~PageFrameFixture() override
    {
        for (PhotoBrowserPopup* popup : launched.app->Window()->findChildren<PhotoBrowserPopup*>())
            popup->deleteLater();
        if (frame)
            frame->Close();
        PumpShell();
    }

    // A new frame on the root window, the window at width × height.
    PopupFrame* NewFrame(int width, int height)
    {
        frame = new PopupFrame;
        frame->ShowOnRoot();
        frame->window()->resize(width, height);
        return frame;
    }

    // The photo browser once one has opened, or null after a wait.
    PhotoBrowserPopup* OpenedBrowser() const
    {
        PhotoBrowserPopup* browser = nullptr;
        PumpShellUntil([&] {
            const auto popups = launched.app->Window()->findChildren<PhotoBrowserPopup*>();
            browser = popups.isEmpty() ? nullptr : popups.first();
            return browser != nullptr;
        }, 3000);
        return browser;
    }

    LaunchedApp launched;
    QPointer<PopupFrame> frame;
};

} // namespace Quorbel::Testing
