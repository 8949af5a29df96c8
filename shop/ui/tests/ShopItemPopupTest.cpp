/*
 * Opens the shop item popup inside a launched test shell and checks its state, buttons, menu,
 * previews, height and similar items. A fake package cache, set process-wide before each test,
 * decides what counts as downloaded and when a download ends. A test first fills the cache and the
 * catalogue store, then opens the popup, clicks its real buttons, tells the cache how the download
 * went, and pumps the shell until the result shows. Several tests run a table of cases on one
 * fixture, so the cache, counters and popups of a row carry over unless the row resets them or
 * counts from a starting value.
 */
#include "shop/ui/ShopItemPopup.h"

#include "api/answers/FailureText.h"
#include "api/client/Merovant.h"
#include "api/records/shop/ShopMiniItem.h"
#include "api/secrets/InMemoryKeyring.h"
#include "platform/ui/Storyboard.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/ShowMessage.h"
#include "shell/widgets/ImageControl.h"
#include "api/tests/support/FakeCommunityService.h"
#include "core/imaging/ImageEncoder.h"
#include "core/net/WebException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "shell/tests/window/ShellTestApp.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/ui/ShopClient.h"
#include "shop/ui/ShopItemsControl.h"
#include "shop/ui/ShopSpinner.h"
#include "shop/ui/tests/FakePackageCache.h"
#include "texts/AppResources.h"

#include <QAccessible>
#include <QAction>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>

namespace Quorbel::Shop {
namespace {

using Quorbel::Testing::LaunchedApp;
using Quorbel::Testing::PumpShell;
using Quorbel::Testing::PumpShellUntil;
using Quorbel::Testing::Settle;
using Testing::FakePackageCache;
using S = ShopItemState;

// Name and download address depend on the uid alone, so two items built with "pk" share one
// address. Tests rely on this to mark a package as cached through a throwaway item.
std::shared_ptr<ShopItem> Item(const QString& uid, bool installed = false)
{
    auto item = std::make_shared<ShopItem>();
    item->data()->shop_item_uid = uid;
    item->data()->name = QStringLiteral("Package ") + uid;
    item->data()->name_prefix = uid;
    item->set_DownloadUrl(QStringLiteral("http://127.0.0.1:9/shop/package_v1/") + uid);
    item->set_IsInstalled(installed);
    return item;
}

// What a screen reader says of the control.
QString AccessibleName(QWidget& control)
{
    // The query can return null; the name then reads as empty and the comparison fails instead of
    // crashing.
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Counts the message popups now under the app window whose text matches exactly. Popups from
// earlier rows may still be there, so callers compare the count with one taken before the action.
int ErrorPopups(const LaunchedApp& launched, const QString& text)
{
    int count = 0;
    for (const MessagePopup* popup : launched.app->Window()->findChildren<MessagePopup*>())
        count += popup->Text() == text ? 1 : 0;
    return count;
}

// The cache, the picture address, the shop client, the similar items lookup and the catalogue
// store are process-wide, so SetUp and TearDown have to frame every test that touches them.
class ShopItemPopupTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Must happen before a popup opens, since the popup's first state depends on what this
        // cache holds.
        IShopPackageCache::SetCurrent(cache);
        // Pictures are asked of a closed port of this machine.
        ShopItem::SetStaticImageBase(QStringLiteral("http://127.0.0.1:9/shop/"));
    }
    void TearDown() override
    {
        // Puts back the address read when the fixture was constructed, which was before SetUp
        // replaced it.
        ShopItem::SetStaticImageBase(imageBase);
        IShopPackageCache::SetCurrent(nullptr);
        ShopClient::Set(nullptr);
        // A test's lookup may refer to that test's local variables, so it must not outlast the
        // test.
        ShopController::SetSimilarItemsLookup({});
        ShopItemsManager::Instance()->set_ShopItems(std::nullopt);
    }

    // Holds the item in the catalogue store, as the program does, and saves it.
    static void Hold(const std::shared_ptr<ShopItem>& item)
    {
        // Replaces the whole list, so a row starts with its own item as the sole one held,
        // whatever the row before left there.
        ShopItemsManager::Instance()->set_ShopItems(IShopItemsManager::Items{item});
    }

