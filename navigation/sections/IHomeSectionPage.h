#pragma once

#include <functional>
#include <memory>

namespace Quorbel {

class ShopItem;

// What the home page asks of the community page a section hosts (the feed,
// explore, contests). A page implements what it has; the rest does nothing.
class IHomeSectionPage {
public:
    // What the home page hears from the page.
    struct Handlers {
        // The page's bell button was clicked.
        std::function<void()> NotificationButtonClicked;
        // A shop item card was clicked (explore).
        std::function<void(std::shared_ptr<ShopItem>)> ShopItemClicked;
        // The page put a picture into "open edior Pipe" (explore's recent
        // pictures): the editor opens at once.
        std::function<void()> CheckOpenEditorPipe;
    };

    virtual ~IHomeSectionPage() = default;

    virtual void SetHomeHandlers(Handlers handlers) = 0;
    // The unseen own and following notifications; the page draws its badge
    // (a number, "99+" from 100 on, or a plain marker for following news).
    virtual void SetNotifications(int ownCount, int followingCount) = 0;
    virtual void Refresh() {}
    virtual void ResetAds() {}
    virtual bool IsScrollOnTop() const { return true; }
    virtual void ScrollToTop() {}
    // The contests' leaderboard panel.
    virtual bool IsLeaderboardVisible() const { return false; }
    virtual void HideLeaderboard() {}
};

} // namespace Quorbel
