#pragma once

#include "shell/pages/BasePage.h"
#include "social/people/ArtistPageSizes.h"

#include <QList>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QListView;

namespace Quorbel {

class ArtistItem;
class ArtistListModel;

// The signed-in user's Facebook friends who also have an account here: their
// Facebook ids are looked up in the community's user search ("fb", joined
// with ","), and the users found are listed with a follow button; a row
// opens the friend's profile once someone is signed in. No Facebook friends,
// or none of them here, shows the no-friends message instead of the list.
// Opened without parameters.
class FacebookFriendsPage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "FacebookFriendsPage";
    static void RegisterPageType();

    // Where the friends' Facebook ids come from: the program's Facebook
    // session unless one was set; an empty function puts that back.
    using FriendsSource = std::function<QCoro::Task<std::optional<QStringList>>()>;
    static void SetFriendsSource(FriendsSource source);

    explicit FacebookFriendsPage(QWidget* parent = nullptr);
    ~FacebookFriendsPage() override;

    const QList<std::shared_ptr<ArtistItem>>& Friends() const { return friends; }
    // "%s Friends on Quorbel" in the current language with the number of
    // friends; empty without any.
    QString friendsCount() const;
    ArtistListModel* DataModel() const { return dataModel; }
    const ArtistPageSizes& Sizes() const { return sizes; }
    // The lookup has ended, whatever it found.
    bool IsLoaded() const { return loaded; }

    QLabel* txtTitle;
    QLabel* txtFriendsCount;
    QLabel* NoFriendsMessageGrid;
    QListView* FbFriendsListview;

signals:
    void FriendsLoaded();

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> Load();
    QCoro::Task<void> GetFbFriendOnQuorbel(std::optional<QStringList> ids);
    void SetFriends(QList<std::shared_ptr<ArtistItem>> value);
    void ShowNoFriends();
    void ShowFailure(const QString& why);

    QStringList fbFriendsIds;
    QList<std::shared_ptr<ArtistItem>> friends;
    ArtistListModel* dataModel = nullptr;
    ArtistPageSizes sizes;
    bool started = false;
    bool loaded = false;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