    // The flag a new run reads from the store.
    static std::optional<bool> StoredFlag(const QString& uid)
    {
        // Saving is asynchronous. Without this wait the second manager could read the store before
        // the latest flag reached it.
        auto waiting = ShopItemsManager::Instance()->WaitForSavesAsync();
        Settle(waiting);
        // A separate manager has none of the items the shared instance holds in memory, so its
        // answer has to come from what was saved.
        ShopItemsManager restarted;
        auto loading = restarted.GetItemByUidAsync(uid);
        const auto item = Settle(loading).Value();
        // An item that is not found gives nullopt, which equals neither true nor false, so a lost
        // item fails a check that expects "not installed".
        return item ? std::optional<bool>(item->IsInstalled()) : std::nullopt;
    }

    // Opens the popup as the shop's openers do and waits for its first state.
    ShopItemPopup* Open(const std::shared_ptr<ShopItem>& item, QSize size = {400, 600})
    {
        // Callers don't delete the popup: it goes by itself some time after closing, which is why
        // tests watch it through a QPointer.
        auto* popup = new ShopItemPopup;
        popup->SetItem(item);
        popup->SetPopupSize(size);
        popup->SetItemInstalledStateChange([this] { ++installedChanges; });
        // Connected before Show, so a correction made while opening is counted too. The two
        // counters differ: a press on Install or Uninstall moves installedChanges, while a flag
        // put right on opening moves stateChanges.
        QObject::connect(popup, &ShopItemPopup::StateChanged, [this] { ++stateChanges; });
        // The opener reads the pick when the popup closes, before it goes.
        popup->Show([this, popup] {
            // Written on every close, so closing without a pick resets picked to null.
            ++closes;
            picked = popup->SelectedSimilarItem();
        });
        // A plain expectation, so the popup is returned even if no state arrives; callers that
        // depend on a certain state assert it themselves.
        EXPECT_TRUE(PumpShellUntil([popup] { return popup->ItemState() != S::NoState; }));
        return popup;
    }

