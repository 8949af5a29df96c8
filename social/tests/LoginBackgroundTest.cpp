#include "social/signin/LoginBackground.h"

#include "platform/ui/ImageView.h"
#include "social/signin/LoginPage.h"
#include "social/tests/CommunityShellFixture.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>

namespace Quorbel::Social {
namespace {

using namespace Quorbel::Testing;

const QString ListPath = QStringLiteral("/photos/show/loginscreen.json");

// The sign-in page's slideshow against the community fake, which serves the
// pairs' list and their pictures (one plain colour each); the timer's ticks
// are given by the test.
class LoginBackgroundTest : public CommunityShellFixture {
protected:
    void SetUp() override
    {
        CommunityShellFixture::SetUp();
        LoginBackground::FadeDurationMs = 1;
    }

    void TearDown() override
    {
        LoginBackground::FadeDurationMs = 800;
        CommunityShellFixture::TearDown();
    }

    // A picture route of one colour; its address on the fake.
    QString Picture(const QString& name, QColor colour)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QString path = QStringLiteral("/pictures/%1.png").arg(name);
        service.Route("GET", path, [png](const FakeRequest&) { return FakeAnswer::Raw(png, 200, "image/png"); });
        colours.insert(colour.rgb(), name);
        return service.BaseUrl().toString() + path;
    }

    // Pairs "before1"/"after1" … in list order, served and listed.
    nlohmann::json Pairs(int count)
    {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 1; i <= count; ++i) {
            const QString before = Picture(QStringLiteral("before%1").arg(i), QColor::fromHsv(i * 40, 200, 120));
            const QString after = Picture(QStringLiteral("after%1").arg(i), QColor::fromHsv(i * 40 + 20, 200, 220));
            list.push_back({{"order", i}, {"before", before.toStdString()}, {"after", after.toStdString()}});
        }
        return list;
    }

    void ServeList(const nlohmann::json& pairs)
    {
        service.Route("GET", ListPath, [pairs](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"}, {"response", pairs}});
        });
    }

    static LoginBackground::Photos Parsed(const nlohmann::json& pairs)
    {
        LoginBackground::Photos photos;
        for (const auto& pair : pairs)
            photos << std::make_shared<PhotoLoginBackground>(pair.get<PhotoLoginBackground>());
        return photos;
    }

    // The sign-in page alone on the window, as the gate's frame shows it.
    QPointer<LoginPage> OpenPage()
    {
        QPointer<LoginPage> page = new LoginPage(launched->app->Window());
        page->resize(480, 640);
        page->show();
        return page;
    }

    QString Shown(const LoginBackground& background) const
    {
        const QImage picture = background.ShownPicture();
        return picture.isNull() ? QString() : colours.value(picture.pixel(0, 0));
    }

    // One step of the show: a tick, then the fade to its end.
    QString Step(LoginBackground& background)
    {
        emit background.timerOfPhotos().Tick();
        EXPECT_TRUE(PumpShellUntil([&] { return background.FadeAnimationSb()->state() == QAbstractAnimation::Stopped; }));
        return Shown(background);
    }

    QHash<QRgb, QString> colours;
};

TEST_F(LoginBackgroundTest, ThePairsShowBeforeThenAfterInListOrderAndRoundAgain)
{
    LoginBackground background;
    background.resize(200, 150);
    background.show();
    background.SetBackgroundPhotosCollection(Parsed(Pairs(3)));
    ASSERT_TRUE(PumpShellUntil([&] { return background.timerOfPhotos().IsEnabled(); }, 5000));
    EXPECT_EQ(background.timerOfPhotos().Interval(), std::chrono::milliseconds(4000));
    QStringList seen{Shown(background)};
    for (int i = 0; i < 6; ++i)
        seen << Step(background);
    EXPECT_EQ(seen, (QStringList{"before1", "after1", "before2", "after2", "before3", "after3", "before1"}));

    LoginBackground single;
    single.SetBackgroundPhotosCollection(Parsed(Pairs(1)));
    ASSERT_TRUE(PumpShellUntil([&] { return single.timerOfPhotos().IsEnabled(); }, 5000));
    QStringList alternating{Shown(single)};
    for (int i = 0; i < 3; ++i)
        alternating << Step(single);
    EXPECT_EQ(alternating, (QStringList{"before1", "after1", "before1", "after1"}));
}

