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
#include "controls/panels/SlidingOptionsPanel.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "effects/menu/USChooserMenu.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "home/page/HomePage.h"
#include "home/page/HomeSetup.h"
#include "home/share/ShareTargetActivationPage.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "platform/ui/Frame.h"
#include "settingsarea/DebugSettingsPage.h"
#include "settingsarea/SettingsPage.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/window/LanguageLook.h"
#include "social/explore/ActionableExplorePage.h"
#include "social/hashtags/HashtagPage.h"
#include "social/hashtags/HashtagPhotoGrid.h"
#include "social/feed/MyNetworkPage.h"
#include "social/photos/PhotoTileList.h"
#include "social/profile/ProfilePageNew.h"
#include "social/search/SearchCardList.h"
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
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string_view>

namespace Quorbel {
namespace {

using namespace Testing;

Platform::Frame* Root() { return AppModel::CurrentModel().RootFrame(); }

void Pause() { PumpUntil([] { return false; }, std::chrono::milliseconds(400)); }

// Whether the object lies in a widget whose class name ends with the one given.
bool Inside(const QObject* object, const char* within)
{
    for (const QObject* above = object; above; above = above->parent())
        if (QString::fromLatin1(above->metaObject()->className()).endsWith(QLatin1String(within)))
            return true;
    return false;
}

// The names the program's package gives its resources (the collage layouts'
// categories, stickers, frames, lens flares, masks): shown as the package
// holds them, as the shop's packages of the same form are.
QSet<QString> PackagedNames(const QString& folder)
{
    QSet<QString> names;
    const std::function<void(const QJsonValue&)> collect = [&](const QJsonValue& value) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray())
                collect(item);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (it.key() == u"name" && it->isString())
                    names.insert(it->toString());
                else
                    collect(*it);
            }
        }
    };
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile json(file.filePath());
        if (!json.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(json.readAll());
        collect(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    }
    return names;
}

QString Shown(QString text)
{
    text = TextDirection::WithoutIsolates(std::move(text));
    text.remove(u'&');
    return text.trimmed();
}

// Whether a press at this point of the widget reaches it: nothing (a popup,
// another page) lies over it there.
bool OnTop(const QWidget& widget, QPoint at)
{
    const QWidget* const window = widget.window();
    const QWidget* const top = window->childAt(widget.mapTo(window, at));
    return top && (top == &widget || widget.isAncestorOf(top));
}

