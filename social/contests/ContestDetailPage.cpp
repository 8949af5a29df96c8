/*
 * Shows one contest: banner, description, foldable rules, a stack of its photos and, by phase, the
 * button to vote or submit, the reader's own submissions or the submissions of an ended contest.
 * LoadState finds the contest, ShowContest fills in what the record holds, and
 * ContestDetailPage_Loaded creates the models, whose ItemsLoaded signals drive the rest. The rules
 * answer comes first in that chain: rulesLoaded reveals the parts of the phase and starts the
 * fetch of the reader's own submissions. A picked picture comes back through mySubmPipe and is
 * uploaded at the next activation.
 */
#include "social/contests/ContestDetailPage.h"

#include "api/actions/SignInCheck.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/lists/NetworkDataModel.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "controls/text/RichText.h"
#include "api/users/SimpleUser.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/cards/CardView.h"
#include "core/async/FireAndForget.h"
#include "platform/ads/AdControl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/GoToTopButton.h"
#include "shell/widgets/ImageControl.h"
#include "shell/pages/NavigationHelper.h"
#include "shell/widgets/ThemeIcon.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/browser/PhotoModelSource.h"
#include "social/contests/ContestManager.h"
#include "social/contests/ContestPageParts.h"
#include "social/contests/ContestsPage.h"
#include "social/contests/MySubmissionsDataModel.h"
#include "social/people/CommunityPageSupport.h"
#include "texts/AppResources.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

