// The texts a user reads on every page the program reaches by its buttons, in
// every language of the text table but English, at the smallest window: the
// whole program wired as it starts (only this floor sees every page, since
// pages open one another by their registered names), against the fake.
#include "ProgramPages.h"

#include "api/client/Merovant.h"
#include "api/records/shop/ShopItem.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeServiceProgram.h"
#include "api/tests/support/FakeSignIn.h"
#include "controls/network/PageNetworkErrorBar.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "home/page/HomePage.h"
#include "home/page/HomeSetup.h"
#include "home/share/ShareTargetActivationPage.h"
#include "platform/ui/Frame.h"
#include "settingsarea/DebugSettingsPage.h"
#include "settingsarea/SettingsPage.h"
#include "shell/window/ActivationRequest.h"
#include "shell/window/App.h"
#include "shell/window/AppModel.h"
#include "shell/window/LanguageLook.h"
#include "social/explore/ActionableExplorePage.h"
#include "social/feed/MyNetworkPage.h"
#include "social/search/SearchResultsPage.h"
#include "social/notifications/NotificationsController.h"
#include "social/notifications/NotificationsPage.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"
#include "texts/TextTableData.h"
#include "texts/tests/TextTestSupport.h"
#include "texts/tests/support/ScreenTexts.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;

Platform::Frame* Root() { return AppModel::CurrentModel().RootFrame(); }

void Pause() { PumpUntil([] { return false; }, std::chrono::milliseconds(400)); }

QString Shown(QString text)
{
    text = TextDirection::WithoutIsolates(std::move(text));
    text.remove(u'&');
    return text.trimmed();
}

