#pragma once

#include "core/tests/async/AsyncTestSupport.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "import/tests/support/CloudStandIns.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// A launched shell, the cloud services' loopback stand-ins and accounts in
// memory, for the pages that browse a cloud folder.
class CloudPageFixture : public testing::Test {
protected:
    explicit CloudPageFixture(QString issued) : cloud(std::move(issued))
    {
        // Registers the pages by their names, as the program does at start.
        Controls::InstallPhotoChooser();
    }

    // The page of that type opened in a popup frame, as the export popup and
    // the pickers open it.
    template<class Page>
    Page* Open(const QVariantMap& parameters)
    {
        frame = PopupFrame::CreatePopFrame();
        if (!frame->Navigate(QString::fromLatin1(Page::PageType), parameters))
            return nullptr;
        auto* page = qobject_cast<Page*>(frame->Content());
        if (page)
            page->window()->resize(480, 640);
        return page;
    }
    bool Closed() { return PumpShellUntil([this] { return frame.isNull(); }); }

    int Messages(const QString& text) const
    {
        int count = 0;
        for (const MessagePopup* message : launched.app->Window()->findChildren<MessagePopup*>())
            count += message->Text() == text;
        return count;
    }
    int NetworkMessages() const { return Messages(QStringLiteral("A network error occurred")); }
    int SuccessMessages() const { return Messages(QStringLiteral("Your photo was posted successfully")); }

    const LaunchedApp launched;
    CloudStandIns cloud;
    FakeCommunityService& service = cloud.service;
    const std::shared_ptr<FakeCloudAccounts>& accounts = cloud.accounts;
    QPointer<PopupFrame> frame;
};

} // namespace Quorbel::Testing
