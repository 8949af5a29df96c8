#pragma once

#include "core/tests/async/AsyncTestSupport.h"
#include "import/tests/support/MessagesShown.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/recents/ChoosePicFileManager.h"
#include "import/tests/support/CloudStandIns.h"
#include "import/tests/support/PictureFiles.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>

namespace Quorbel::Testing {

// The photo chooser with the cloud services' loopback stand-ins and accounts
// in memory, counting what it asks of its host.
class ChooserCloudFixture : public testing::Test {
protected:
    explicit ChooserCloudFixture(QString issued) : cloud(std::move(issued)) {}

    std::unique_ptr<Controls::ChoosePicControlNew> MakeChooser(bool multi = false)
    {
        auto chooser = std::make_unique<Controls::ChoosePicControlNew>(manager);
        IPhotoChooser::Host host;
        host.CloseChoosePic = [this] { ++closes; };
        host.ShowBack = [this] { ++backs; };
        host.ShowClose = [this] { ++closeGlyphs; };
        chooser->Configure(false, multi, nullptr, host, false);
        if (!multi)
            chooser->SetDesinationPipe(pipe);
        chooser->ChoosePicControl_Loaded();
        chooser->resize(480, 600);
        chooser->show();
        return chooser;
    }

    // Waits until the header's arrow may turn again (a busy machine runs
    // its timer late).
    static void ArrowTurned(const Controls::ChoosePicControlNew& chooser)
    {
        EXPECT_TRUE(PumpUntil([&] { return !chooser.IsArrowTurning(); }, std::chrono::milliseconds(3000)));
    }
    // Opens the source list by the header, as the user does, and lets the
    // arrow finish its turn.
    static void OpenSourceList(Controls::ChoosePicControlNew& chooser)
    {
        ArrowTurned(chooser);
        chooser.Header_Click();
        EXPECT_TRUE(chooser.IsCategoriesListVisible());
        ArrowTurned(chooser);
    }
    // Opens the source list and taps the entry of that name.
    static void OpenSource(Controls::ChoosePicControlNew& chooser, const QString& name)
    {
        OpenSourceList(chooser);
        int entry = -1;
        for (int i = 0; i < chooser.categories()->Count(); ++i)
            if (chooser.categories()->At(i).Name == name)
                entry = i;
        EXPECT_GE(entry, 0) << name.toStdString();
        chooser.CategoriesList_ItemClick(entry);
    }
    // Taps the grid tile that names the entry.
    static void Tap(Controls::ChoosePicControlNew& chooser, const QString& name)
    {
        for (int row = 0; row < chooser.PageView->count(); ++row)
            if (chooser.PageView->item(row)->text() == name) {
                chooser.PageView_ItemClick(row);
                return;
            }
        ADD_FAILURE() << "no tile " << name.toStdString();
    }

    int NetworkMessages() const
    {
        int count = 0;
        for (const MessagePopup* message : launched.app->Window()->findChildren<MessagePopup*>())
            count += message->Text() == QStringLiteral("A network error occurred");
        return count;
    }

    // For each sign-in that ends without a token (refused, or a yes that
    // kept none), opening the source signs in once and shows one network
    // error with the indicator down; check then looks at what the source
    // kept.
    void ExpectTokenlessSignInsShowOneNetworkError(const QString& source,
                                                   const std::function<void(Controls::ChoosePicControlNew&)>& check = {})
    {
        for (const auto answer : {FakeCloudAccounts::SignIn::Refuses, FakeCloudAccounts::SignIn::SaysYesStoresNothing}) {
            SCOPED_TRACE(static_cast<int>(answer));
            // The same words are not shown twice at once: each round starts with none.
            DismissMessages(*launched.app->Window());
            accounts->Answer = answer;
            accounts->SignIns = 0;
            const int messages = NetworkMessages();
            const auto chooser = MakeChooser();
            OpenSource(*chooser, source);
            ASSERT_TRUE(PumpUntil([&] { return NetworkMessages() > messages; }));
            PumpUntil([] { return false; }, std::chrono::milliseconds(100));
            EXPECT_EQ(accounts->SignIns, 1);
            EXPECT_EQ(NetworkMessages(), messages + 1);
            EXPECT_FALSE(chooser->LoadControl->isVisible());
            if (check)
                check(*chooser);
        }
    }

    const LaunchedApp launched;
    CloudStandIns cloud;
    FakeCommunityService& service = cloud.service;
    const std::shared_ptr<FakeCloudAccounts>& accounts = cloud.accounts;
    InAppManagers::ChoosePicFileManager manager;
    const IO::Pipe<IO::WFile> pipe{QStringLiteral("cloud chooser test pipe")};
    const QByteArray picture = MakePicture({64, 48}, "png", QColor(20, 120, 200));
    const QByteArray thumb = MakePicture({16, 12}, "png", QColor(20, 120, 200));
    int closes = 0;
    int backs = 0;
    int closeGlyphs = 0;
};

} // namespace Quorbel::Testing