class ProgramScreenTextsTest : public testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        FakeServiceOptions options;
        program.emplace(service, options);
        // The online effects are offered once their settings are stored, as
        // scripts/with-magic-settings.sh stores them for a drive.
        QDir(CurrentQuorbelHome()).mkpath(QStringLiteral("local/settings"));
        QFile settings(QDir(CurrentQuorbelHome()).filePath(QStringLiteral("local/settings/QuorbelContainer.json")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral(R"({"version": 1, "values": {
  "Magic.BaseAddress": {"type": "String", "value": "%1/"},
  "Magic.TokenConstant": {"type": "String", "value": "fake5"}}})")
                           .arg(service.BaseUrl().toString(QUrl::StripTrailingSlash))
                           .toUtf8());
        settings.close();
        // The program's own client talks to the fake, as a run pointed at it does.
        qputenv("QUORBEL_API_BASE", service.BaseUrl().toString().toUtf8());
        const QString base = service.BaseUrl().toString(QUrl::StripTrailingSlash) + u'/';
        ShopItem::SetDefaultStaticContentBase(base);
        ShopItem::SetStaticImageBase(base + QStringLiteral("shop/"));
        HomeSetup::RegisterPages();
        SettingsPage::RegisterPageType();
        DebugSettingsPage::RegisterPageType();
        PageNetworkErrorBar::Install();
        // The program's client exists first; the session the pages see is one
        // whose secrets stay in memory, so that signing in needs no keyring.
        Merovant::Instance();
        client = Merovant::Create(std::make_shared<InMemoryKeyring>());
        client->Install();
        for (void (*setClient)(std::shared_ptr<Merovant>) :
             {&HomePage::SetClient, &MyNetworkPage::SetClient, &ActionableExplorePage::SetClient,
              &ShareTargetActivationPage::SetClient})
            setClient(client);
        InstallProgramPages(client);
        NotificationsPage::SetClient(client);
        NotificationsController::InstallForHome();
        picture = QDir(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR)).filePath(QStringLiteral("tests/photos/coffee.png"));
        fixed = ScreenTexts::ReadFixedTexts(
            QDir(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR)).filePath(QStringLiteral("texts/FixedTexts.txt")));
    }

    void TearDown() override
    {
        app.reset();
        LocalCultureSetting::SetCultureString(std::nullopt);
        LanguageLook::Apply(QString());
        qunsetenv("QUORBEL_API_BASE");
    }

    // A text made of what the service sent and of numbers and signs.
    bool FromService(const QString& text) const { return ScreenTexts::MadeOf(text, service.ServedTexts() + typed); }

    // A start of the program as the user makes it, at the smallest window.
    void Start(const ActivationRequest& request)
    {
        app.reset();
        app = std::make_unique<App>(&culture);
        HomeSetup::Connect(*app);
        HomeSetup::Launch(*app, request);
        PumpUntil([] { return Root() && Root()->Content(); });
        Window()->resize(960, 640);
        Pause();
    }

    static QWidget* Window() { return Root() ? Root()->window() : nullptr; }

    static QString Page()
    {
        return Root() && Root()->Content() ? QString::fromLatin1(Root()->Content()->metaObject()->className()) : QString();
    }

    static QString TextOf(const char* key)
    {
        return Shown(AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(key)));
    }

    // The visible control that shows the key's text (or is named or tipped
    // by it), pressed where a user presses it; false when there is none.
    bool Press(const char* key, bool endsWith = false, const char* within = nullptr)
    {
        const auto inside = [within](const QWidget* widget) {
            for (const QObject* above = widget; within && above; above = above->parent())
                if (QString::fromLatin1(above->metaObject()->className()).endsWith(QLatin1String(within)))
                    return true;
            return !within;
        };
        const QString text = TextOf(key);
        const auto matches = [&](const QString& shown) {
            const QString readable = Shown(shown);
            return endsWith ? readable.endsWith(text) && !readable.isEmpty() : readable == text;
        };
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (button->isVisibleTo(window) && button->isEnabled() && inside(button)
                    && (matches(button->text()) || matches(button->toolTip()) || matches(button->accessibleName()))) {
                    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                    Pause();
                    return true;
                }
            }
            for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
                if (!list->isVisibleTo(window) || !list->model() || !inside(list))
                    continue;
                for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                    const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
                    if (matches(index.data(Qt::DisplayRole).toString())
                        || matches(index.data(Qt::AccessibleTextRole).toString())) {
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                        Pause();
                        return true;
                    }
                }
            }
        }
        unreached << QStringLiteral("%1: nothing shows \"%2\" (%3) on %4").arg(GetParam(), text, QString::fromLatin1(key), Page());
        return false;
    }

    // The first item of the first visible list of the page, clicked.
    bool PressFirstItem(const char* listOf)
    {
        for (QAbstractItemView* view : Window()->findChildren<QAbstractItemView*>()) {
            if (!view->isVisibleTo(Window()) || !view->model() || view->model()->rowCount() == 0)
                continue;
            bool inside = false;
            for (const QObject* above = view; above; above = above->parent())
                inside = inside || QString::fromLatin1(above->metaObject()->className()).endsWith(QLatin1String(listOf));
            if (!inside)
                continue;
            // The first item a user can choose: a list's header row (the
            // feed's sticker cards) holds widgets of its own and is none.
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QModelIndex item = view->model()->index(row, 0);
                if (!(view->model()->flags(item) & Qt::ItemIsSelectable))
                    continue;
                const QRect place = view->visualRect(item);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  QPoint(place.center().x(), place.top() + place.height() / 3));
                Pause();
                return true;
            }
        }
        unreached << QStringLiteral("%1: no list item on %2").arg(GetParam(), QString::fromLatin1(listOf));
        return false;
    }

    void Read(ScreenTexts& screen, const QString& where)
    {
        Pause();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                screen.Read(*window, where);
    }

    static void Back()
    {
        BackKeyPressedEventArgs e;
        AppModel::CurrentModel().SendGoBackKey(nullptr, e);
        Pause();
    }

    // Back until the page is the one named (a question on leaving is answered
    // by the back request too, or the page stays and the test says so).
    void BackTo(const QString& page)
    {
        for (int i = 0; i < 4 && Page() != page; ++i)
            Back();
        if (Page() != page)
            unreached << QStringLiteral("%1: back does not reach %2 (on %3)").arg(GetParam(), page, Page());
    }

    FakeCommunityService service;
    std::optional<FakeServiceProgram> program;
    std::shared_ptr<Merovant> client;
    const LocalCultureSetting culture;
    std::unique_ptr<App> app;
    QString picture;
    QSet<QString> fixed;
    QSet<QString> typed{QStringLiteral("sky")};
    QStringList unreached;
};

