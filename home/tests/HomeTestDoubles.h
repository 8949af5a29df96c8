#pragma once

// Stand-ins for what the home page reaches by page type name or through its
// interfaces: the community pages of its sections and panel, the badge poll,
// the notifications controller and the shop item popup.

#include "api/records/community/NotificationItemsCollection.h"
#include "platform/ui/Page.h"
#include "navigation/notifications/INotificationsBadgeManager.h"
#include "navigation/notifications/INotificationsController.h"
#include "navigation/notifications/INotificationsPanelPage.h"
#include "navigation/sections/IHomeSectionPage.h"
#include "navigation/sections/ILoginSectionPage.h"
#include "navigation/sections/IProfileSectionPage.h"
#include "controls/popups/IShopItemPopup.h"

#include <QObject>
#include <QStringList>

namespace Quorbel::Testing {

// A page that keeps the parameter it was opened with.
class RecordingPage : public Platform::Page {
public:
    void OnNavigatedTo(const Platform::NavigationEventArgs& e) override
    {
        // The base class sees the navigation first, so the page is in its normal navigated state
        // before the parameter is kept.
        Platform::Page::OnNavigatedTo(e);
        parameter = e.Parameter;
    }
    QVariant parameter;
};

// Each instruction is either kept as a value (counts, handlers) or appended to the call list, so a
// test can check the order of Refresh, ResetAds and ScrollToTop.
class FakeSectionPage final : public RecordingPage, public IHomeSectionPage {
public:
    void SetHomeHandlers(Handlers value) override { handlers = std::move(value); }
    void SetNotifications(int ownCount, int followingCount) override
    {
        own = ownCount;
        following = followingCount;
    }
    void Refresh() override { calls << QStringLiteral("Refresh"); }
    void ResetAds() override { calls << QStringLiteral("ResetAds"); }
    bool IsScrollOnTop() const override { return onTop; }
    void ScrollToTop() override
    {
        calls << QStringLiteral("ScrollToTop");
        // Scrolling takes effect at once, so a second question about the position gets the changed
        // answer. Set onTop to false beforehand to play a section scrolled down.
        onTop = true;
    }
    bool IsLeaderboardVisible() const override { return leaderboard; }
    void HideLeaderboard() override { leaderboard = false; }

    Handlers handlers;
    // Counts start at -1, which tells a section that was never given counts from one that was
    // given 0.
    int own = -1;
    int following = -1;
    bool onTop = true;
    bool leaderboard = false;
    QStringList calls;
};

class FakeProfilePage final : public RecordingPage, public IProfileSectionPage {
public:
    // Both values go into one arg call, so a percent sign followed by a digit in the id is not
    // taken for the place of the name. SetUser("5", "bob") records "SetUser 5 bob".
    void SetUser(const QString& id, const QString& name) override { calls << QStringLiteral("SetUser %1 %2").arg(id, name); }
    void Load() override { calls << QStringLiteral("Load"); }
    void Activat() override { calls << QStringLiteral("Activat"); }
    // The flag is not recorded, so both forms of the call leave the same entry.
    void Refresh(bool) override { calls << QStringLiteral("Refresh"); }
    void RefreshPhotoModel() override { calls << QStringLiteral("RefreshPhotoModel"); }
    void RefreshStasheryModel() override { calls << QStringLiteral("RefreshStasheryModel"); }
    bool HavePageLoaded() const override { return loaded; }

    bool loaded = false;
    QStringList calls;
};

class FakeLoginPage final : public RecordingPage, public ILoginSectionPage {
public:
    void SetLoginCompleted(std::function<void(const LoginStateEventArgs&)> value) override { completed = std::move(value); }
    // Counted rather than listed, since a reset carries no value to compare.
    void Reset() override { ++resets; }

