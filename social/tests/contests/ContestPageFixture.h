/*
 * Gives contest page tests a running shell, contests built in memory, and ways to read message
 * boxes and recorded analytics events. SetUp installs the network probe, sign-in gate and picture
 * chooser in static hooks before the home page is launched, and TearDown takes them out, since
 * they would otherwise carry over into the next test. Open passes a contest to a page through a
 * named pipe. Events reads only what was recorded after a mark the test took itself.
 */
#pragma once

#include "api/lists/InternetAccess.h"
#include "api/records/community/ContestData.h"
#include "api/records/community/Photo.h"
#include "api/signin/ISignInGate.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "api/tests/support/FakeContests.h"
#include "api/tests/support/FakePublishing.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "home/tests/HomePageFixture.h"
#include "shell/popups/MessagePopup.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "social/contests/ContestDetailPage.h"
#include "social/contests/ContestVotePage.h"
#include "social/contests/ContestsPage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace Quorbel::Testing {

// The real contest pages in the program's root frame over the home page,
// against the local service's contests; the picture chooser writes the
// test's picture into the pipe it is given.
class ContestPageFixture : public HomePageFixture {
protected:
    // The page types are registered here because Open navigates by type name. Hooks and routes
    // come before the launch, so requests made while the home page starts already meet the fake.
    void SetUp() override
    {
        HomePageFixture::SetUp();
        Network::DataModel::InternetAccess::SetProbe([] { return true; });
        ContestDetailPage::RegisterPageType();
        ContestVotePage::RegisterPageType();
        ISignInGate::SetCurrent(gate);
        // The chooser answers at once with the test's picture and notes the pipe's name. It
        // captures this fixture, so it must be removed before the fixture goes.
        ContestsPage::SetPictureChooser([this](const IO::Pipe<IO::WFile>& pipe) {
            chooserPipes << pipe.Name();
            pipe.Write(IO::WFile(picture));
        });
        FakePublishing::AddRoutes(service);
        contests.AddRoutes(service);
        LaunchHome();
    }
    // The base is torn down first and the hooks are removed after it. Clearing the two pipes keeps
    // a picture or contest nobody read from reaching the next test.
    void TearDown() override
    {
        HomePageFixture::TearDown();
        Network::DataModel::InternetAccess::SetProbe(nullptr);
        ContestsPage::SetPictureChooser({});
        ISignInGate::SetCurrent(nullptr);
        IO::Pipe<IO::WFile>(QStringLiteral("New submission")).Clear();
        ContestsPage::ContestDetailPipe().Clear();
    }

    // Photo ids count from 1: the name "vote1" with the default three gives vote1-1 to vote1-3.
    // With zero photos the list is empty, not null.
    static std::shared_ptr<ContestData> Contest(const QString& name, ContestType type, int photos = 3)
    {
        auto contest = std::make_shared<ContestData>();
        contest->name = name;
        contest->display_name = QStringLiteral("The %1 contest").arg(name);
        contest->ContestType = type;
        contest->photos = std::make_shared<QList<std::shared_ptr<Photo>>>();
        for (int i = 0; i < photos; ++i) {
            auto photo = std::make_shared<Photo>();
            photo->set_id(QStringLiteral("%1-%2").arg(name).arg(i + 1));
            contest->photos->append(photo);
        }
        return contest;
    }

    // Opens the page of that type on the contest, as the contests page does.
    template<typename P>
    P* Open(const std::shared_ptr<ContestData>& contest)
    {
        // The page is told only the pipe's name, so the contest has to be written before
        // navigating.
        const IO::Pipe<std::shared_ptr<ContestData>> pipe = ContestsPage::ContestDetailPipe();
        pipe.Write(contest);
        Root()->Navigate(QString::fromLatin1(P::PageType), QVariantMap{{QStringLiteral("ContestDetail"), pipe.Name()}});
        // Set anew on each round of the wait, and null while the frame shows a page of another
        // type. Callers check the result before using it.
        P* page = nullptr;
        PumpUntil([&] {
            page = dynamic_cast<P*>(Root()->Content());
            return page && page->isVisible();
        });
        return page;
    }

    QStringList Messages() const
    {
        QStringList texts;
        for (MessagePopup* message : app->Window()->findChildren<MessagePopup*>())
            texts << message->Text();
        return texts;
    }

    // Events are recorded within an analytics session only.
    void StartAnalyticsSession()
    {
        // The listener is connected before the session starts, so an early signal is not missed.
        // The local context object is destroyed before the counter it was declared after, which
        // ends the connection before the lambda's reference goes stale.
        int ended = 0;
        const QObject listening;
        QObject::connect(&AnalyticsManager::Instance(), &AnalyticsManager::SendCycleEnded, &listening,
                         [&ended] { ++ended; });
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpUntil([&ended] { return ended >= 1; }));
    }
    // The data of the events of that type recorded since the kept events
    // were that many.
    static QList<QJsonObject> Events(const char* type, qsizetype before)
    {
        // Skips the first "before" events: with 10 kept earlier and 12 now, only the last two are
        // looked at. Matches come back in the order they were recorded.
        QList<QJsonObject> found;
        for (const QString& event : CrashlyticsManager::Instance().eventsList().mid(before)) {
            const QJsonObject record = QJsonDocument::fromJson(event.toUtf8()).object();
            if (record.value("event_type").toString() == QLatin1String(type))
                found << record.value("data").toObject();
        }
        return found;
    }

    // Shared with the static hook, so a test can change its answer or read how often it was asked
    // while the pages use it.
    std::shared_ptr<FakeSignInGate> gate = std::make_shared<FakeSignInGate>();
    QStringList chooserPipes;
    FakeContests contests;
};

} // namespace Quorbel::Testing
