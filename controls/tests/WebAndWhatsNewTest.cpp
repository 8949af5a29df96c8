#include "api/tests/support/FakeCommunityService.h"
#include "controls/popups/WhatsNewControl.h"
#include "controls/tests/support/RecordingLinkRouter.h"
#include "controls/web/WebViewControl.h"
#include "core/tests/support/QtWarnings.h"
#include "shell/tests/window/ShellTestApp.h"

#include "controls/web/WebPageView.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

TEST(WebViewControlTest, OnlyHttpAndHttpsAddressesLoad)
{
    struct Case {
        const char* address;
        bool allowed;
    } const cases[] = {
        {"https://127.0.0.1/signin", true}, {"http://127.0.0.1:8080/", true}, {"HTTPS://127.0.0.1/", true},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false},   {"data:text/html,hi", false},
        {"quorbel://shop?id=1", false},     {"ftp://127.0.0.1/", false},      {"https://", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebViewControl::IsAllowedAddress(QUrl(QString::fromLatin1(c.address))), c.allowed) << c.address;
}

// The browser engine is loaded with the first web page, long after the
// application object was made; it finds the drawing context it shares with
// the windows set up, so it asks for none of its set-up.
TEST(WebViewControlTest, ADesktopPopupShowsA500SquareViewAndRefusesOtherSchemes)
{
    const Testing::QtWarnings warnings;
    // The browser engine's sandbox cannot run as root.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const LaunchedApp launched;
    launched.app->Window()->resize(1200, 900);
    PumpShell();
    QPointer<WebViewControl> popup = new WebViewControl;
    popup->ShowOnRoot();
    PumpShell();
    EXPECT_EQ(popup->MerovantWebView->size(), QSize(500, 500));
    EXPECT_FALSE(popup->Navigate(QUrl(QStringLiteral("file:///etc/hostname"))));
    EXPECT_TRUE(popup->MerovantWebView->Address().isEmpty());

    // A page that tries to lead the view elsewhere than http or https stays
    // where it is.
    Testing::FakeCommunityService service;
    service.Route("GET", "/signin", [](const Testing::FakeRequest&) {
        return Testing::FakeAnswer::Raw(
            "<html><body>sign in<script>location.href='file:///etc/hostname';</script></body></html>", 200,
            "text/html");
    });
    bool loaded = false;
    QObject::connect(popup->MerovantWebView, &WebPageView::LoadEnded,
                     [&loaded](const QUrl&, bool succeeded) { loaded = succeeded; });
    const QUrl signin = service.Url(QStringLiteral("/signin"));
    ASSERT_TRUE(popup->Navigate(signin));
    ASSERT_TRUE(PumpShellUntil([&] { return loaded; }, 15000));
    PumpShell(500);
    EXPECT_EQ(popup->MerovantWebView->Address().toString(), signin.toString());
    EXPECT_EQ(service.RequestCount(QStringLiteral("/signin")), 1);
    popup->closeWithoutAnimation = true;
    popup->Close();
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    // (Offscreen there is no OpenGL at all, which the engine says too.)
    const QString said = Testing::QtWarnings::Collected().join(u'\n');
    EXPECT_FALSE(said.contains(QLatin1String("AA_ShareOpenGLContexts"))) << said.toStdString();
}

std::shared_ptr<WhatsNewData> Entry(const QString& link)
{
    auto entry = std::make_shared<WhatsNewData>();
    entry->data = std::make_shared<WhatsNewDataItem>();
    entry->data->title = QStringLiteral("New fonts");
    entry->data->button = WhatsNewButtonData{QStringLiteral("open"), link, {}, {}, QStringLiteral("Get")};
    return entry;
}

TEST(WhatsNewControlTest, DotsShowForAllButOneEntryAndOnlyShopLinksAreFollowed)
{
    const auto& dots = WhatsNewControl::DotsVisibilityFunc();
    using Entries = WhatsNewControl::Entries;
    EXPECT_EQ(dots(std::any(Entries{Entry({})})), Platform::Visibility::Collapsed);
    EXPECT_EQ(dots(std::any(Entries{Entry({}), Entry({})})), Platform::Visibility::Visible);
    EXPECT_EQ(dots(std::any(Entries{})), Platform::Visibility::Visible);
    EXPECT_EQ(dots(std::any(42)), Platform::Visibility::Visible);

    const LaunchedApp launched;
    const Testing::RecordingLinkRouter router;
    WhatsNewControl control;
    control.homeFrame = launched.app->Window();
    control.SetWhatsNewDataModel({Entry(QStringLiteral("quorbel://shop?id=fonts7")), Entry({}),
                                  Entry(QStringLiteral("https://127.0.0.1/news")),
                                  Entry(QStringLiteral("quorbel://profile?id=me"))});
    EXPECT_FALSE(control.ContextControl->isHidden());
    ASSERT_EQ(control.Buttons().size(), 4);
    for (WhatsNewButton* button : control.Buttons())
        button->click();
    EXPECT_EQ(router.Links, QStringList({"quorbel://shop?id=fonts7"}));
    EXPECT_EQ(router.LastFrame, launched.app->Window());
}

} // namespace
} // namespace Quorbel