// The page state's name of the contest the page had when it was left: a
// page shown again by going back is made anew from its parameter, whose pipe
// it emptied, and a page restored at the next start finds no pipe at all.
const QString KeptContest = QStringLiteral("KeptContest");
// The English text is the fallback for a key that has no resource, so a missing translation still
// leaves a readable label.
QString Text(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

// Puts the count in place of "%s": a count of 3 turns "Accepted Submissions (%s)" into "Accepted
// Submissions (3)". No count at all leaves the brackets empty, which differs from a count of 0.
QString Counted(const char* key, const char* english, const std::optional<qsizetype>& count)
{
    return Text(key, english).replace(QLatin1String("%s"), count ? QString::number(*count) : QString());
}

// Removes a layout's items and the widgets they hold.
void ClearLayout(QLayout* layout)
{
    // takeAt passes the item to the caller, and deleting a layout item does not delete its widget.
    // The widget therefore goes first, while the item can still name it; for an item without a
    // widget that delete does nothing.
    while (QLayoutItem* old = layout->takeAt(0)) {
        delete old->widget();
        delete old;
    }
}

QWidget* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace

void ContestDetailPage::RegisterPageType()
{
    Platform::PageRegistry::Register<ContestDetailPage>(QString::fromLatin1(PageType));
}

// Builds every part once, before the contest is known. What depends on the phase or on an answer
// (both buttons, the rules, the submission groups, the grid) starts hidden and is shown by the
// loading methods, so nothing here may read contestDetail.
ContestDetailPage::ContestDetailPage(QWidget* parent) : BasePage(parent), mySubmPipe(QStringLiteral("New submission"))
{
    setObjectName(QStringLiteral("ThisPage"));
    SetPageTitle(Text("social_contests", "Contests"));
    if (IsPhone())
        SetPageHeaderVisibility(false);

    grid = new QWidget;
    grid->setObjectName(QStringLiteral("grid"));
    auto* columns = new QHBoxLayout(grid);
    columns->setContentsMargins(0, 0, 0, 0);
    adSectionLeft = ContestPageParts::SideAdSlot(grid);
    adSectionRight = ContestPageParts::SideAdSlot(grid);

    scroll = new QScrollArea(grid);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { GoToTopScrollViewer_ViewChanged(scroll); });
    BtnBorder = new GoToTopButton;
    BtnBorder->setObjectName(QStringLiteral("BtnBorder"));
    BtnBorder->FloatOver(scroll);
    connect(BtnBorder, &GoToTopButton::OnGototopCLicked, this, [this] { BtnTop_Click(); });
    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);

    mainBanner = new ImageControl(content);
    mainBanner->setObjectName(QStringLiteral("mainBanner"));
    mainBanner->SetStretch(Platform::Stretch::UniformToFill);
    body->addWidget(mainBanner);

    title = new QLabel(content);
    // The title comes from the contest record, so it is shown literally; a label left to detect
    // the format could take it for markup.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    body->addWidget(title);
    // The contest's description as text, its #tags, @names and links live.
    description = new RichText(content);
    description->setObjectName(QStringLiteral("description"));
    description->set_LightTheme(true);
    body->addWidget(description);

    txtShowRules = new QPushButton(Text("challenges_show_rules", "Show Rules"), content);
    txtShowRules->setObjectName(QStringLiteral("txtShowRules"));
    txtShowRules->setFlat(true);
    ThemeIcon::Dress(*txtShowRules, QStringLiteral("help-contents"));
    txtShowRules->setCursor(Qt::PointingHandCursor);
    connect(txtShowRules, &QPushButton::clicked, this, &ContestDetailPage::showRules_Tapped);
    body->addWidget(txtShowRules, 0, Qt::AlignLeft);
    txtRule = new QLabel(content);
    txtRule->setObjectName(QStringLiteral("txtRule"));
    txtRule->setWordWrap(true);
    txtRule->setTextFormat(Qt::RichText);
    txtRule->hide();
    body->addWidget(txtRule);

    auto* buttons = new QHBoxLayout;
    btnVote = new QPushButton(Text("challenges_vote", "Vote"), content);
    btnVote->setObjectName(QStringLiteral("btnVote"));
    ThemeIcon::Dress(*btnVote, QStringLiteral("emblem-favorite"));
    // The vote is not cast on this page: the button returns to the page before it, and does
    // nothing where the frame has nowhere to go back to.
    connect(btnVote, &QPushButton::clicked, this, [this] {
        if (Platform::Frame* const frame = get_PageFrame(); frame && frame->CanGoBack())
            frame->GoBack();
    });
    btnSubmit = new QPushButton(content);
    btnSubmit->setObjectName(QStringLiteral("btnSubmit"));
    ThemeIcon::Dress(*btnSubmit, QStringLiteral("document-send"));
    connect(btnSubmit, &QPushButton::clicked, this, [this] { FireAndForget(btnSubmit_Click()); });
    for (QPushButton* button : {btnVote, btnSubmit}) {
        button->hide();
        buttons->addWidget(button);
    }
    buttons->addStretch();
    body->addLayout(buttons);

    photoCard = new CardView(content);
    photoCard->setObjectName(QStringLiteral("photoCard"));
    photoCard->setMinimumHeight(360);
    // A tap on the owner within a card leads to the profile, while a tap on the card itself
    // arrives through the Tapped signal below and opens the photo viewer.
    photoCard->set_ItemTemplate([this](const std::shared_ptr<Photo>& photo) {
        return ContestPageParts::PhotoCard(photo, [this](const QString& userId) { goToUserPage_Tapped(userId); });
    });
    connect(photoCard, &CardView::Tapped, this, &ContestDetailPage::CardViewImage_Tapped);
    body->addWidget(photoCard);

    submitChalangesPanel = Panel(content, "submitChalangesPanel");
    auto* own = new QVBoxLayout(submitChalangesPanel);
    // Builds the heading and grid for one state of the reader's submissions and stores both
    // through the references into the page's members. FillOwnSubmissions casts the panel's layout
    // to QGridLayout without a check, so the layout type set here must stay the same.
    const auto ownGroup = [&](QWidget*& groupPanel, QLabel*& header, const char* name) {
        header = new QLabel(submitChalangesPanel);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        own->addWidget(header);
        groupPanel = Panel(submitChalangesPanel, name);
        groupPanel->setLayout(new QGridLayout);
        groupPanel->layout()->setContentsMargins(0, 0, 0, 0);
        // The entries line up from the left, one entry as well as several.
        groupPanel->layout()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        own->addWidget(groupPanel);
        header->hide();
        groupPanel->hide();
    };
    ownGroup(acceptedSubmissions, acceptedHeader, "acceptedSubmissions");
    ownGroup(reviewingSubmissions, reviewingHeader, "reviewingSubmissions");
    ownGroup(rejectedSubmissions, rejectedHeader, "rejectedSubmissions");
    submitChalangesPanel->hide();
    body->addWidget(submitChalangesPanel);

    endedChallangesPanel = Panel(content, "endedChallangesPanel");
    auto* ended = new QVBoxLayout(endedChallangesPanel);
    ended->setContentsMargins(0, 0, 0, 0);
    auto* allHeader = new QLabel(Text("challenges_all_submissions", "All Submissions"), endedChallangesPanel);
    // Borrows the bold font made in ownGroup, so the groups must be built before this heading.
    allHeader->setFont(acceptedHeader->font());
    ended->addWidget(allHeader);
    endedChallangesPanel->hide();
    body->addWidget(endedChallangesPanel);

    gridView = Panel(content, "gridView");
    // FillEntries casts this layout to QGridLayout unchecked. The event filter reports the grid's
    // own resizes, which set the tile size; the page's width would not do, as the side ads and
    // margins take part of it.
    gridView->setLayout(new QGridLayout);
    gridView->layout()->setContentsMargins(0, 0, 0, 0);
    gridView->installEventFilter(this);
    gridView->hide();
    body->addWidget(gridView);
    body->addStretch();
    scroll->setWidget(content);

    columns->addWidget(adSectionLeft);
    columns->addWidget(scroll, 1);
    columns->addWidget(adSectionRight);
    SetPageContent(grid);
}

