#pragma once

#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "social/people/ArtistPageSizes.h"
#include "social/people/InterestsPage.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

class QLabel;
class QListView;
class QPushButton;

namespace Quorbel {

class ArtistItem;
class ArtistListModel;
class ArtistRowDelegate;

// The people the community service suggests to the signed-in user, 30 a
// page, each row with a follow button and the user's first photos (a photo
// opens the browser over them); a row opens the user's profile. The
// suggestions depend on the user's interests, so an account with fewer than
// three first gets the interests popup and the suggestions are asked for
// when it closes. From here the user also reaches the Facebook friends
// (signing in to Facebook first when no token is stored) and can change the
// interests again, or open the suggestions alone (the who-to-follow page).
// Opened without parameters.
class FindFriendsPage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "FindFriendsPage";
    static void RegisterPageType();

    explicit FindFriendsPage(QWidget* parent = nullptr);
    ~FindFriendsPage() override;

    ArtistListModel* SuggestionModel() const { return suggestionModel; }
    // The interests popup last opened, while it is open.
    InterestsPage* InterestPopup() const { return interestPopup; }
    const ArtistPageSizes& Sizes() const { return sizes; }

    QLabel* txtTitle;
    QPushButton* FbButton;
    QPushButton* InterestsLink;
    QPushButton* DoneBtn;
    QPushButton* WhoToFollowLink;
    QWidget* OpacityGrid;
    QListView* SugitemGridView;

protected:
    void OnActivate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FindFriendsPage_Loaded();
    void ShowInterests();
    void GetSuggestions();
    QCoro::Task<void> FbButton_Tapped();
    void Follow_OnItemClick(const std::shared_ptr<ArtistItem>& user);

    ArtistListModel* suggestionModel = nullptr;
    ArtistRowDelegate* rowDelegate = nullptr;
    QPointer<IDataModel> adapter;
    QPointer<InterestsPage> interestPopup;
    ArtistPageSizes sizes;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