// Whether the control can be pressed: on top at its middle, once a column
// that scrolls has been scrolled by the wheel to bring it into sight.
bool Reachable(QWidget& control)
{
    const auto onTop = [&control] { return OnTop(control, control.rect().center()); };
    QScrollArea* area = nullptr;
    for (QWidget* above = control.parentWidget(); above && !area; above = above->parentWidget())
        area = qobject_cast<QScrollArea*>(above);
    for (int notch = 0; area && notch < 20 && !onTop(); ++notch) {
        const QPoint middle = control.mapTo(area->viewport(), control.rect().center());
        const QPoint at = area->viewport()->rect().center();
        const bool below = middle.y() > at.y();
        QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), {}, {0, below ? -120 : 120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &wheel);
        QCoreApplication::processEvents();
    }
    return onTop();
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
        // The program's package (collage templates, stickers, icons) as an
        // installed program finds it beside itself.
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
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
        // The settings the service gives, as the program fetches them at
        // start: explore promotes the packages they name.
        Testing::Settle(client->RefreshAppSettingsAsync());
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
        Controls::ChoosePicControlNew::PickFiles = systemPicker;
        LocalCultureSetting::SetCultureString(std::nullopt);
        LanguageLook::Apply(QString());
        qunsetenv("QUORBEL_API_BASE");
        qunsetenv("QUORBEL_ASSETS");
    }

    // A text made of what the service sent, what the package names and what
    // the test typed, and of numbers and signs.
    bool FromService(const QString& text) const
    {
        return ScreenTexts::MadeOf(text, service.ServedTexts() + packaged + typed);
    }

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
        const auto inside = [within](const QWidget* widget) { return !within || Inside(widget, within); };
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
                    && (matches(button->text()) || matches(button->toolTip()) || matches(button->accessibleName()))
                    && Reachable(*button)) {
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
                    if ((matches(index.data(Qt::DisplayRole).toString())
                         || matches(index.data(Qt::AccessibleTextRole).toString()))
                        && OnTop(*list->viewport(), list->visualRect(index).center())) {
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

    // A visible button that shows this text as it stands (content of the
    // service), on itself or on a label of its own, within a widget of the
    // class named; false when there is none.
    bool PressShown(const QString& text, const char* within)
    {
        for (QAbstractButton* button : Window()->findChildren<QAbstractButton*>()) {
            const QList<QLabel*> labels = button->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            const bool shows = Shown(button->text()) == text
                               || std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel* label) {
                                      return label->isVisibleTo(button) && Shown(label->text()) == text;
                                  });
            if (button->isVisibleTo(Window()) && shows && Inside(button, within)) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                Pause();
                return true;
            }
        }
        unreached << QStringLiteral("%1: nothing shows \"%2\" on %3").arg(GetParam(), text, Page());
        return false;
    }

    // The visible field whose placeholder is the key's text, within a widget
    // of the class named; null when there is none.
    QLineEdit* FieldOf(const char* key, const char* within)
    {
        for (QLineEdit* field : Window()->findChildren<QLineEdit*>()) {
            if (field->isVisibleTo(Window()) && Shown(field->placeholderText()) == TextOf(key) && Inside(field, within))
                return field;
        }
        unreached << QStringLiteral("%1: no field for \"%2\" on %3").arg(GetParam(), TextOf(key), Page());
        return nullptr;
    }

    static bool PanelOpen()
    {
        const QList<QWidget*> shown = Window()->findChildren<QWidget*>();
        return std::any_of(shown.cbegin(), shown.cend(), [](const QWidget* widget) {
            return widget->isVisible() && QString::fromLatin1(widget->metaObject()->className()).endsWith(u"HomeChooserPanel");
        });
    }

    // The first item of the first visible list of the page, clicked.
    bool PressFirstItem(const char* listOf, int which = 0)
    {
        for (QAbstractItemView* view : Window()->findChildren<QAbstractItemView*>()) {
            if (!view->isVisibleTo(Window()) || !view->model() || view->model()->rowCount() == 0)
                continue;
            if (!Inside(view, listOf))
                continue;
            // The first item a user can choose: a list's header row (the
            // feed's sticker cards) holds widgets of its own and is none.
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QModelIndex item = view->model()->index(row, 0);
                if (!(view->model()->flags(item) & Qt::ItemIsSelectable) || which-- > 0)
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

    static bool QuestionShown()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            for (const QWidget* shown : window->findChildren<QWidget*>())
                if (shown->isVisible()
                    && QString::fromLatin1(shown->metaObject()->className()).endsWith(u"ConfirmActionPopup"))
                    return true;
        return false;
    }

    static void Back()
    {
        BackKeyPressedEventArgs e;
        AppModel::CurrentModel().SendGoBackKey(nullptr, e);
        Pause();
    }

    // Back until the page is the one named (a question on leaving is answered
    // by the back request too, or the page stays and the test says so).
    // A popup of the window left over the page (a photo source, a sign-in)
    // counts as not back yet: the page is on screen only when nothing lies
    // over its middle.
    void BackTo(const QString& page)
    {
        const auto reached = [&page] {
            const QWidget* const content = Root()->Content();
            return Page() == page && OnTop(*content, content->rect().center());
        };
        for (int i = 0; i < 6 && !reached(); ++i) {
            // A page with changes asks first: they are let go.
            if (QuestionShown())
                Press("gen_discard", false, "ConfirmActionPopup");
            else
                Back();
        }
        if (!reached())
            unreached << QStringLiteral("%1: back does not bring %2 on screen (on %3)").arg(GetParam(), page, Page());
    }

    // On the effect page: the entry of this title chosen in its menu as a
    // user chooses it (the categories panel, the entry's category, the
    // entry), and with settings, the entry tapped again to open them.
    bool ChooseEffect(const QString& title, bool openSettings)
    {
        using Editor::Mask::ChooserMenuUserControl::USChooserMenu;
        USChooserMenu* menu = nullptr;
        PumpUntil([&] {
            for (USChooserMenu* shown : Window()->findChildren<USChooserMenu*>())
                if (shown->isVisible())
                    menu = shown;
            return menu != nullptr;
        }, std::chrono::seconds(30));
        if (!menu) {
            unreached << QStringLiteral("%1: no effect menu on %2 (%3 menus)")
                             .arg(GetParam(), Page())
                             .arg(Window()->findChildren<USChooserMenu*>().size());
            return false;
        }
        const int category = EfectCategoris::GetEffectIndex(title).first;
        if (!menu->IsPanelOpen())
            QTest::mouseClick(menu->buttonPanelManager, Qt::LeftButton);
        // The panel slides open; on a busy machine its buttons show later.
        QAbstractButton* categoryButton = nullptr;
        PumpUntil([&] {
            for (QAbstractButton* button :
                 Window()->findChildren<QAbstractButton*>(QStringLiteral("category_%1").arg(category)))
                if (button->isVisible())
                    categoryButton = button;
            return categoryButton != nullptr;
        }, std::chrono::seconds(20));
        if (!categoryButton) {
            unreached << QStringLiteral("%1: no category of \"%2\" in the effect menu").arg(GetParam(), title);
            return false;
        }
        QTest::mouseClick(categoryButton, Qt::LeftButton);
        QListView* const list = menu->panelOfListbox;
        QModelIndex entry;
        PumpUntil([&] {
            for (int row = 0; list->model() && row < list->model()->rowCount() && !entry.isValid(); ++row)
                if (Shown(list->model()->index(row, 0).data(Qt::DisplayRole).toString()) == title)
                    entry = list->model()->index(row, 0);
            return entry.isValid();
        }, std::chrono::seconds(20));
        Pause();
        if (!entry.isValid()) {
            unreached << QStringLiteral("%1: no entry \"%2\" in the effect menu").arg(GetParam(), title);
            return false;
        }
        list->scrollTo(entry);
        const QString page = Page();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
        // Its preview runs, or its own tool page opens.
        // Slow builds (the sanitizers') take many seconds for a preview.
        PumpUntil([&] { return Page() != page || menu->SelectedIndex() == entry.row(); }, std::chrono::seconds(30));
        Pause();
        if (!openSettings || Page() != page)
            return true;
        const auto settingsShown = [this] {
            const auto panels = Window()->findChildren<Editor::Effects::EffectSettingsControl*>();
            return std::any_of(panels.cbegin(), panels.cend(), [](const QWidget* panel) { return panel->isVisible(); });
        };
        // A second tap while the first one's preview still runs is not yet
        // taken: tapped again until the settings show.
        for (int tap = 0; tap < 3 && !settingsShown(); ++tap) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
            PumpUntil(settingsShown, std::chrono::seconds(30));
        }
        Pause();
        if (!settingsShown())
            unreached << QStringLiteral("%1: the settings of \"%2\" did not open").arg(GetParam(), title);
        return settingsShown();
    }

    // Explore's list scrolled by the mouse's wheel until a promoted
    // package's tile stands whole in sight; false when none comes.
    bool ScrollToPromotedTile()
    {
        PhotoTileList* list = nullptr;
        for (PhotoTileList* shown : Window()->findChildren<PhotoTileList*>())
            if (shown->isVisible() && Inside(shown, "ActionableExplorePage"))
                list = shown;
        QModelIndex promoted;
        const auto findPromoted = [&] {
            for (int row = 0; list && row < list->model()->rowCount() && !promoted.isValid(); ++row)
                if (list->OtherTileAt(list->model()->index(row, 0)))
                    promoted = list->model()->index(row, 0);
            return promoted.isValid();
        };
        PumpUntil(findPromoted, std::chrono::seconds(20));
        if (!promoted.isValid()) {
            unreached << QStringLiteral("%1: explore shows no promoted tile").arg(GetParam());
            return false;
        }
        const auto inSight = [&] { return list->viewport()->rect().contains(list->visualRect(promoted)); };
        if (!WheelUntil(*list, inSight))
            unreached << QStringLiteral("%1: the wheel does not bring explore's promoted tile into sight").arg(GetParam());
        return inSight();
    }

    // The mouse's wheel turned over the list, a notch at a time towards its
    // end, until the condition holds; whether it came to hold.
    static bool WheelUntil(QAbstractItemView& list, const std::function<bool()>& done)
    {
        for (int notch = 0; notch < 40 && !done(); ++notch) {
            const QPoint at = list.viewport()->rect().center();
            QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(list.viewport(), &wheel);
            QCoreApplication::processEvents();
        }
        return done();
    }

    // The tag page's shown tab scrolled until its first photo's foot (the
    // owner's bar under a popular photo) is in sight, as the header folds
    // away; false when it does not come.
    bool ScrollTagPhotos()
    {
        auto* const page = qobject_cast<HashtagPage*>(Root()->Content());
        HashtagPhotoGrid* const grid =
            !page ? nullptr : page->PopularSection->isVisible() ? page->PopularSection : page->RecentSection;
        const auto footInSight = [grid] {
            const int foot = grid->visualRect(grid->model()->index(0, 0)).bottom();
            return foot >= 0 && foot < grid->viewport()->height();
        };
        if (!grid || !grid->model() || grid->model()->rowCount() == 0 || !WheelUntil(*grid, footInSight)) {
            unreached << QStringLiteral("%1: the wheel does not bring the tag page's first photo whole into sight")
                             .arg(GetParam());
            return false;
        }
        return true;
    }

    // On the tags tab, the first found tag's title row, above its photos,
    // clicked.
    bool PressFoundTag(const SearchResultsPage& search)
    {
        for (SearchCardList* cards : search.findChildren<SearchCardList*>()) {
            if (!cards->isVisible() || !cards->model())
                continue;
            for (int row = 0; row < cards->model()->rowCount(); ++row) {
                const QModelIndex item = cards->model()->index(row, 0);
                if (!(cards->model()->flags(item) & Qt::ItemIsSelectable))
                    continue;
                const QRect place = cards->visualRect(item);
                QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                                  QPoint(place.center().x(), place.top() + SearchCardList::TitleHeight / 2));
                Pause();
                return true;
            }
        }
        unreached << QStringLiteral("%1: the search found no tag to open").arg(GetParam());
        return false;
    }

    // The tag page, once it has shown the tag's header and the photos of
    // its tab; false when another page opened or they did not come.
    bool TagPageShown(const QString& from)
    {
        PumpUntil([] { return Page().endsWith(QLatin1String("HashtagPage")); }, std::chrono::seconds(10));
        const auto shown = [] {
            auto* const page = qobject_cast<HashtagPage*>(Root()->Content());
            if (!page || !page->btnFollow->isVisible())
                return false;
            for (const HashtagPhotoGrid* grid : {page->PopularSection, page->RecentSection})
                if (grid->isVisible() && grid->model() && grid->model()->rowCount() > 0)
                    return true;
            return false;
        };
        PumpUntil(shown, std::chrono::seconds(10));
        if (!shown())
            unreached << QStringLiteral("%1: %2 opened %3, not a tag page with its header and photos")
                             .arg(GetParam(), from, Page());
        return shown();
    }

    // A text field's own menu, opened by the mouse's right button, read while
    // it shows and closed.
    void ContextMenu(ScreenTexts& screen, QLineEdit& field, const QString& where)
    {
        bool read = false;
        QTimer::singleShot(300, &field, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* const menu = qobject_cast<QMenu*>(window); menu && menu->isVisible()) {
                    screen.Read(*menu, where);
                    read = true;
                    menu->close();
                }
        });
        const QPoint at = field.rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field.mapToGlobal(at));
        QApplication::sendEvent(&field, &event);
        PumpUntil([&] { return read; }, std::chrono::seconds(5));
        if (!read)
            unreached << QStringLiteral("%1: no menu of its own on a field (%2)").arg(GetParam(), where);
    }

    // Qt's own file dialog as the program opens it for choosing photos, read
    // while it shows and closed.
    void FileDialog(ScreenTexts& screen)
    {
        bool read = false;
        Controls::ChoosePicControlNew::PickFiles = [&](QWidget* parent, bool many, const QStringList& filters) {
            QTimer::singleShot(500, qApp, [&] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* const dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible()) {
                        screen.Read(*dialog, QStringLiteral("file dialog"));
                        read = true;
                        dialog->reject();
                    }
            });
            return systemPicker(parent, many, filters);
        };
        Press("button_choose_from_gallery");
        if (!read)
            unreached << QStringLiteral("%1: the file dialog did not show").arg(GetParam());
    }

    // From the collage's photo chooser: its source list, four photos from the
    // gallery (the file dialog answers with them), the first template that
    // takes them, the collage editor and the question on leaving it.
    void Collage(ScreenTexts& screen)
    {
        if (!Press("tooltip_select_photo_source"))
            return;
        Read(screen, QStringLiteral("photo sources"));
        const QStringList photos = [] {
            QStringList paths;
            const QDir folder(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/tests/photos"));
            for (const char* name : {"coffee.png", "brick.png", "grass.png", "gravel.png"})
                paths << folder.filePath(QString::fromLatin1(name));
            return paths;
        }();
        Controls::ChoosePicControlNew::PickFiles = [photos](QWidget*, bool, const QStringList&) { return photos; };
        if (!Press("button_choose_from_gallery"))
            return;
        const auto chooser = []() -> Controls::ChoosePicControlNew* {
            for (auto* shown : Window()->findChildren<Controls::ChoosePicControlNew*>())
                if (shown->isVisible())
                    return shown;
            return nullptr;
        };
        PumpUntil([&] { return chooser() && chooser()->collageSourceView->count() == photos.size(); },
                  std::chrono::seconds(20));
        if (!chooser() || chooser()->collageSourceView->count() != photos.size()) {
            unreached << QStringLiteral("%1: the four photos were not chosen (%2 shown)")
                             .arg(GetParam())
                             .arg(chooser() ? chooser()->collageSourceView->count() : -1);
            return;
        }
        QListView* const templates = chooser()->collageListView;
        const auto firstTemplate = [templates] {
            for (int row = 0; row < templates->model()->rowCount(); ++row)
                if (templates->model()->flags(templates->model()->index(row, 0)) & Qt::ItemIsEnabled)
                    return templates->model()->index(row, 0);
            return QModelIndex();
        };
        PumpUntil([&] { return firstTemplate().isValid(); });
        const QModelIndex chosen = firstTemplate();
        if (!chosen.isValid()) {
            unreached << QStringLiteral("%1: no collage template takes four photos").arg(GetParam());
            return;
        }
        Read(screen, QStringLiteral("collage photos"));
        templates->scrollTo(chosen);
        QTest::mouseClick(templates->viewport(), Qt::LeftButton, {}, templates->visualRect(chosen).center());
        PumpUntil([] { return Page().endsWith(QLatin1String("CollageEditor")); });
        if (!Page().endsWith(QLatin1String("CollageEditor"))) {
            unreached << QStringLiteral("%1: the template opened %2, not the collage editor").arg(GetParam(), Page());
            return;
        }
        Read(screen, QStringLiteral("collage editor"));
        // Leaving a collage not kept asks first.
        Back();
        Read(screen, QStringLiteral("collage leaving question"));
        Press("gen_discard", false, "ConfirmActionPopup");
    }

    FakeCommunityService service;
    std::optional<FakeServiceProgram> program;
    std::shared_ptr<Merovant> client;
    const LocalCultureSetting culture;
    std::unique_ptr<App> app;
    QString picture;
    QSet<QString> fixed;
    const QSet<QString> packaged = PackagedNames(QStringLiteral(QUORBEL_SOURCE_ASSETS "/Assets/jsons"));
    QSet<QString> typed{QStringLiteral("sky"), QStringLiteral("neon")};
    QStringList unreached;
    const Controls::ChoosePicControlNew::FilePicker systemPicker = Controls::ChoosePicControlNew::PickFiles;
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
    // A promoted package's tile paints its title and its action word.
    if (ScrollToPromotedTile())
        Read(screen, QStringLiteral("explore promoted tile"));
    for (const auto& [key, where] : {std::pair{"social_my_network", "feed signed out"}, {"social_contests", "contests"},
                                     {"gen_profile", "sign-in"}, {"gen_explore", "explore"}})
        if (Press(key))
            Read(screen, QString::fromLatin1(where));
    // Signed out, the bell asks to sign in first, on a sign-in page of its own.
    // It lies over the home page until the back key closes it.
    if (Press("gen_notification")) {
        Read(screen, QStringLiteral("sign-in page"));
        Back();
    }
    BackTo(QStringLiteral("Quorbel::HomePage"));
    if (auto* const home = qobject_cast<HomePage*>(Root()->Content())) {
        auto* const explore = qobject_cast<ActionableExplorePage*>(home->SectionFrame(HomePageTab::Explore)->Content());
        if (explore && !OnTop(*explore->SearchBorder, explore->SearchBorder->rect().center())) {
            unreached << QStringLiteral("%1: the search field lies under another page").arg(code);
        } else if (explore) {
            QTest::mouseClick(explore->SearchBorder, Qt::LeftButton);
            SearchResultsPage* search = nullptr;
            PumpUntil([&] { return (search = qobject_cast<SearchResultsPage*>(Root()->Content())) != nullptr; });
            if (search) {
                Read(screen, QStringLiteral("search"));
                QTest::keyClicks(search->SearchTextBox, QStringLiteral("sky"));
                QTest::keyClick(search->SearchTextBox, Qt::Key_Return);
                Read(screen, QStringLiteral("search results"));
                ContextMenu(screen, *search->SearchTextBox, QStringLiteral("search field's menu"));
                // A found tag opens its page; its Recent tab lists its
                // photos by date.
                if (Press("tags") && PressFoundTag(*search) && TagPageShown(QStringLiteral("a found tag"))) {
                    Read(screen, QStringLiteral("tag page"));
                    if (ScrollTagPhotos())
                        Read(screen, QStringLiteral("tag page scrolled"));
                    if (Press("gen_recent", false, "HashtagPage") && TagPageShown(QStringLiteral("its Recent tab")))
                        Read(screen, QStringLiteral("tag page recent"));
                }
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
            // Its backgrounds: the size tiles and the captioned tiles.
            if (Press("gen_draw_on_background")) {
                const auto backgrounds = [] {
                    const QList<QWidget*> shown = Window()->findChildren<QWidget*>();
                    return std::any_of(shown.cbegin(), shown.cend(), [](const QWidget* widget) {
                        return widget->isVisible() && Inside(widget, "DrawOnImagePage");
                    });
                };
                PumpUntil(backgrounds);
                if (backgrounds())
                    Read(screen, QStringLiteral("draw on a background"));
                else
                    unreached << QStringLiteral("%1: \"Draw on a background\" opened no backgrounds").arg(code);
                Back();
                PumpUntil([&] { return !backgrounds(); });
            }
            if ((PanelOpen() || Press("gen_create")) && Press("gen_draw", false, "HomeChooserPanel")
                && Press("gen_blank_canvas")) {
                Read(screen, QStringLiteral("canvas size"));
                if (Press("gen_ok"))
                    Read(screen, QStringLiteral("draw page"));
            }
            BackTo(QStringLiteral("Quorbel::HomePage"));
        }
        // The panel stays open when its pages are left.
        if ((PanelOpen() || Press("gen_create")) && Press("gen_collage", false, "HomeChooserPanel")) {
            Read(screen, QStringLiteral("collage choices"));
            if (Press("collage_grid_text", false, "HomeChooserPanel")) {
                Read(screen, QStringLiteral("photo chooser"));
                Collage(screen);
            }
            BackTo(QStringLiteral("Quorbel::HomePage"));
        }
        // The photo chooser of Edit, whose camera tile, on a machine without
        // a camera, says so. The panel stays on its collage kinds: its Back
        // returns to the first.
        if (PanelOpen())
            Press("gen_back", false, "HomeChooserPanel");
        if ((PanelOpen() || Press("gen_create")) && Press("gen_edit", false, "HomeChooserPanel")) {
            Read(screen, QStringLiteral("photo chooser of edit"));
            if (Press("gen_camera")) {
                Read(screen, QStringLiteral("camera popup"));
                Back();
            }
            if (Press("tooltip_select_photo_source"))
                FileDialog(screen);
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
                            "tool_cutout", "gen_draw", "gen_stickers", "gen_frames", "gen_lensFlare", "gen_add_photo",
                            "gen_text", "effect_magic"}) {
        if (Press(key))
            Read(screen, QStringLiteral("editor %1").arg(QString::fromLatin1(key)));
        BackTo(editor);
    }
    // The effects whose settings name their sliders, and the two whose
    // entries open pages of their own.
    for (const char* title : {"Noise Reduction", "Lens Blur", "Polygon", "Water", "Gradient Color"}) {
        if (Press("effects") && ChooseEffect(QString::fromLatin1(title), true))
            Read(screen, QStringLiteral("effect settings of %1").arg(QString::fromLatin1(title)));
        BackTo(editor);
    }
    for (const auto& [title, tool] : {std::pair{"Color Splash", "TintoraPage"}, {"Tiny Planet", "TinyPlanet"}}) {
        if (Press("effects") && ChooseEffect(QString::fromLatin1(title), false)) {
            PumpUntil([tool] { return Page().endsWith(QLatin1String(tool)); }, std::chrono::seconds(10));
            if (Page().endsWith(QLatin1String(tool)))
                Read(screen, QStringLiteral("effect %1").arg(QString::fromLatin1(title)));
            else
                unreached << QStringLiteral("%1: \"%2\" opened %3").arg(code, QString::fromLatin1(title), Page());
        }
        BackTo(editor);
    }
    // An effect's draw mode: its brush, then the linear and the radial
    // gradient panels that limit where the effect applies.
    if (Press("effects") && ChooseEffect(QStringLiteral("Sepia"), false)) {
        const auto drawReady = [] {
            const QList<QToolButton*> buttons = Window()->findChildren<QToolButton*>();
            return std::any_of(buttons.cbegin(), buttons.cend(), [](const QToolButton* button) {
                return button->isVisible() && button->isEnabled() && Inside(button, "::Effect")
                       && Shown(button->text()) == TextOf("gen_draw");
            });
        };
        PumpUntil(drawReady, std::chrono::seconds(10));
        if (Press("gen_draw", false, "::Effect")) {
            Read(screen, QStringLiteral("effect draw panel"));
            for (const auto& [key, panel] : {std::pair{"gen_linear", "GradientSettingsControl"},
                                             {"gen_radial", "RadialGradientUserControl"}}) {
                const auto slidIn = [panel] {
                    const auto panels = Window()->findChildren<Controls::SlidingOptionsPanel*>();
                    return std::any_of(panels.cbegin(), panels.cend(), [panel](Controls::SlidingOptionsPanel* shown) {
                        return Inside(shown, panel) && shown->isVisible() && shown->isSettingsPanelVisible();
                    });
                };
                // A mode's panel comes with its button when another panel
                // showed, else with a second press of the selected mode.
                for (int press = 0; press < 2 && !slidIn() && Press(key, false, "::Effect"); ++press)
                    PumpUntil(slidIn, std::chrono::seconds(5));
                if (slidIn())
                    Read(screen, QStringLiteral("effect %1 panel").arg(QString::fromLatin1(key)));
                else
                    unreached << QStringLiteral("%1: %2 did not slide in").arg(code, QString::fromLatin1(panel));
            }
        }
    }
    BackTo(editor);
    if (Press("gen_shop")) {
        Read(screen, QStringLiteral("shop"));
        for (const char* key : {"gen_new", "shop_free", "shop_tab_popular"}) {
            if (Press(key))
                Read(screen, QStringLiteral("shop %1").arg(QString::fromLatin1(key)));
            // The free tab's bundles: the fake's first is "Starter".
            if (key == std::string_view("shop_free") && PressShown(QStringLiteral("Starter"), "ShopPage")) {
                Read(screen, QStringLiteral("shop bundle"));
                Back();
            }
        }
        // A search: its results open under the field, with a Close.
        if (QLineEdit* const field = FieldOf("gen_search", "ShopPage")) {
            // The search drops down when its field takes the focus, which
            // only an active window gives.
            Window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(Window()));
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, QStringLiteral("neon"));
            Pause();
            Read(screen, QStringLiteral("shop search"));
            Press("gen_close", false, "ShopPage");
        }
        if (Press("shop_free", true))
            Read(screen, QStringLiteral("shop item"));
        BackTo(editor);
    }
    if (Press("gen_export")) {
        Read(screen, QStringLiteral("share popup"));
        if (Press("gen_save", false, "ExportControl"))
            Read(screen, QStringLiteral("save as"));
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
            if (Press(key, endsWith)) {
                Read(screen, QStringLiteral("profile %1").arg(QString::fromLatin1(key)));
                // A follower's row opens that user's profile.
                if (key == std::string_view("social_followers") && PressFirstItem("FollowersFollowingPage"))
                    Read(screen, QStringLiteral("other profile"));
            }
            BackTo(QStringLiteral("Quorbel::HomePage"));
        }
        // The Saved tab lists the collections; one opens its page. The tab
        // shows its count beside its text, on either side by language.
        ProfilePageNew* profile = nullptr;
        if (Press("gen_profile"))
            for (ProfilePageNew* shown : Window()->findChildren<ProfilePageNew*>())
                if (shown->isVisible())
                    profile = shown;
        if (profile && profile->rbSaved->isVisible()) {
            QTest::mouseClick(profile->rbSaved, Qt::LeftButton);
            Read(screen, QStringLiteral("profile saved"));
            if (PressFirstItem("ProfilePageNew"))
                Read(screen, QStringLiteral("collection"));
            BackTo(QStringLiteral("Quorbel::HomePage"));
        } else {
            unreached << QStringLiteral("%1: no Saved tab on the profile").arg(code);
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
        // The feed's second photo, which some have liked.
        if (PressFirstItem("MyNetworkPage", 1)) {
            Read(screen, QStringLiteral("photo browser"));
            if (Press("gen_comments", true)) {
                Read(screen, QStringLiteral("photo details"));
                // Its likes: the rows paint their names and Follow buttons.
                for (QRadioButton* likes : Window()->findChildren<QRadioButton*>(QStringLiteral("rbLike")))
                    if (likes->isVisible()) {
                        QTest::mouseClick(likes, Qt::LeftButton);
                        Read(screen, QStringLiteral("photo details likes"));
                    }
            }
        }
    }
    app.reset();
    std::cout << code.toStdString() << ": " << screen.Places().size() << " places read: "
              << screen.Places().join(QStringLiteral(", ")).toStdString() << std::endl;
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