ContestDetailPage::~ContestDetailPage()
{
    // The models are children of the page and are deleted only by the base class destructor, after
    // this class's members are gone. Cutting the connections first keeps a late ItemsLoaded from
    // calling into a page that is half destroyed.
    for (const auto& connection : modelConnections)
        disconnect(connection);
    SetModel(nullptr);
}

bool ContestDetailPage::IsPhone() const
{
    return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
}

void ContestDetailPage::LoadState(LoadStateEventArgs& e)
{
    // The kept contest is tried before the navigation parameter. When neither yields one,
    // contestDetail stays null and no model is created, which is why SaveState and the handlers
    // that can still run test it.
    const QVariantMap parameters = GetStateDictionary(e);
    if (e.PageState)
        contestDetail = ContestPageParts::TakeKeptContest(*e.PageState, KeptContest);
    if (!contestDetail)
        contestDetail = CommunityPageSupport::TakeRecord<ContestData>(parameters.value(QStringLiteral("ContestDetail")));
    if (!contestDetail) {
        // The contest came in a pipe, which does not outlive the run.
        restoredWithoutContest = true;
        CommunityPageSupport::GoBackLater(*this);
        return;
    }
    emit PropertyChanged(QStringLiteral("ContestDetail"));
    ShowContest();
    ContestDetailPage_Loaded();
}

void ContestDetailPage::SaveState(SaveStateEventArgs& e)
{
    if (!contestDetail)
        return;
    // The contest's name is part of the label, so pages of two different contests in the back
    // stack keep their records under different labels.
    ContestPageParts::KeepContest(e.PageState, KeptContest, QStringLiteral("ContestDetailPage ") + contestDetail->name,
                                  contestDetail);
}

void ContestDetailPage::ShowContest()
{
    title->setText(contestDetail->DisplayName());
    SetSubject(title->text());
    description->set_Text(contestDetail->desc.isEmpty() ? contestDetail->min_desc : contestDetail->desc);
    mainBanner->SetUrl(contestDetail->cover.isEmpty() ? contestDetail->coverR640x640() : contestDetail->cover);
    mainBanner->setVisible(!contestDetail->cover.isEmpty());
    btnSubmit->setText(contestDetail->subButtonText().isEmpty() ? Text("challenges_submit_image", "Submit Image")
                                                                : contestDetail->subButtonText());
    if (contestDetail->photos && !contestDetail->photos->isEmpty())
        photoCard->set_Source(contestDetail);
    else
        photoCard->hide();
}

// --- loading ---------------------------------------------------------------------

