#pragma once

#include "api/records/community/ContestData.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "navigation/sections/IHomeSectionPage.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QList>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStandardItemModel;

namespace Quorbel {

class GoToTopButton;

namespace Social {
class BusyRing;
}
class ContestDataModel;
class ContestLeaderboardControl;
class Merovant;
class SectionListView;

// The home's contests tab: the contests open for voting, those accepting
// entries and the ended ones, each in a section of its own, with the ad
// slots the window's width allows and the leaderboard panel over the lists.
// A contest opens its vote page (voting) or its detail page (the others); the
// enter button of a contest accepting entries asks for sign-in, then for a
// picture, which is uploaded to that contest when the page is active again.
class ContestsPage : public BasePage, public IHomeSectionPage {
    Q_OBJECT

public:
    using Contests = QList<std::shared_ptr<ContestData>>;
    // Opens the picture chooser that answers into the pipe.
    using PictureChooser = std::function<void(const IO::Pipe<IO::WFile>&)>;

    static constexpr const char* PageType = "ContestsPage";
    static void RegisterPageType();
    // The client whose sign-out the page follows; the program sets it before
    // the home page makes its sections.
    static void SetClient(std::weak_ptr<Merovant> client);
    // The chooser the enter button opens; empty goes back to the program's own.
    static void SetPictureChooser(PictureChooser chooser);
    // Opens the chooser for a contest entry, as the enter buttons of the
    // contest pages do.
    static void ChoosePicture(const IO::Pipe<IO::WFile>& pipe);
    // The pipe that carries the opened contest to its page; the navigation's
    // "ContestDetail" parameter names it.
    static IO::Pipe<std::shared_ptr<ContestData>> ContestDetailPipe();

    explicit ContestsPage(QWidget* parent = nullptr);
    ~ContestsPage() override;

    // IHomeSectionPage
    void SetHomeHandlers(Handlers handlers) override { home = std::move(handlers); }
    // The contests tab shows no bell.
    void SetNotifications(int, int) override {}
    void Refresh() override;
    void ResetAds() override;
    bool IsLeaderboardVisible() const override;
    void HideLeaderboard() override;

    ContestDataModel* ContestModel() const;
    const Contests& VotingItems() const { return votingItems; }
    const Contests& AcceptingItems() const { return acceptingItems; }
    // Ended contests trimmed for the grid; a null entry is an empty cell.
    const Contests& EndedItems() const { return endedItems; }
    bool votingVisibility() const { return !votingItems.isEmpty(); }
    bool acceptingVisibility() const { return !acceptingItems.isEmpty(); }
    bool endedVisibility() const { return !endedItems.isEmpty(); }
    bool IsRefreshing() const { return isRefreshing; }
    const QString& SubContestName() const { return subContestName; }

    // The item sizes, from the page's current widths.
    double votePhotoSize() const;
    double endedPhotoSize() const;
    double acceptingPhotoSize() const;
    double acceptingItemWidth() const;
    double cardViewWidth() const;

    // The same rules over given widths: listWidth is the list's, pageWidth
    // and pageHeight the page's, gridWidth the content grid's.
    static double VotePhotoSize(double listWidth, int votingCount);
    static double EndedPhotoSize(double pageHeight);
    static double AcceptingPhotoSize(double pageWidth, double gridWidth);
    static double AcceptingItemWidth(double listWidth, double acceptingPhotoSize);
    static double CardViewWidth(double listWidth);

    // The ended contests as the grid shows them: more than 15 keep their
    // first 16 (12 on a phone), fewer keep a whole number of rows of six or
    // at most three; 16 get empty cells at 9 and 16.
    static Contests TrimEnded(Contests ended, bool isPhone);
    // Each winning photo gets its place text; only the first shows its badge.
    static void LabelWinners(const Contests& ended);

    // Handlers.
    QCoro::Task<void> Button_Click(std::shared_ptr<ContestData> contest);
    void contestItem_Tapped(const std::shared_ptr<ContestData>& contest);
    void goToUserPage_Tapped(const QString& userId);
    void points_Tapped();
    QCoro::Task<void> RefreshAsync();
    QCoro::Task<void> UploadPhoto();

    // Named elements.
    QWidget* gridd = nullptr;
    QWidget* contestPanel = nullptr;
    QWidget* leaderBoardPanel = nullptr;
    ContestLeaderboardControl* leaderBoardControl = nullptr;
    Social::BusyRing* ProgressRingCtrl = nullptr;
    SectionListView* lstAllContests = nullptr;
    // Shown while the user scrolls back up through the contests.
    GoToTopButton* BtnBorder = nullptr;
    QWidget* adSectionLeft = nullptr;
    QWidget* adSectionRight = nullptr;
    QWidget* adSection = nullptr;
    QPushButton* pointsButton = nullptr;

signals:
    // The page has put the loaded contests into its sections.
    void SectionsChanged();

public:
    // Refills the ad slots and uploads the entry picture this page asked for.
    void OnActivate() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void SetGoToTopButtonState(bool visible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ContestsPage_Loaded();
    void ContestsPage_SizeChanged(int width);
    void ItemsLoaded();
    void EndedItemsLoaded();
    void InitilizeLeaderboardSize();
    void Instance_OnLogOut();
    void Rebuild();
    QWidget* MakeSection(int row, const QString& title);
    QWidget* MakeTile(const std::shared_ptr<ContestData>& contest);
    QWidget* MakePhotoCard(const std::shared_ptr<ContestData>& contest, QWidget* parent);
    bool IsPhone() const;

    IO::Pipe<IO::WFile> mySubmPipe;
    Handlers home;
    Contests votingItems;
    Contests acceptingItems;
    Contests endedItems;
    bool isRefreshing = false;
    bool itemsLoadedSubscribed = false;
    // The contest the user chose to enter; set only by this page's enter
    // button, so a picture another page asked for is left to that page.
    QString subContestName;
    std::unique_ptr<ContestDataModel> model;
    QStandardItemModel* sections = nullptr;
    QList<QWidget*> sectionBodies;
    QList<QMetaObject::Connection> clientConnections;
};

} // namespace Quorbel