    // Declared first because members are constructed in order and destroyed in reverse: the app is
    // up before the other members and goes after them.
    const LaunchedApp launched;
    const QString imageBase = ShopItem::StaticImageBase();
    std::shared_ptr<FakePackageCache> cache = std::make_shared<FakePackageCache>();
    int installedChanges = 0;
    int stateChanges = 0;
    int closes = 0;
    std::shared_ptr<ShopItem> picked;
};

// Runs each way the flag and the cache can meet or change. The cache wins a disagreement: on
// opening, a package without its flag sets the flag, and a flag without its package clears it.
TEST_F(ShopItemPopupTest, EveryStepKeepsTheFlagInLineWithThePackageCacheAndSavesIt)
{
    enum class Act { None, InstallArrives, InstallFails, Uninstall };
    // The fields up to act set the row up and the rest are the expected outcome. In the failed
    // deletion row the flag stays true and the package stays cached, yet installedChanges is 1:
    // the opener is told about the attempt all the same.
    const struct {
        const char* what;
        bool cached;
        bool flag;
        bool failDeletion;
        Act act;
        S state;
        bool installed;
        int stateChanges;
        int errors;
        int installedChanges;
        bool cachedAfter;
    } cases[] = {
        {"install downloads and installs", false, false, false, Act::InstallArrives, S::StateInstalled, true, 0, 0, 1,
         true},
        {"a failed download", false, false, false, Act::InstallFails, S::StateInstall, false, 0, 1, 1, false},
        {"uninstall deletes the package", true, true, false, Act::Uninstall, S::StateInstall, false, 0, 0, 1, false},
        {"a failed deletion changes nothing", true, true, true, Act::Uninstall, S::StateInstalled, true, 0, 0, 1, true},
        {"a cached package without its flag", true, false, false, Act::None, S::StateInstalled, true, 1, 0, 0, true},
        {"a flag without its package", false, true, false, Act::None, S::StateInstall, false, 1, 0, 0, false},
    };
    const QString networkText = ShowMessage::NetworkErrorText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto item = Item(QStringLiteral("pk"), c.flag);
        Hold(item);
        // Set before Open, because the popup compares the item's flag with the cache as it opens.
        cache->cached = c.cached ? QSet<QString>{item->DownloadUrl()} : QSet<QString>{};
        cache->failDeletion = c.failDeletion;
        // The fixture is shared by all rows. Resetting before Open rather than after keeps the
        // changes made during opening, the ones the last two rows expect with no action at all.
        installedChanges = stateChanges = 0;
        // The failed download row leaves an error popup that later rows may still find, so the
        // difference is checked, not the total.
        const int errorsBefore = ErrorPopups(launched, networkText);

        QPointer<ShopItemPopup> popup = Open(item);
        switch (c.act) {
        case Act::None:
            break;
        case Act::InstallArrives:
        case Act::InstallFails:
            popup->InstallBtn->click();
            // The download stays pending until the cache is told to finish it, so this state can
            // be inspected without a race.
            ASSERT_EQ(popup->ItemState(), S::StateDownloading);
            EXPECT_TRUE(popup->StateContentImg->isVisibleTo(popup) && !popup->StateInfoPanel->isVisibleTo(popup));
            EXPECT_EQ(popup->SpinnerStoryboard->GetCurrentState(), Platform::ClockState::Active);
            // The spinner stands in for the state's words: the button is
            // still named, for those who cannot see it spin.
            EXPECT_EQ(AccessibleName(*popup->InstallBtn), AppResources::msg_downloading());
            // Presses while it downloads do nothing.
            popup->InstallBtn->click();
            // Ends the pending download by its address. On success the package also enters the
            // cache, which cachedAfter checks.
            cache->Finish(item->DownloadUrl(), c.act == Act::InstallArrives);
            break;
        case Act::Uninstall: {
            popup->MoreBtn->click();
            ASSERT_TRUE(popup->MoreMenu());
            // Uninstall is the first entry of the menu, so adding one above it would make this
            // trigger something else.
            popup->MoreMenu()->actions().first()->trigger();
            break;
        }
        }
        // Pumps for a fixed time instead of waiting for a condition, because the row also checks
        // that things did not happen, such as an error or a second change.
        PumpShell(60);
        EXPECT_EQ(popup->ItemState(), c.state);
        EXPECT_EQ(item->IsInstalled(), c.installed);
        EXPECT_EQ(StoredFlag(QStringLiteral("pk")), c.installed) << "every change of the flag is saved";
        EXPECT_EQ(stateChanges, c.stateChanges);
        EXPECT_EQ(ErrorPopups(launched, networkText) - errorsBefore, c.errors);
        EXPECT_EQ(installedChanges, c.installedChanges);
        EXPECT_EQ(cache->cached.contains(item->DownloadUrl()), c.cachedAfter);
        EXPECT_NE(popup->SpinnerStoryboard->GetCurrentState(), Platform::ClockState::Active);
        const QString text = c.state == S::StateInstalled ? QStringLiteral("Installed") : QStringLiteral("Install");
        EXPECT_EQ(popup->StateContentMainTextBlock->text(), text);
        EXPECT_EQ(AccessibleName(*popup->InstallBtn), text);
        EXPECT_EQ(popup->MoreBtn->isVisibleTo(popup), c.state == S::StateInstalled);
        popup->CloseButton->click();
        // Waits until the popup is really gone, so that the next row does not start with this one
        // still in the window.
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    }
}