void ContestDetailPage::ContestDetailPage_Loaded()
{
    // The rules request carries no contest name: it brings the rules of all contest types, and
    // rulesLoaded picks the fitting one. Each model is created only while its pointer is null, so
    // a second call neither doubles the requests nor the connections; rules already there are
    // simply applied again.
    if (!rulesModel) {
        auto request = std::make_shared<RequestController>(&C::GetContestRules, BaseRequestController::Type::Get);
        rulesModel = new RulesModel(std::move(request), this);
        modelConnections << connect(rulesModel, &RulesModel::ItemsLoaded, this, &ContestDetailPage::rulesLoaded);
        SetModel(new Network::DataModel::DataModelPageAdapter(*rulesModel));
        emit PropertyChanged(QStringLiteral("lstRulesData"));
    } else {
        rulesLoaded();
    }
    switch (contestDetail->ContestType) {
    case ContestType::ended:
        if (!submissionData) {
            isFirstLoad = true;
            auto request =
                std::make_shared<RequestController>(&C::GetContestSubmissions, BaseRequestController::Type::Get);
            // The submissions request is narrowed by two parameters: the contest, identified by
            // its name, and the ended state.
            request->Parameters().Set(QStringLiteral("id"), contestDetail->name);
            request->Parameters().Set(QStringLiteral("state"), QStringLiteral("ended"));
            submissionData = new PhotoModel(std::move(request), this);
            modelConnections << connect(submissionData, &PhotoModel::ItemsLoaded, this,
                                        &ContestDetailPage::dataLoaded);
            emit PropertyChanged(QStringLiteral("SubmissionData"));
        }
        break;
    case ContestType::accepting:
        if (!mySubmissions) {
            // The model is only created and connected here. Its first Refresh comes from
            // rulesLoaded, so the reader's own submissions are asked for after the rules have
            // arrived.
            mySubmissions = new MySubmissionsDataModel(contestDetail->name, this);
            modelConnections << connect(mySubmissions, &MySubmissionsDataModel::ItemsLoaded, this,
                                        &ContestDetailPage::mySubmissionsItemLoaded);
        }
        break;
    case ContestType::voting:
    case ContestType::None:
        break;
    }
}

void ContestDetailPage::rulesLoaded()
{
    // Runs for every rules answer, so each step has to bear repeating: the design step only shows
    // widgets, and the text is replaced as a whole.
    InitilizeDesignByContentType();
    // The fetch starts only while the list is empty and no load is running; otherwise a second
    // rules answer would ask for the same submissions again.
    if (contestDetail->ContestType == ContestType::accepting && mySubmissions && mySubmissions->rowCount() == 0
        && !mySubmissions->IsLoadRunning())
        FireAndForget(mySubmissions->Refresh());
    // Cleared before the search, so that an answer without a rule for this contest's type leaves
    // no rule from an earlier one. The first match wins.
    currentRule.reset();
    for (const auto& rule : rulesModel->Items())
        if (rule && rule->type == contestDetail->type) {
            currentRule = rule;
            break;
        }
    emit PropertyChanged(QStringLiteral("CurrentRule"));
    // A second answer (a reload) draws the rules again rather than after the
    // first ones.
    ruleRuns = currentRule ? ParseRules(currentRule->rules) : QList<RuleRun>();
    txtRule->setText(RulesHtml(ruleRuns));
    // Without rule text there is nothing to unfold, so the button disappears as well.
    txtShowRules->setVisible(!ruleRuns.isEmpty());
}