TEST_F(LoginBackgroundTest, AfterFiveMinimisesATickIsStillOneStep)
{
    LoginBackground background;
    const LoginBackground::Photos photos = Parsed(Pairs(2));
    background.SetBackgroundPhotosCollection(photos);
    ASSERT_TRUE(PumpShellUntil([&] { return background.timerOfPhotos().IsEnabled(); }, 5000));
    Step(background);
    for (int i = 0; i < 5; ++i) {
        background.SetBackgroundsAfterMinimize(photos);
        PumpShellUntil([] { return false; }, 100);
    }
    PumpShellUntil([] { return false; }, 300);
    ASSERT_TRUE(background.timerOfPhotos().IsEnabled());
    EXPECT_EQ(background.orderNumber(), 0) << "each return starts from the first pair";
    EXPECT_EQ(Shown(background), "before1");
    EXPECT_EQ(Step(background), "after1");
    EXPECT_EQ(Step(background), "before2");
    EXPECT_EQ(background.orderNumber(), 1);
}

TEST_F(LoginBackgroundTest, ThePageFetchesTheListOnceAndKeepsItForTheNextVisit)
{
    ServeList(Pairs(2));
    QPointer<LoginPage> first = OpenPage();
    ASSERT_TRUE(PumpShellUntil([&] { return first->loginBackground->timerOfPhotos().IsEnabled(); }, 5000));
    EXPECT_EQ(service.RequestCount(ListPath), 1);
    EXPECT_EQ(Shown(*first->loginBackground), "before1");
    first->hide();
    ASSERT_TRUE(PumpShellUntil([&] { return !first->loginBackground->timerOfPhotos().IsEnabled(); }))
        << "the show stops when the page goes";
    first->show();
    ASSERT_TRUE(PumpShellUntil([&] { return first->loginBackground->timerOfPhotos().IsEnabled(); }, 5000));
    EXPECT_EQ(service.RequestCount(ListPath), 1) << "a page asks once";
    delete first;

    QPointer<LoginPage> second = OpenPage();
    ASSERT_TRUE(PumpShellUntil([&] { return second->BackgroundPhotosCollection().has_value(); }, 5000));
    EXPECT_EQ(second->BackgroundPhotosCollection()->size(), 2);
    EXPECT_EQ(service.RequestCount(ListPath), 1) << "the kept list wins over a new request";
    ASSERT_TRUE(PumpShellUntil([&] { return second->loginBackground->timerOfPhotos().IsEnabled(); }, 5000));

    // Signing in on the page ends the show.
    QTest::keyClicks(second->UserNameBox, FakeSignIn::UserName);
    QTest::keyClicks(second->PasswordBox, FakeSignIn::Password);
    QTest::mouseClick(second->SignInButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return client->GetCurrentUser() != nullptr; }, 5000));
    EXPECT_TRUE(PumpShellUntil([&] { return !second->loginBackground->timerOfPhotos().IsEnabled(); }));
}

TEST_F(LoginBackgroundTest, WithoutTheServiceThePageStaysDarkAndQuiet)
{
    const QList<std::pair<const char*, FakeAnswer>> answers{
        {"500", FakeAnswer::Json({{"status", "error"}}, 500)},
        {"drop", FakeAnswer::Drop()},
        {"empty", FakeAnswer::Json({{"status", "success"}, {"response", nlohmann::json::array()}})},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        service.Route("GET", ListPath, [answer = answer](const FakeRequest&) { return answer; });
        const int before = service.RequestCount(ListPath);
        QPointer<LoginPage> page = OpenPage();
        ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(ListPath) > before; }, 5000));
        PumpShellUntil([] { return false; }, 400);
        EXPECT_FALSE(page->loginBackground->timerOfPhotos().IsEnabled());
        EXPECT_TRUE(page->loginBackground->ShownPicture().isNull());
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
        const QImage ground = page->loginBackground->grab().toImage();
        EXPECT_LT(qGray(ground.pixel(ground.width() / 2, ground.height() / 2)), 40) << "a dark ground";
        EXPECT_TRUE(page->SignInButton->isEnabled()) << "the form is usable";
        delete page;
    }
}

TEST_F(LoginBackgroundTest, ASignedInUserGetsNoPicturesFetched)
{
    SignIn();
    LoginBackground background;
    background.SetBackgroundPhotosCollection(Parsed(Pairs(2)));
    PumpShellUntil([] { return false; }, 400);
    EXPECT_FALSE(background.timerOfPhotos().IsEnabled());
    for (const FakeRequest& request : service.Requests())
        EXPECT_FALSE(request.Path.startsWith(QStringLiteral("/pictures/"))) << request.Path.toStdString();
}

} // namespace
} // namespace Quorbel::Social