// A download that fails says why: the host failed, refused, or could not be
// reached, each in its own words.
TEST_F(ShopItemPopupTest, AFailedDownloadSaysWhatStoppedIt)
{
    using Net::WebException;
    using Net::WebExceptionStatus;
    // The first two rows share the status ProtocolError, so the code has to tell them apart: 500
    // reads as a service that failed, 404 as one that refused. The other two carry no code and are
    // told apart by their status.
    const struct {
        const char* what;
        WebException failure;
        QString message;
    } cases[] = {
        {"500", WebException(WebExceptionStatus::ProtocolError, QStringLiteral("failed"), 500), FailureText::ServiceFailed()},
        {"404", WebException(WebExceptionStatus::ProtocolError, QStringLiteral("gone"), 404), FailureText::ServiceRefused()},
        {"no host", WebException(WebExceptionStatus::ConnectFailure, QStringLiteral("refused")), FailureText::NoConnection()},
        {"cut", WebException(WebExceptionStatus::ReceiveFailure, QStringLiteral("cut")), FailureText::ConnectionDropped()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto item = Item(QStringLiteral("pk"));
        Hold(item);
        const int before = ErrorPopups(launched, c.message);
        QPointer<ShopItemPopup> popup = Open(item);
        popup->InstallBtn->click();
        ASSERT_EQ(popup->ItemState(), S::StateDownloading);
        // Unlike Finish with false, which gives the general network text, this hands the popup the
        // exception itself, from which the message is chosen.
        cache->Fail(item->DownloadUrl(), std::make_exception_ptr(c.failure));
        // Exactly one more popup with this text is expected; a different message would leave the
        // count at its old value and end the wait in failure.
        ASSERT_TRUE(PumpShellUntil([&] { return ErrorPopups(launched, c.message) == before + 1; }));
        EXPECT_EQ(popup->ItemState(), S::StateInstall);
        EXPECT_FALSE(item->IsInstalled());
        popup->Close();
        PumpShell(30);
    }
}

// The grid and the popup hold the same item object, so a change made in the popup has to reach the
// card without the grid's data being set again.
TEST_F(ShopItemPopupTest, TheGridsCardFollowsAnUninstallAndAnInstallInThePopup)
{
    const auto item = Item(QStringLiteral("pk"), true);
    Hold(item);
    cache->cached = {item->DownloadUrl()};
    ShopItemsControl grid;
    // The second card is the control: if the grid redrew all cards from one item's change, its
    // text would change too.
    grid.SetDataModel({item, Item(QStringLiteral("other"), true)});
    // Looks the label up afresh on each call, so it still works if the card rebuilds its contents.
    const auto state = [&grid](int index) {
        return grid.Cell(index)->findChild<QLabel*>(QStringLiteral("ShopItemState"))->text();
    };
    ASSERT_EQ(state(0), "Installed");

    QPointer<ShopItemPopup> popup = Open(item);
    popup->MoreBtn->click();
    ASSERT_TRUE(popup->MoreMenu());
    popup->MoreMenu()->actions().first()->trigger();
    // The item's flag is awaited first and the card's text after it, so a failure shows which of
    // the two steps did not happen.
    ASSERT_TRUE(PumpShellUntil([&] { return !item->IsInstalled(); }));
    EXPECT_TRUE(PumpShellUntil([&] { return state(0) == "FREE"; })) << state(0).toStdString();
    EXPECT_EQ(state(1), "Installed") << "the other card keeps its own state";

    popup->InstallBtn->click();
    cache->Finish(item->DownloadUrl(), true);
    ASSERT_TRUE(PumpShellUntil([&] { return item->IsInstalled(); }));
    EXPECT_TRUE(PumpShellUntil([&] { return state(0) == "Installed"; })) << state(0).toStdString();

    popup->CloseButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
}

// Pressing "More" while its menu is open must keep that menu, neither stacking a second nor
// swapping in a new one.
TEST_F(ShopItemPopupTest, MoreTwiceShowsOneMenu)
{
    // The package has to be cached as well as flagged; with the flag alone the popup would correct
    // itself to "Install" on opening.
    cache->cached = {Item(QStringLiteral("pk"))->DownloadUrl()};
    ShopItemPopup* const popup = Open(Item(QStringLiteral("pk"), true));
    ASSERT_EQ(popup->ItemState(), S::StateInstalled);
    popup->MoreBtn->click();
    const QPointer<QMenu> first = popup->MoreMenu();
    ASSERT_TRUE(first && first->isVisible());
    popup->MoreBtn->click();
    // The same pointer shows the menu was not replaced, and the count of one shows no second menu
    // was left beside it.
    EXPECT_EQ(popup->MoreMenu(), first);
    EXPECT_EQ(popup->findChildren<QMenu*>().size(), 1);
    // Once the menu has gone, "More" opens one again.
    first->close();
    // Closing does not delete the menu at once, so the test waits for the pointer to clear before
    // asking for a new one.
    ASSERT_TRUE(PumpShellUntil([&] { return first.isNull(); }));
    popup->MoreBtn->click();
    EXPECT_TRUE(popup->MoreMenu() && popup->MoreMenu()->isVisible());
    EXPECT_EQ(popup->MoreMenu()->actions().first()->text(), QStringLiteral("Uninstall"));
}

TEST_F(ShopItemPopupTest, TheDownloadIconStandsBeforeTheStatesWordNotUnderIt)
{
    // The packaged download icon stands in for a theme.
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    // A failed ASSERT returns from the test early; the guard clears the variable on that path too,
    // so later tests do not see it.
    const auto restore = qScopeGuard([] { qunsetenv("QUORBEL_ASSETS"); });
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "Installed" : "Install");
        cache->cached = installed ? QSet<QString>{Item(QStringLiteral("pk"))->DownloadUrl()} : QSet<QString>{};
        ShopItemPopup* const popup = Open(Item(QStringLiteral("pk"), installed));
        const QLabel* word = popup->StateContentMainTextBlock;
        // Positions mean nothing until layout has run. A word at least as wide as its text shows
        // that it has been given its room.
        ASSERT_TRUE(PumpShellUntil([&] {
            return word->isVisible() && word->width() >= word->fontMetrics().horizontalAdvance(word->text());
        }));
        // The button draws no icon of its own in its middle, where the word is.
        EXPECT_TRUE(popup->InstallBtn->icon().isNull());
        // Without a picture the position checks below could pass on an empty label.
        ASSERT_FALSE(popup->InstallGlyph->pixmap().isNull());
        // The icon and the word may have different parents, so both are mapped into the button's
        // coordinates before being compared.
        const QRect glyph(popup->InstallGlyph->mapTo(popup->InstallBtn, QPoint(0, 0)), popup->InstallGlyph->size());
        const QRect wordBox(word->mapTo(popup->InstallBtn, QPoint(0, 0)), word->size());
        EXPECT_TRUE(popup->InstallGlyph->isVisible());
        // QRect::right() is the last column inside the rectangle. An icon at 0 that is 16 wide
        // ends at 15, so a word starting at 16 passes: touching is allowed, overlap is not.
        EXPECT_LT(glyph.right(), wordBox.left()) << "icon at " << glyph.x() << ", word at " << wordBox.x();
        popup->CloseButton->click();
        PumpShell();
    }
}