// Turns the service's rule text into runs of plain text, bold text and line breaks, which
// RulesHtml writes out again. Only the bold and break tags are understood. A line reading "One",
// then "two" in bold tags, then "three" gives a plain run, the bold run "two " and a plain run.
QList<ContestDetailPage::RuleRun> ContestDetailPage::ParseRules(const QString& rules)
{
    // The pair of carriage return and line feed is listed as one ending; with the line feed alone,
    // a stray carriage return would stay at the end of each piece.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|<br>"));
    QList<RuleRun> runs;
    for (const QString& piece : rules.split(lineEnd)) {
        // Split keeps empty pieces, so a blank line between two paragraphs arrives here. Its two
        // runs each become one break in RulesHtml: one ends the paragraph, the other leaves the
        // empty line.
        if (piece.isEmpty()) {
            runs << RuleRun{RuleRun::LineBreak, {}} << RuleRun{RuleRun::Plain, QStringLiteral("\n")};
            continue;
        }
        // A line that lacks the opening or the closing tag is kept whole as plain text; RulesHtml
        // escapes it, so a lone tag shows up as typed.
        if (!piece.contains(QLatin1String("<b>")) || !piece.contains(QLatin1String("</b>"))) {
            runs << RuleRun{RuleRun::Plain, piece};
            continue;
        }
        const QStringList parts = piece.split(QStringLiteral("<b>"));
        // What stands before the first bold passage is text of the line too.
        if (!parts.first().isEmpty() && !parts.first().contains(QLatin1String("</b>")))
            runs << RuleRun{RuleRun::Plain, parts.first()};
        // Every part from index 1 on follows an opening bold tag; part 0 is the text before the
        // first one and has been handled above.
        for (qsizetype i = 1; i < parts.size(); ++i) {
            // One closing tag gives exactly two halves, the bold passage and the plain text after
            // it. A part with no closing tag, or with several, adds no runs.
            const QStringList halves = parts[i].split(QStringLiteral("</b>"));
            if (halves.size() != 2)
                continue;
            // Spaces inside the tags are trimmed and exactly one is put after the passage, so bold
            // text never sticks to the word that follows.
            runs << RuleRun{RuleRun::Bold, halves[0].trimmed() + QLatin1Char(' ')};
            runs << RuleRun{RuleRun::Plain, halves[1]};
        }
    }
    return runs;
}

// The label reads its text as rich text, so each run is escaped and the only markup left is what
// this method writes itself.
QString ContestDetailPage::RulesHtml(const QList<RuleRun>& runs)
{
    QString html;
    for (const RuleRun& run : runs) {
        switch (run.kind) {
        case RuleRun::LineBreak:
            html += QLatin1String("<br>");
            break;
        case RuleRun::Bold:
            // Bold in the page's own text colour: the dark grey of a light
            // page would vanish on this dark one.
            html += QStringLiteral("<b>%1</b>").arg(run.text.toHtmlEscaped());
            break;
        case RuleRun::Plain:
            // The order matters: escaping after the replacement would turn the inserted break tags
            // into visible text.
            html += run.text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
            break;
        }
    }
    return html;
}

void ContestDetailPage::InitilizeDesignByContentType()
{
    // Shown for every phase, but it stays empty unless submissionData exists, and that is created
    // only for an ended contest. This method only shows widgets and never hides any, so calling it
    // again changes nothing.
    gridView->show();
    switch (contestDetail->ContestType) {
    case ContestType::voting:
        btnVote->show();
        break;
    case ContestType::accepting:
        btnSubmit->show();
        break;
    case ContestType::ended:
        endedChallangesPanel->show();
        break;
    case ContestType::None:
        break;
    }
}

void ContestDetailPage::dataLoaded()
{
    // Only a list of more than nine rows loses its leading entries, and only once: the flag is
    // cleared before the removal, so later answers that extend the list leave its front alone.
    if (submissionData->rowCount() > 9 && isFirstLoad) {
        isFirstLoad = false;
        // Index 0 is right on every pass, since each removal moves the next entry to the front.
        for (int i = 0; i < ShownWinners; ++i)
            submissionData->RemoveItem(submissionData->At(0));
    }
    FillEntries();
}

void ContestDetailPage::FillEntries()
{
    auto* layout = static_cast<QGridLayout*>(gridView->layout());
    // The tiles are rebuilt from scratch each time, so the method serves a new answer and a new
    // tile size alike.
    ClearLayout(layout);
    if (!submissionData)
        return;
    // Each tile takes its width plus 5 for the gap. A grid 1000 wide has tiles of 245, so 1000 /
    // 250 gives 4 columns, and entry 5 lands in row 1, column 1. The inner max keeps the divisor
    // above zero, and the outer one keeps at least one column for the division and remainder
    // below.
    const int columns = std::max(1, static_cast<int>(gridView->width() / std::max(1.0, _photoWidth + 5)));
    const auto& items = submissionData->Items();
    for (int i = 0; i < items.size(); ++i)
        layout->addWidget(MakePhotoTile(items[i], _photoWidth, gridView), i / columns, i % columns);
    emit ContentChanged();
}