TEST_P(ProgramScreenTextsTest, EveryPageShowsItsTextsInTheLanguageAndTheyFitTheSmallestWindow)
{
    ASSERT_FALSE(fixed.isEmpty());
    const QString code = GetParam();
    const CultureRestorer restorer;
    // Chosen as the user chooses it: the program applies it, and its direction, at start.
    LocalCultureSetting::SetCultureString(code);
    ScreenTexts screen(code, fixed, [this](const QString& text) { return FromService(text); });

    // Signed out: the home tabs, search, the create panel and the drawing page.
    Start({ActivationKind::Launch, {}});
    ASSERT_EQ(Page(), QStringLiteral("Quorbel::HomePage")) << code.toStdString();
    Read(screen, QStringLiteral("explore"));
    for (const auto& [key, where] : {std::pair{"social_my_network", "feed signed out"}, {"social_contests", "contests"},
                                     {"gen_profile", "sign-in"}, {"gen_explore", "explore"}})
        if (Press(key))
            Read(screen, QString::fromLatin1(where));
    if (auto* const home = qobject_cast<HomePage*>(Root()->Content())) {
        if (auto* const explore = qobject_cast<ActionableExplorePage*>(home->SectionFrame(HomePageTab::Explore)->Content())) {
            QTest::mouseClick(explore->SearchBorder, Qt::LeftButton);
            SearchResultsPage* search = nullptr;
            PumpUntil([&] { return (search = qobject_cast<SearchResultsPage*>(Root()->Content())) != nullptr; });
            if (search) {
                Read(screen, QStringLiteral("search"));
                QTest::keyClicks(search->SearchTextBox, QStringLiteral("sky"));
                QTest::keyClick(search->SearchTextBox, Qt::Key_Return);
                Read(screen, QStringLiteral("search results"));
                if (Press("tags") && PressFirstItem("SearchResultsPage"))
                    Read(screen, QStringLiteral("hashtag"));
            } else {
                unreached << QStringLiteral("%1: the search page did not open").arg(code);
            }
            BackTo(QStringLiteral("Quorbel::HomePage"));
        }
    }
    if (Press("gen_create")) {
        Read(screen, QStringLiteral("create panel"));
        if (Press("gen_draw", false, "HomeChooserPanel")) {
            Read(screen, QStringLiteral("draw choices"));
            if (Press("gen_blank_canvas")) {
                Read(screen, QStringLiteral("canvas size"));
                if (Press("gen_ok"))
                    Read(screen, QStringLiteral("draw page"));
            }
            BackTo(QStringLiteral("Quorbel::HomePage"));
        }
        // The panel stays open when its pages are left.
        const QList<QWidget*> shown = Window()->findChildren<QWidget*>();
        const bool panelOpen = std::any_of(shown.cbegin(), shown.cend(), [](const QWidget* widget) {
            return widget->isVisible()
                   && QString::fromLatin1(widget->metaObject()->className()).endsWith(QLatin1String("HomeChooserPanel"));
        });
        if ((panelOpen || Press("gen_create")) && Press("gen_collage", false, "HomeChooserPanel")) {
            Read(screen, QStringLiteral("collage choices"));
            if (Press("collage_grid_text", false, "HomeChooserPanel"))
                Read(screen, QStringLiteral("photo chooser"));
            BackTo(QStringLiteral("Quorbel::HomePage"));
        }
    }

    // The editor with a photo, each button of its strip, the shop, the share
    // popup and each tool of its Tools column.
    Start({ActivationKind::File, picture});
    PumpUntil([] { return Page().endsWith(QLatin1String("Editor")); });
    const QString editor = Page();
    Read(screen, QStringLiteral("editor"));
    for (const char* key : {"effects", "tool_auto_edit", "gen_color", "gen_light", "adjust_structure", "tool_face",
                            "tool_cutout", "gen_draw", "gen_stickers", "gen_frames", "gen_lensFlare", "gen_text",
                            "effect_magic"}) {
        if (Press(key))
            Read(screen, QStringLiteral("editor %1").arg(QString::fromLatin1(key)));
        BackTo(editor);
    }
    if (Press("gen_shop")) {
        Read(screen, QStringLiteral("shop"));
        for (const char* key : {"gen_new", "shop_free", "shop_tab_popular"})
            if (Press(key))
                Read(screen, QStringLiteral("shop %1").arg(QString::fromLatin1(key)));
        if (Press("shop_free", true))
            Read(screen, QStringLiteral("shop item"));
        BackTo(editor);
    }
    if (Press("gen_export")) {
        Read(screen, QStringLiteral("share popup"));
        BackTo(editor);
        Back();
        Press("tools");
        BackTo(editor);
    }
    for (const char* key : {"gen_crop", "gen_free_crop", "tool_shape_crop", "tool_flip_rotate", "tool_perspective",
                            "tool_tilt_shift", "tool_curves", "tool_enhance", "tool_clone", "tool_motion",
                            "tool_shape_mask", "gen_mask", "square_fit", "gen_border", "tool_resize"}) {
        if (Press("tools") && Press(key))
            Read(screen, QStringLiteral("tool %1").arg(QString::fromLatin1(key)));
        BackTo(editor);
    }

    // Signed in: the profile, its people, settings with its entries, the
    // feed, notifications, the photo browser and a photo's details.
    const auto signedIn = Testing::Settle(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password));
    ASSERT_TRUE(signedIn.IsCompletedSuccessfully() && signedIn.Value().Success) << code.toStdString();
    Start({ActivationKind::Launch, {}});
    if (Press("gen_profile")) {
        Read(screen, QStringLiteral("profile"));
        for (const auto& [key, endsWith] : {std::pair{"social_find_friends", false}, {"social_followers", true},
                                            {"social_following", true}}) {
            if (Press(key, endsWith))
                Read(screen, QStringLiteral("profile %1").arg(QString::fromLatin1(key)));
            BackTo(QStringLiteral("Quorbel::HomePage"));
        }
    }
    if (Press("button_settings")) {
        Read(screen, QStringLiteral("settings"));
        for (const char* key : {"gen_inapp_notification", "gen_language", "pref_about"})
            if (Press(key))
                Read(screen, QStringLiteral("settings %1").arg(QString::fromLatin1(key)));
        BackTo(QStringLiteral("Quorbel::HomePage"));
    }
    if (Press("social_my_network")) {
        Read(screen, QStringLiteral("feed"));
        if (Press("gen_notification")) {
            Read(screen, QStringLiteral("notifications"));
            Back();
        }
        if (PressFirstItem("MyNetworkPage")) {
            Read(screen, QStringLiteral("photo browser"));
            if (Press("gen_comments", true))
                Read(screen, QStringLiteral("photo details"));
        }
    }
    app.reset();
    const QStringList findings = screen.Findings();
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(u'\n').toStdString();
    EXPECT_TRUE(unreached.isEmpty()) << unreached.join(u'\n').toStdString();
}

QStringList OtherLanguages()
{
    QStringList codes;
    for (const TextTableData::Language& language : TextTableData::Translations())
        codes << QString::fromStdU16String(std::u16string(language.code));
    return codes;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ProgramScreenTextsTest, testing::ValuesIn(OtherLanguages()),
                         [](const testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
} // namespace Quorbel