    std::function<void(const LoginStateEventArgs&)> completed;
    int resets = 0;
};

class FakeNotificationsPage final : public RecordingPage, public INotificationsPanelPage {
public:
    void SetHomeHandlers(Handlers value) override { handlers = std::move(value); }
    void InsertMe() override { calls << QStringLiteral("InsertMe"); }
    void InsertFollowing() override { calls << QStringLiteral("InsertFollowing"); }
    void CheckOwnNotificationsButton() override { calls << QStringLiteral("CheckOwnNotificationsButton"); }
    void UpdateNotifications() override { calls << QStringLiteral("UpdateNotifications"); }

    Handlers handlers;
    QStringList calls;
};

class FakeBadgeManager final : public INotificationsBadgeManager {
public:
    // The flag is written as a number: true records "StartTimer 1", false "StartTimer 0".
    void StartTimer(bool isNewTimer) override { calls << QStringLiteral("StartTimer %1").arg(isNewTimer); }
    void StopTimer() override { calls << QStringLiteral("StopTimer"); }
    // Raises the signal directly, so a test needs no waiting for a real timer. It does not look at
    // whether StartTimer was called.
    void Tick() { emit NeedToUpdateNotifications(); }

    QStringList calls;
};

// Groups of the given sizes.
inline INotificationsController::Groups GroupsOf(std::initializer_list<int> sizes)
{
    // GroupsOf({2, 1}) gives two groups holding three items in total. GroupsOf({0}) gives one
    // group without items, which differs from an empty list of groups.
    INotificationsController::Groups groups;
    for (const int size : sizes) {
        auto group = std::make_shared<NotificationItemsCollection>();
        for (int i = 0; i < size; ++i)
            group->Add(std::make_shared<NotificationItem>());
        groups << group;
    }
    return groups;
}

class FakeNotificationsController final : public INotificationsController {
public:
    QCoro::Task<Groups> UpdateOwnNotifications() override
    {
        // Counted before the answer is given, so a test can tell that a poll was made even when it
        // brought nothing. Requests for the following groups are not counted.
        ++ownRequests;
        co_return own;
    }
    QCoro::Task<Groups> UpdateFollowingNotifications() override { co_return following; }

    // Fill these before the poll. Each request answers with a copy, so the same groups come back
    // until a test changes them.
    Groups own;
    Groups following;
    int ownRequests = 0;
};

// A QObject, as the shop's popup is: the home page lets go of a popup
// that has gone.
class FakeShopItemPopup final : public QObject, public IShopItemPopup {
public:
    // Every popup made, in order; the list keeps them after they close.
    static inline QList<FakeShopItemPopup*> made;
    // Gives the page a new popup and leaves the same pointer at the end of the list, where a test
    // finds it to inspect or close it.
    static IShopItemPopup* Make()
    {
        made << new FakeShopItemPopup;
        return made.last();
    }

    void SetItem(std::shared_ptr<ShopItem> value) override { item = std::move(value); }
    void SetShopItemUId(const QString& value) override { uid = value; }
    void SetShopItemOpenSource(const QString& value) override { source = value; }
    std::shared_ptr<ShopItem> SelectedSimilarItem() const override { return similar; }
    void SetPopupSize(QSize value) override { size = value; }
    void SetItemInstalledStateChange(std::function<void()> value) override { installedStateChange = std::move(value); }
    void Show(std::function<void()> value) override { closed = std::move(value); }
    // Plays the user closing the popup, with or without having chosen a similar item. Show must
    // have been called first, because calling an empty std::function throws.
    void Close(std::shared_ptr<ShopItem> chosen = {})
    {
        // The choice is stored before the handler runs, since the handler may ask for
        // SelectedSimilarItem while it is being called.
        similar = std::move(chosen);
        isClosed = true;
        closed();
    }

    std::shared_ptr<ShopItem> item;
    std::shared_ptr<ShopItem> similar;
    QString uid;
    QString source;
    QSize size;
    bool isClosed = false;
    std::function<void()> closed;
    std::function<void()> installedStateChange;
};

} // namespace Quorbel::Testing
