#pragma once

#include "api/records/community/ContestData.h"
#include "api/records/community/MySubmissionPhoto.h"
#include "api/records/community/RulesData.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "shell/pages/BasePage.h"

#include <QList>
#include <QPoint>

#include <QCoro/QCoroTask>

#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace Quorbel {

class CardView;
class GoToTopButton;
class ImageControl;
class MySubmissionsDataModel;
class Photo;
class RichText;

namespace Network::DataModel {
template<typename T>
class NetworkDataModel;
}

// One contest that is not open for voting (or one the vote page shows the
// details of): its banner and description, its rules, its photos on a card
// stack and, by its state, the way back to voting, the enter button with the
// user's own entries by review state, or the entries of the ended contest.
// The contest comes in the pipe the navigation's "ContestDetail" parameter
// names; a page restored without it goes back.
class ContestDetailPage : public BasePage {
    Q_OBJECT

public:
    using Photos = QList<std::shared_ptr<Photo>>;
    using Submissions = QList<std::shared_ptr<MySubmissionPhoto>>;
    using RulesModel = Network::DataModel::NetworkDataModel<RulesData>;
    using PhotoModel = Network::DataModel::NetworkDataModel<Photo>;

    // One run of the rules text.
    struct RuleRun {
        enum Kind { Plain, Bold, LineBreak };
        Kind kind = Plain;
        QString text;
        bool operator==(const RuleRun&) const = default;
    };

    static constexpr const char* PageType = "ContestDetailPage";
    // The first answer of an ended contest lists its winners, which the
    // contests page shows already: they are left out here.
    static constexpr int ShownWinners = 10;
    // Entries under review or accepted that use up a user's chances.
    static constexpr int MaxSubmissions = 3;
    static void RegisterPageType();

    explicit ContestDetailPage(QWidget* parent = nullptr);
    ~ContestDetailPage() override;

    const std::shared_ptr<ContestData>& ContestDetail() const { return contestDetail; }
    RulesModel* lstRulesData() const { return rulesModel; }
    PhotoModel* SubmissionData() const { return submissionData; }
    MySubmissionsDataModel* MySubmissions() const { return mySubmissions; }
    const std::shared_ptr<RulesData>& CurrentRule() const { return currentRule; }
    const QList<RuleRun>& RuleRuns() const { return ruleRuns; }

    Submissions AcceptedSubmissions() const;
    Submissions ReviewingSubmissions() const;
    Submissions RejectedSubmissions() const;
    QString acceptedHeaderText() const;
    QString reviewingHeaderText() const;
    QString rejectedHeaderText() const;
    double photoWidth() const { return _photoWidth; }
    double bannerHeight() const { return _bannerHeight; }

    // The rules text as runs: lines split at "\n", "\r\n" and "<br>"; an
    // empty line is a break and a line separator; "<b>…</b>" passages are
    // bold, trimmed, with one space after.
    static QList<RuleRun> ParseRules(const QString& rules);
    // The rules runs as rich text for a label.
    static QString RulesHtml(const QList<RuleRun>& runs);
    // The entries grid's tile width for the grid's width.
    static double PhotoWidth(double gridWidth);
    static double BannerHeight(double pageWidth);

    // Handlers.
    QCoro::Task<void> btnSubmit_Click();
    void showRules_Tapped();
    void OnActivate() override;
    QCoro::Task<void> Activate();
    QCoro::Task<void> UploadPhoto();

    // Named elements.
    QWidget* grid = nullptr;
    QWidget* adSectionLeft = nullptr;
    QWidget* adSectionRight = nullptr;
    ImageControl* mainBanner = nullptr;
    QPushButton* txtShowRules = nullptr;
    QLabel* txtRule = nullptr;
    QPushButton* btnVote = nullptr;
    QPushButton* btnSubmit = nullptr;
    QWidget* submitChalangesPanel = nullptr;
    QWidget* acceptedSubmissions = nullptr;
    QWidget* reviewingSubmissions = nullptr;
    QWidget* rejectedSubmissions = nullptr;
    QWidget* endedChallangesPanel = nullptr;
    QWidget* gridView = nullptr;
    CardView* photoCard = nullptr;
    // Shown while the user scrolls back up through the page.
    GoToTopButton* BtnBorder = nullptr;

signals:
    // The submissions grid or the own entries were drawn anew.
    void ContentChanged();

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetGoToTopButtonState(bool visible) override;

private:
    void ContestDetailPage_Loaded();
    void rulesLoaded();
    void dataLoaded();
    void mySubmissionsItemLoaded();
    void InitilizeDesignByContentType();
    void ContestDetailPage_SizeChanged(int width);
    void gridView_SizeChanged();
    void ResetAds();
    void ShowContest();
    void FillEntries();
    void FillOwnSubmissions();
    QWidget* MakePhotoTile(const std::shared_ptr<Photo>& photo, double side, QWidget* parent);
    void CardViewImage_Tapped();
    void goToUserPage_Tapped(const QString& userId);
    void Image_Tapped(const std::shared_ptr<Photo>& photo);
    bool IsPhone() const;
    Submissions OfState(AcceptingContestType type) const;

    IO::Pipe<IO::WFile> mySubmPipe;
    std::shared_ptr<ContestData> contestDetail;
    RulesModel* rulesModel = nullptr;
    PhotoModel* submissionData = nullptr;
    MySubmissionsDataModel* mySubmissions = nullptr;
    std::shared_ptr<RulesData> currentRule;
    QList<RuleRun> ruleRuns;
    double _photoWidth = 250;
    double _bannerHeight = 360;
    bool isFirstLoad = false;
    bool restoredWithoutContest = false;
    bool loaded = false;
    // The shared "New submission" pipe may hold a picture the contests page
    // asked for; only one this page's enter button asked for is uploaded.
    bool askedForPicture = false;
    QScrollArea* scroll = nullptr;
    QLabel* title = nullptr;
    RichText* description = nullptr;
    QLabel* acceptedHeader = nullptr;
    QLabel* reviewingHeader = nullptr;
    QLabel* rejectedHeader = nullptr;
    QList<QMetaObject::Connection> modelConnections;
};

} // namespace Quorbel