ContestDetailPage::Submissions ContestDetailPage::OfState(AcceptingContestType type) const
{
    Submissions group;
    // Before the model exists, as in every phase but accepting, each group is simply empty.
    // Entries keep the order of the model.
    if (!mySubmissions)
        return group;
    for (const auto& entry : mySubmissions->Items())
        if (entry && entry->submissionType == type)
            group << entry;
    return group;
}

ContestDetailPage::Submissions ContestDetailPage::AcceptedSubmissions() const
{
    return OfState(AcceptingContestType::accepted);
}

ContestDetailPage::Submissions ContestDetailPage::ReviewingSubmissions() const
{
    return OfState(AcceptingContestType::reviewing);
}

ContestDetailPage::Submissions ContestDetailPage::RejectedSubmissions() const
{
    return OfState(AcceptingContestType::rejected);
}

QString ContestDetailPage::acceptedHeaderText() const
{
    // A page without mySubmissions passes no count instead of 0: nothing is known yet, and the
    // heading should not claim there are none.
    return Counted("challenges_accepted_submissions", "Accepted Submissions (%s)",
                   mySubmissions ? std::optional(AcceptedSubmissions().size()) : std::nullopt);
}

QString ContestDetailPage::reviewingHeaderText() const
{
    return Counted("challenges_submissions_under_review", "Submissions Under Review (%s)",
                   mySubmissions ? std::optional(ReviewingSubmissions().size()) : std::nullopt);
}

QString ContestDetailPage::rejectedHeaderText() const
{
    return Counted("challenges_rejected_submissions", "Rejected Submissions (%s)",
                   mySubmissions ? std::optional(RejectedSubmissions().size()) : std::nullopt);
}

void ContestDetailPage::mySubmissionsItemLoaded()
{
    const auto& entries = mySubmissions->Items();
    // Rejected submissions do not use up the allowance: two accepted, one under review and one
    // rejected count as three.
    const auto counting = std::count_if(entries.cbegin(), entries.cend(), [](const auto& entry) {
        return entry && entry->submissionType != AcceptingContestType::rejected;
    });
    if (counting >= MaxSubmissions) {
        btnSubmit->setText(Text("challenges_no_more_submissions_left", "No more submissions left"));
        btnSubmit->setEnabled(false);
        btnSubmit->setStyleSheet(QStringLiteral("QPushButton { background: #CCCCCC; color: #4D4D4F; }"));
    }
    // With no entries the panel is left as it is, so a contest the reader has not entered shows no
    // empty headings.
    if (entries.isEmpty())
        return;
    submitChalangesPanel->show();
    FillOwnSubmissions();
    // All these properties are derived from mySubmissions, so one change of the model has to be
    // announced for each of them.
    for (const char* name : {"MySubmissions", "AcceptedSubmissions", "RejectedSubmissions", "ReviewingSubmissions",
                             "acceptedHeaderText", "reviewingHeaderText", "rejectedHeaderText"})
        emit PropertyChanged(QString::fromLatin1(name));
}

void ContestDetailPage::FillOwnSubmissions()
{
    // The entries and heading texts are computed while this table is built, so the loop below
    // works on one consistent snapshot of the model.
    const struct {
        QWidget* panel;
        QLabel* header;
        Submissions entries;
        QString text;
    } groups[] = {
        {acceptedSubmissions, acceptedHeader, AcceptedSubmissions(), acceptedHeaderText()},
        {reviewingSubmissions, reviewingHeader, ReviewingSubmissions(), reviewingHeaderText()},
        {rejectedSubmissions, rejectedHeader, RejectedSubmissions(), rejectedHeaderText()},
    };
    // The reader's own entries are drawn no larger than 160: a tile width of 245 becomes 160,
    // while 120 stays 120. Each group is a single row.
    const double side = std::min(_photoWidth, 160.0);
    for (const auto& group : groups) {
        auto* layout = static_cast<QGridLayout*>(group.panel->layout());
        ClearLayout(layout);
        group.header->setText(group.text);
        for (int i = 0; i < group.entries.size(); ++i)
            layout->addWidget(MakePhotoTile(group.entries[i], side, group.panel), 0, i);
        // Shown groups stay shown: a group is never hidden again here.
        if (!group.entries.isEmpty()) {
            group.header->show();
            group.panel->show();
        }
    }
    emit ContentChanged();
}