TEST_F(ShopItemPopupTest, PreviewsFollowTheItemsPreviewKindAndThePopupsWidth)
{
    // Sizes follow from the popup's width. One large image takes 400 - 10.5 = 389.5; medium icons
    // share the width in threes, (400 - 18.5) / 3, about 127.2; large ones in twos, (360 - 14.5) /
    // 2 = 172.75. An image item lists a single picture even with a count of 5, and the size is
    // worked out even when there are no previews.
    const struct {
        const char* what;
        const char* type;
        const char* size;
        int count;
        int width;
        bool single;
        QStringList ends;
        double itemSize;
    } cases[] = {
        {"one large image", "image", "medium", 5, 400, true, {"pk_preview.jpg"}, 400 - 10.5},
        {"medium icons", "icons", "medium", 3, 400, false, {"pk_1.png", "pk_2.png", "pk_3.png"},
         (400 - 6.5 - 12) / 3},
        {"no previews", "icons", "large", 0, 360, false, {}, (360 - 6.5 - 8) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto item = Item(QStringLiteral("pk"));
        item->data()->preview_type = QString::fromLatin1(c.type);
        item->data()->preview_size = QString::fromLatin1(c.size);
        item->data()->set_preview_count(c.count);
        QPointer<ShopItemPopup> popup = Open(item, {c.width, 600});
        EXPECT_EQ(popup->IsSingleImg(), c.single);
        // Asserted rather than expected, since the loop below indexes the list by the expected
        // length.
        ASSERT_EQ(popup->ShopData().size(), c.ends.size());
        for (qsizetype i = 0; i < c.ends.size(); ++i)
            EXPECT_TRUE(popup->ShopData().at(i).endsWith(c.ends.at(i))) << popup->ShopData().at(i).toStdString();
        EXPECT_DOUBLE_EQ(popup->ItemSize(), c.itemSize);
        popup->CloseButton->click();
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    }
}

// The bottom of what the popup shows, in its content's coordinates.
int LowestShown(const ShopItemPopup& popup)
{
    // Everything is measured against the content widget, so the result can be set against the
    // popup's height. A widget at y 100 that is 30 high gives 130; if nothing is visible the
    // result is 0.
    QWidget* content = popup.Content();
    QList<QWidget*> shown{popup.ShopItemNameTBlock, popup.DescriptionTBlock, popup.InstallBtn,
                          popup.SimilarPackagesGrid};
    // Previews are found by type because their number varies with the item and missing ones are
    // taken away.
    for (QWidget* preview : popup.PreviewGrid->findChildren<ImageControl*>())
        shown << preview;
    int lowest = 0;
    for (const QWidget* widget : shown)
        if (widget->isVisibleTo(content))
            lowest = std::max(lowest, widget->mapTo(content, QPoint(0, widget->height())).y());
    return lowest;
}

// Checks the height from both sides: tall enough to cut nothing off, with little empty space
// below, and never above the size the opener set.
TEST_F(ShopItemPopupTest, ThePopupIsAsTallAsWhatItShowsUpToItsSize)
{
    // Previews of "pk" are pictures; those of "gone" are missing.
    Quorbel::Testing::FakeCommunityService service;
    // Answers by path: addresses containing "/pk_icons/" get a small PNG, the others a 404, so the
    // uid alone decides whether a row's previews load.
    service.RoutePrefix("GET", QStringLiteral("/shop/package_icon/"), [](const Quorbel::Testing::FakeRequest& request) {
        if (!request.Path.contains(QStringLiteral("/pk_icons/")))
            return Quorbel::Testing::FakeAnswer::Raw("no such picture", 404, "text/plain");
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        return Quorbel::Testing::FakeAnswer::Raw(Imaging::ImageEncoder::EncodePng(picture), 200, "image/png");
    });
    // Overrides the closed port from SetUp for this test; TearDown restores the original address.
    ShopItem::SetStaticImageBase(service.BaseUrl().toString() + QStringLiteral("shop/"));
    const struct {
        const char* what;
        const char* uid;
        int previews;
        int shownPreviews;
        // True where the content outgrows the 600 limit. Thirty medium icons, three to a row at
        // about 127 each, need ten rows, far more than fits.
        bool fills;
    } cases[] = {
        {"no previews", "pk", 0, 0, false},
        {"one row of previews", "pk", 3, 3, false},
        {"previews the service does not have", "gone", 3, 0, false},
        {"more previews than fit", "pk", 30, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto item = Item(QString::fromLatin1(c.uid));
        item->data()->preview_type = QStringLiteral("icons");
        item->data()->preview_size = QStringLiteral("medium");
        item->data()->set_preview_count(c.previews);
        item->data()->set_description(QStringLiteral("A few words about the package, long enough to wrap."));
        QPointer<ShopItemPopup> popup = Open(item, {400, 600});
        // Every preview has its picture, or is gone.
        ASSERT_TRUE(PumpShellUntil([&] {
            const QList<ImageControl*> previews = popup->PreviewGrid->findChildren<ImageControl*>();
            // The count matters as much as the loading: all_of is true for an empty list, so
            // without it the wait could end before any preview exists. In the "gone" row it waits
            // for all three to be removed.
            return previews.size() == c.shownPreviews
                   && std::all_of(previews.begin(), previews.end(), [](const ImageControl* p) { return p->IsLoaded(); });
        }, 5000));
        PumpShell();
        const int height = popup->PopupSize().height();
        EXPECT_EQ(popup->PopupSize().width(), 400);
        if (c.fills) {
            EXPECT_EQ(height, 600) << "no taller than its size";
        } else {
            // The height may exceed the lowest edge by up to 16: with a lowest edge of 300,
            // anything from 300 to 316 passes.
            const int lowest = LowestShown(*popup);
            EXPECT_GE(height, lowest) << "nothing is cut off";
            EXPECT_LE(height - lowest, 16) << "no empty band under the last element";
        }
        // A popup already at its limit cannot grow, so the row that fills it is left out.
        if (c.shownPreviews > 0 && !c.fills) {
            // A download adds its progress and Cancel: the popup grows by
            // them and squeezes neither the icon nor a preview.
            const int before = popup->PopupSize().height();
            // The download is left pending, which keeps the progress and the Cancel button in
            // place while they are measured.
            popup->InstallBtn->click();
            PumpShell();
            ASSERT_TRUE(popup->CancelDownloadBtn->isVisibleTo(popup));
            QWidget* content = popup->Content();
            // A lower bound: Cancel and one gap in the layout must fit, and the progress display
            // may add more.
            EXPECT_GE(popup->PopupSize().height() - before,
                      popup->CancelDownloadBtn->sizeHint().height() + content->layout()->spacing());
            const auto top = [&](const QWidget* w) { return w->mapTo(content, QPoint(0, 0)).y(); };
            const auto bottom = [&](const QWidget* w) { return top(w) + w->height(); };
            EXPECT_LE(bottom(popup->ShopBannerImg), top(popup->DescriptionTBlock)) << "the icon is whole";
            for (const ImageControl* preview : popup->PreviewGrid->findChildren<ImageControl*>())
                EXPECT_GE(top(preview), bottom(popup->CancelDownloadBtn)) << "each preview is whole";
            EXPECT_GE(popup->PopupSize().height(), LowestShown(*popup));
            // Ends the download before the popup closes, so none is pending for a later row. The
            // package stays in the cache, so the last row, "pk" again, opens as installed; it
            // never presses Install.
            cache->Finish(item->DownloadUrl(), true);
            PumpShell();
        }
        popup->CloseButton->click();
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    }
}

// Similar uids come from the client's entry for the shown item, and the lookup turns them into
// items. Both must be set before the popup opens.
TEST_F(ShopItemPopupTest, SimilarItemsAreAskedForOnceAndAPickClosesThePopup)
{
    auto client = Merovant::Create(std::make_shared<InMemoryKeyring>());
    auto entry = std::make_shared<ShopMiniItem>();
    entry->data = ShopMiniItem::ShopMiniData{QStringLiteral("pk")};
    entry->similar_items = QStringList{QStringLiteral("s1"), QStringLiteral("s2")};
    // An entry with no similar items, used at the end to show that the lookup is then not called.
    auto lonely = std::make_shared<ShopMiniItem>();
    lonely->data = ShopMiniItem::ShopMiniData{QStringLiteral("alone")};
    client->ShopItems = QList<std::shared_ptr<ShopMiniItem>>{entry, lonely};
    ShopClient::Set(client);
    QList<QStringList> asked;
    ShopController::Items answer{Item(QStringLiteral("s1")), Item(QStringLiteral("s2"))};
    // Captures by reference, so later changes to answer alter the next reply. The request is
    // recorded before the reply is made, which lets the test count calls even when the answer is
    // empty.
    ShopController::SetSimilarItemsLookup([&](QStringList uids) -> QCoro::Task<ShopController::Items> {
        asked << uids;
        const ShopController::Items copy = answer;
        co_return copy;
    });

    QPointer<ShopItemPopup> popup = Open(Item(QStringLiteral("pk")));
    ASSERT_TRUE(PumpShellUntil([&] { return popup->IsShowingSimilar(); }));
    // A later size change or state shown asks nothing more.
    popup->SetPopupSize({380, 600});
    PumpShell();
    // Compares the full record: one call, with both uids together and in the entry's order.
    EXPECT_EQ(asked, (QList<QStringList>{{"s1", "s2"}}));
    EXPECT_TRUE(popup->SimilarPackagesGrid->isVisibleTo(popup));
    const QList<QPushButton*> picks = popup->SimilarPackagesGrid->findChildren<QPushButton*>();
    ASSERT_EQ(picks.size(), 2);
    EXPECT_EQ(picks.at(1)->text(), QStringLiteral("Package s2"));
    picks.at(1)->click();
    ASSERT_TRUE(PumpShellUntil([&] { return closes == 1; }));
    // Compares pointers: the opener must receive the very item the lookup returned, here the
    // second one, s2.
    EXPECT_EQ(picked, answer.at(1));

    // An empty answer shows no section; an item without similar items asks nothing.
    answer.clear();
    popup = Open(Item(QStringLiteral("pk")));
    // An empty answer changes nothing visible, so the wait is on the lookup being called. The
    // second call also shows that a new popup for the same item asks again.
    ASSERT_TRUE(PumpShellUntil([&] { return asked.size() == 2; }));
    PumpShell();
    EXPECT_FALSE(popup->IsShowingSimilar());
    EXPECT_FALSE(popup->SimilarPackagesGrid->isVisibleTo(popup));
    popup->CloseButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return closes == 2; }));
    // The first popup left s2 here, so null shows that this close reported its own empty pick.
    EXPECT_EQ(picked, nullptr);
    Open(Item(QStringLiteral("alone")));
    PumpShell();
    // Still two calls after the popup for "alone" has opened and the shell has been pumped.
    EXPECT_EQ(asked.size(), 2);
}

} // namespace
} // namespace Quorbel::Shop