QWidget* ContestDetailPage::MakePhotoTile(const std::shared_ptr<Photo>& photo, double side, QWidget* parent)
{
    auto* tile = new ImageControl(parent);
    // The object name and the photoId property are how eventFilter recognises a tile and finds its
    // photo; changing either here without changing it there leaves the taps without effect.
    tile->setObjectName(QStringLiteral("submissionItem"));
    tile->setFixedSize(static_cast<int>(side), static_cast<int>(side));
    tile->SetStretch(Platform::Stretch::UniformToFill);
    tile->SetUrl(photo ? photo->urlR240x240().toString() : QString());
    tile->setCursor(Qt::PointingHandCursor);
    // The tile holds the id and not the photo, so a tap looks the record up in the models as they
    // are at that moment.
    tile->setProperty("photoId", photo ? photo->id() : QString());
    tile->installEventFilter(this);
    return tile;
}

// --- the user's actions ----------------------------------------------------------

bool ContestDetailPage::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only observed: the event goes on to the base class, whereas a tap on a tile
    // ends here with true.
    if (watched == gridView && event->type() == QEvent::Resize)
        gridView_SizeChanged();
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("submissionItem")) {
        const QString id = watched->property("photoId").toString();
        const auto find = [&id](const auto& list) -> std::shared_ptr<Photo> {
            for (const auto& photo : list)
                if (photo && photo->id() == id)
                    return photo;
            return nullptr;
        };
        // The contest's submissions are searched first and the reader's own only when that finds
        // nothing. An id that is in neither model gives null, which Image_Tapped ignores.
        std::shared_ptr<Photo> photo = submissionData ? find(submissionData->Items()) : nullptr;
        if (!photo && mySubmissions)
            photo = find(mySubmissions->Items());
        Image_Tapped(photo);
        return true;
    }
    return BasePage::eventFilter(watched, event);
}

void ContestDetailPage::CardViewImage_Tapped()
{
    // A contest without photos shows no card stack, so there is nothing to open.
    if (!contestDetail || !contestDetail->photos)
        return;
    PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(*contestDetail->photos), photoCard->CurrentItem());
}

void ContestDetailPage::goToUserPage_Tapped(const QString& userId)
{
    if (Platform::Frame* const frame = get_PageFrame(); frame && !userId.isEmpty())
        frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), userId}});
}

void ContestDetailPage::Image_Tapped(const std::shared_ptr<Photo>& photo)
{
    if (!photo)
        return;
    // A photo from the contest's submissions opens with the whole model as its source. One of the
    // reader's own entries is not in that model and opens as a list of one.
    if (submissionData && submissionData->Contains(photo))
        PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(submissionData), photo);
    else
        PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(QList<std::shared_ptr<Photo>>{photo}), photo);
}

void ContestDetailPage::showRules_Tapped()
{
    // isHidden asks for the label's own flag; isVisible would also be false whenever a parent is
    // not on screen. The button's text names what the next tap will do.
    if (txtRule->isHidden()) {
        txtShowRules->setText(Text("challenges_hide_rules", "Hide Rules"));
        txtRule->show();
        return;
    }
    txtShowRules->setText(Text("challenges_show_rules", "Show Rules"));
    AnalyticsLogger::Instance().ContestRulesRead(contestDetail ? contestDetail->name : QString());
    txtRule->hide();
}

QCoro::Task<void> ContestDetailPage::btnSubmit_Click()
{
    // The page can be destroyed while the sign-in is awaited, so the pointer is tested before any
    // member is touched again.
    const QPointer<ContestDetailPage> self(this);
    auto asking = EnsureSignedIn();
    const bool signedIn = co_await asking;
    if (!self || !signedIn)
        co_return;
    // The flag is set before the picker opens, so the activation that follows finds it and takes
    // the picture from the pipe.
    askedForPicture = true;
    ContestsPage::ChoosePicture(mySubmPipe);
}

void ContestDetailPage::OnActivate()
{
    BasePage::OnActivate();
    // The ads are filled from the event loop, after the current activation has run its course.
    QTimer::singleShot(0, this, [self = QPointer<ContestDetailPage>(this)] {
        if (self)
            self->ResetAds();
    });
    FireAndForget(Activate());
}

QCoro::Task<void> ContestDetailPage::Activate()
{
    // Each page of this type opens its pipe under the same name, so a filled pipe alone is not
    // enough: the flag shows that this page asked for the picture.
    if (askedForPicture && mySubmPipe.Any()) {
        auto uploading = UploadPhoto();
        co_await uploading;
    }
}

QCoro::Task<void> ContestDetailPage::UploadPhoto()
{
    const QPointer<ContestDetailPage> self(this);
    // Flag and pipe are cleared before the upload is awaited; a second activation during the
    // upload then finds nothing to do and does not send the picture twice.
    askedForPicture = false;
    const IO::WFile file = mySubmPipe.Read();
    mySubmPipe.Clear();
    // A file without a path ends the attempt here; by then the flag and the pipe are already
    // reset, so the next try starts fresh.
    if (file.FilePath().isNull() || !contestDetail)
        co_return;
    auto uploading = ContestManager::Instance()->Upload(file, contestDetail->name);
    co_await uploading;
    // The page may be gone once the upload ends, so members are reached only through the tested
    // pointer. The refresh brings in the new entry and, through mySubmissionsItemLoaded, the
    // recount of the allowance.
    if (self && self->mySubmissions) {
        auto refreshing = self->mySubmissions->Refresh();
        FireAndForget(std::move(refreshing));
    }
}

void ContestDetailPage::ResetAds()
{
    if (!IsPhone())
        ContestPageParts::FillSideAds({adSectionLeft, adSectionRight}, AdUnitEnum::homePages);
}

// --- sizes -------------------------------------------------------------------------

double ContestDetailPage::PhotoWidth(double W)
{
    // A grid that has no width yet gets a provisional 250, which also spares the steps below a
    // negative result.
    if (W == 0)
        return 250;
    // Each step fits n columns, from 2 to 6, as (W - 5n) / n, which leaves 5 per tile for the gap
    // FillEntries adds: 400 gives 195 and two columns. The limits belong to the next step, so 479
    // gives 234.5 but 480 gives 155 in three columns.
    if (W < 480)
        return (W - 10) / 2;
    if (W < 840)
        return (W - 15) / 3;
    if (W < 1060)
        return (W - 20) / 4;
    if (W < 1560)
        return (W - 25) / 5;
    return (W - 30) / 6;
}

double ContestDetailPage::BannerHeight(double pageWidth)
{
    return pageWidth < 640 ? 270 : 360;
}

void ContestDetailPage::SetGoToTopButtonState(bool visible)
{
    BtnBorder->setVisible(visible);
}

void ContestDetailPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    ContestDetailPage_SizeChanged(event->size().width());
}

void ContestDetailPage::ContestDetailPage_SizeChanged(int width)
{
    ContestPageParts::ShowSideAds({adSectionLeft, adSectionRight}, width, IsPhone());
    _bannerHeight = BannerHeight(width);
    mainBanner->setFixedHeight(static_cast<int>(_bannerHeight));
    emit PropertyChanged(QStringLiteral("bannerHeight"));
}

void ContestDetailPage::gridView_SizeChanged()
{
    // Filling the grid changes its height and brings another resize. As the width is then
    // unchanged, the same tile size comes out and the method stops, which keeps filling and
    // resizing from chasing each other.
    const double width = PhotoWidth(gridView->width());
    if (width == _photoWidth)
        return;
    _photoWidth = width;
    emit PropertyChanged(QStringLiteral("photoWidth"));
    // The tiles follow once the layout has settled.
    QTimer::singleShot(0, this, [self = QPointer<ContestDetailPage>(this)] {
        if (self)
            self->FillEntries();
    });
}

} // namespace Quorbel
