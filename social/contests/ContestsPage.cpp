/*
 * Builds the contests tab and keeps it in step with its data and its size. The first show creates
 * the contest model; each load it reports is split by contest type into three lists, the ended one
 * is trimmed and labelled, and Rebuild turns the lists into tiles inside three fixed rows of one
 * list view. A resize announces the new sizes and queues another Rebuild. Entering a contest spans
 * two activations: Button_Click signs the user in, notes the contest's name and opens the chooser,
 * and a later OnActivate finds the picture in the pipe and uploads it under that name.
 */
#include "social/contests/ContestsPage.h"

#include "api/client/Merovant.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/records/community/Photo.h"
#include "api/signin/ISignInGate.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/lists/RefreshRequestedEventArgs.h"
#include "controls/lists/SectionListView.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/async/FireAndForget.h"
#include "platform/ads/AdControl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/GoToTopButton.h"
#include "shell/widgets/ThemeIcon.h"
#include "navigation/HomeRoutes.h"
#include "api/users/SimpleUser.h"
#include "controls/cards/CardView.h"
#include "shell/widgets/ImageControl.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/contests/ContestDataModel.h"
#include "social/contests/ContestPageParts.h"
#include "social/contests/ContestLeaderboardControl.h"
#include "social/contests/ContestManager.h"
#include "social/contests/ContestTile.h"
#include "social/outside/BusyRing.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace Quorbel {

namespace {

// The values are used as row numbers of the sections model and as indexes into sectionBodies, so
// the order here, in the model and in the constructor's list must stay the same.
enum SectionRow { VotingRow = 0, AcceptingRow = 1, EndedRow = 2 };

// Held weakly, so the page does not keep the client alive. A function-local static is built on
// first use, which avoids depending on the start-up order of globals.
std::weak_ptr<Merovant>& Client()
{
    static std::weak_ptr<Merovant> client;
    return client;
}

// An empty function is a valid state and means the built-in chooser; ChoosePicture tests for it
// before calling.
ContestsPage::PictureChooser& Chooser()
{
    static ContestsPage::PictureChooser chooser;
    return chooser;
}

// Indexed by a photo's zero-based position, so the order is the ranking. LabelWinners checks for a
// place below ten before it reads here, and that limit must follow the length of this table.
const char* const PlaceKeys[] = {"challenges_first_place",   "challenges_second_place", "challenges_third_place",
                                 "challenges_fourth_place",  "challenges_fifth_place",  "challenges_sixth_place",
                                 "challenges_seventh_place", "challenges_eighth_place", "challenges_ninth_place",
                                 "challenges_tenth_place"};

// Looks the text up by key and falls back to the English wording when the resources have no entry,
// so a missing translation never leaves a blank label.
QString Text(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

// Keeps the model's order and drops null entries. The null cells found later in the ended list
// therefore come from TrimEnded alone.
ContestsPage::Contests OfType(const ContestsPage::Contests& all, ContestType type)
{
    ContestsPage::Contests typed;
    for (const auto& contest : all)
        if (contest && contest->ContestType == type)
            typed << contest;
    return typed;
}

} // namespace

void ContestsPage::RegisterPageType()
{
    Platform::PageRegistry::Register<ContestsPage>(QString::fromLatin1(PageType));
}

// The constructor looks the client up once, so a client set afterwards reaches pages made from
// then on, not those that already exist.
void ContestsPage::SetClient(std::weak_ptr<Merovant> client)
{
    Client() = std::move(client);
}

void ContestsPage::SetPictureChooser(PictureChooser chooser)
{
    Chooser() = std::move(chooser);
}

void ContestsPage::ChoosePicture(const IO::Pipe<IO::WFile>& pipe)
{
    if (Chooser())
        Chooser()(pipe);
    else
        ChoosePicNew::ChooseSingleImage(pipe, false, false);
}

// Builds a new pipe object on each call. Writer and reader meet through the shared name, which is
// why the navigation passes a name and not the pipe itself.
IO::Pipe<std::shared_ptr<ContestData>> ContestsPage::ContestDetailPipe()
{
    return IO::Pipe<std::shared_ptr<ContestData>>(QStringLiteral("ContestDetail"));
}

// Builds the whole widget tree once; later changes replace tiles inside the section bodies. The
// order matters: the list needs its model before MakeSection can attach widgets to rows, and the
// overlays are made as children of gridd outside its layout so that they can lie over the lists.
ContestsPage::ContestsPage(QWidget* parent) : BasePage(parent), mySubmPipe(QStringLiteral("New submission"))
{
    setObjectName(QStringLiteral("ThisPage"));
    SetPageTitle(Text("social_contests", "Contests"));
    if (IsPhone())
        SetPageHeaderVisibility(false);

    gridd = new QWidget;
    gridd->setObjectName(QStringLiteral("gridd"));
    auto* columns = new QGridLayout(gridd);
    columns->setContentsMargins(0, 0, 0, 0);
    adSectionLeft = new QWidget(gridd);
    adSectionRight = new QWidget(gridd);
    adSection = new QWidget(gridd);
    // The slots start hidden and empty. ContestsPage_SizeChanged and ItemsLoaded decide when they
    // show, and ResetAds fills them.
    for (QWidget* slot : {adSectionLeft, adSectionRight, adSection}) {
        slot->setLayout(new QVBoxLayout);
        slot->layout()->setContentsMargins(0, 0, 0, 0);
        slot->hide();
    }
    // The slots take their banner's size: a banner that gets no ad collapses,
    // and its slot then takes no room rather than leaving an empty band.

    contestPanel = new QWidget(gridd);
    auto* panelLayout = new QVBoxLayout(contestPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    pointsButton = new QPushButton(Text("challenges_leaderboard", "Leaderboard"), contestPanel);
    ThemeIcon::Dress(*pointsButton, QStringLiteral("games-highscores"));
    pointsButton->setObjectName(QStringLiteral("points"));
    connect(pointsButton, &QPushButton::clicked, this, &ContestsPage::points_Tapped);
    bar->addWidget(pointsButton);
    panelLayout->addLayout(bar);
    lstAllContests = new SectionListView(contestPanel);
    lstAllContests->setObjectName(QStringLiteral("lstAllContests"));
    lstAllContests->setFrameShape(QFrame::NoFrame);
    // The sections take the list's width; they never scroll sideways.
    lstAllContests->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One row per section, fixed for the life of the page. The section widgets are attached to
    // these rows, so resetting or replacing the model would delete them and leave the pointers in
    // sectionBodies dangling.
    sections = new QStandardItemModel(3, 1, this);
    lstAllContests->setModel(sections);
    panelLayout->addWidget(lstAllContests);
    connect(lstAllContests, &RefreshableListView::RefreshRequested, this,
            [this](QObject*, RefreshRequestedEventArgs*) { Refresh(); });
    connect(lstAllContests, &RefreshableListView::ScrollView_Changed, this,
            [this] { GoToTopScrollViewer_ViewChanged(lstAllContests); });
    BtnBorder = new GoToTopButton;
    BtnBorder->setObjectName(QStringLiteral("BtnBorder"));
    BtnBorder->FloatOver(lstAllContests);
    connect(BtnBorder, &GoToTopButton::OnGototopCLicked, this, [this] { BtnTop_Click(); });

    // The side slots span both rows, the top banner sits above the lists in the middle column, and
    // the stretch set below gives all spare room to the lists.
    columns->addWidget(adSectionLeft, 0, 0, 2, 1);
    columns->addWidget(adSection, 0, 1, Qt::AlignHCenter);
    columns->addWidget(contestPanel, 1, 1);
    columns->addWidget(adSectionRight, 0, 2, 2, 1);
    columns->setColumnStretch(1, 1);
    columns->setRowStretch(1, 1);

    // Rebuild picks a body by its row number, so this list must be filled in the order of
    // SectionRow.
    sectionBodies = {MakeSection(VotingRow, Text("challenges_vote", "Vote")),
                     MakeSection(AcceptingRow, Text("challenges_submit", "Submit")),
                     MakeSection(EndedRow, Text("challenges_ended", "Ended"))};
    // Nothing is loaded yet. Rebuild shows a row again once its list has contests.
    for (int row = 0; row < 3; ++row)
        lstAllContests->setRowHidden(row, true);

    // The leaderboard lies over the lists; a tap beside it closes it.
    leaderBoardPanel = new QWidget(gridd);
    leaderBoardPanel->setObjectName(QStringLiteral("leaderBoardPanel"));
    leaderBoardPanel->setAttribute(Qt::WA_StyledBackground);
    leaderBoardPanel->setStyleSheet(QStringLiteral("#leaderBoardPanel { background: rgba(0, 0, 0, 110); }"));
    leaderBoardPanel->installEventFilter(this);
    auto* board = new QVBoxLayout(leaderBoardPanel);
    leaderBoardControl = new ContestLeaderboardControl(leaderBoardPanel);
    leaderBoardControl->setObjectName(QStringLiteral("leaderBoardControl"));
    board->addWidget(leaderBoardControl, 0, Qt::AlignRight);
    leaderBoardPanel->hide();

    ProgressRingCtrl = new Social::BusyRing(gridd);
    ProgressRingCtrl->hide();
    SetPageContent(gridd);

    // Without a client the page still works; it just hears of no sign-out.
    if (const auto client = Client().lock())
        clientConnections << connect(client.get(), &Merovant::OnLogOut, this, &ContestsPage::Instance_OnLogOut);
}

// The connections are cut while the page's members still exist, so a sign-out cannot call into a
// page that is half destroyed.
ContestsPage::~ContestsPage()
{
    for (const auto& connection : clientConnections)
        disconnect(connection);
    // The base forgets the model before it goes.
    SetModel(nullptr);
}

// Counts as not a phone until the application model is initialized, so a page made earlier gets
// the wide layout instead of asking for a model that is not there.
bool ContestsPage::IsPhone() const
{
    return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
}

// Null until the page is first shown, since ContestsPage_Loaded creates the model.
ContestDataModel* ContestsPage::ContestModel() const
{
    return model.get();
}

// --- loading ---------------------------------------------------------------------

void ContestsPage::showEvent(QShowEvent* event)
{
    BasePage::showEvent(event);
    ContestsPage_Loaded();
}

// Runs on every show, but the flag lets the model be made a single time. The signal is connected
// before the base receives the model, so a load started by that hand-over cannot finish unheard.
void ContestsPage::ContestsPage_Loaded()
{
    InitilizeLeaderboardSize();
    if (itemsLoadedSubscribed)
        return;
    itemsLoadedSubscribed = true;
    model = std::make_unique<ContestDataModel>(ContestType::None);
    connect(model.get(), &ContestDataModel::ItemsLoaded, this, &ContestsPage::ItemsLoaded);
    SetModel(new Network::DataModel::DataModelPageAdapter(*model));
    emit PropertyChanged(QStringLiteral("ContestModel"));
}

// Derives all three lists afresh from the model on each load, so nothing from an earlier load
// stays behind. A contest of some other type lands in no section. Rebuild comes last because the
// tiles read the trimmed list and the labels written to its photos.
void ContestsPage::ItemsLoaded()
{
    const Contests& all = model->Items();
    votingItems = OfType(all, ContestType::voting);
    emit PropertyChanged(QStringLiteral("VotingItems"));
    acceptingItems = OfType(all, ContestType::accepting);
    emit PropertyChanged(QStringLiteral("AcceptingItems"));
    endedItems = OfType(all, ContestType::ended);
    emit PropertyChanged(QStringLiteral("EndedItems"));
    emit PropertyChanged(QStringLiteral("votingVisibility"));
    emit PropertyChanged(QStringLiteral("acceptingVisibility"));
    EndedItemsLoaded();
    if (!IsPhone())
        adSection->setVisible(gridd->width() > 728);
    Rebuild();
}

// Trims first, so places are written just for contests that will be shown. endedItems must hold
// the freshly filtered list on entry: a list that already has its empty cells would be trimmed
// again.
void ContestsPage::EndedItemsLoaded()
{
    endedItems = TrimEnded(endedItems, IsPhone());
    LabelWinners(endedItems);
    emit PropertyChanged(QStringLiteral("EndedItems"));
    emit PropertyChanged(QStringLiteral("endedVisibility"));
}

// Takes the list by value, so the caller's copy stays whole. Off the phone, 20 contests become 16
// and then 18 cells with the two empty ones; on a phone they become 12. Fifteen drop to 12, eight
// to 6, and five stop at 3 because the loop never goes below three.
ContestsPage::Contests ContestsPage::TrimEnded(Contests ended, bool isPhone)
{
    if (ended.size() > 15) {
        ended = ended.mid(0, isPhone ? 12 : 16);
    } else {
        while (ended.size() % 6 != 0 && ended.size() > 3)
            ended.removeLast();
    }
    // Two empty cells keep sixteen contests in whole rows of the grid.
    if (ended.size() == 16 && !isPhone) {
        // The second index already counts the first empty cell. In six columns the cells at 9 and
        // 16 fall in row 1, column 3 and row 2, column 4, counting from zero, and the total of 18
        // fills three rows.
        ended.insert(9, nullptr);
        ended.insert(16, nullptr);
    }
    return ended;
}

// Writes into the photo objects that the contests share, not into copies; MakeTile later reads the
// badge state and the text from them. Null contests are the empty cells of the grid and are
// skipped.
void ContestsPage::LabelWinners(const Contests& ended)
{
    for (const auto& contest : ended) {
        if (!contest || !contest->photos)
            continue;
        const auto& photos = *contest->photos;
        for (const auto& photo : photos) {
            if (!photo)
                continue;
            // The place is the photo's position in the contest's list, counted from zero. If the
            // same photo is listed twice, both turns find the first position.
            const qsizetype place = photos.indexOf(photo);
            photo->visisblePhotoWinPlace = place == 0 ? Platform::Visibility::Visible : Platform::Visibility::Collapsed;
            // From the eleventh photo on the text is empty. A missing resource also gives an empty
            // text here, with no English fallback.
            photo->photWinPlace = place < 10 ? AppResources::GetString(QString::fromLatin1(PlaceKeys[place])).value_or(QString())
                                             : QString();
        }
    }
}

// --- sizes -------------------------------------------------------------------------

double ContestsPage::VotePhotoSize(double listWidth, int votingCount)
{
    if (listWidth == 0)
        return 120;
    if (votingCount > 3 && listWidth >= 650)
        return (listWidth - 41) * 0.25;
    return (listWidth - 35) / 3;
}

// Grows with the page up to a cap: a height of 400 gives (400 - 40) / 2.25 = 160, and from 580
// upward the result stays at 240.
double ContestsPage::EndedPhotoSize(double pageHeight)
{
    return pageHeight <= 0 ? 120 : std::min((pageHeight - 40) / 2.25, 240.0);
}

// The page width only tells whether there is a size yet; the value comes from the grid's width. A
// grid of 335 gives 100, and from 515 upward the cap of 160 holds.
double ContestsPage::AcceptingPhotoSize(double pageWidth, double gridWidth)
{
    return pageWidth <= 0 ? 120 : std::min((gridWidth - 35) / 3, 160.0);
}

// The steps at 640 and 960 match the one, two and three columns that Rebuild gives the accepting
// section, so change them together. With a photo size of 160, a width of 600 gives 410; a width of
// 800 gives 220 whatever the photo size.
double ContestsPage::AcceptingItemWidth(double listWidth, double acceptingPhotoSize)
{
    if (listWidth <= 0)
        return 120;
    if (listWidth < 640)
        return listWidth - acceptingPhotoSize - 30;
    if (listWidth < 960)
        return (listWidth - 360) * 0.5;
    return (listWidth - 530) / 3;
}

// One, two or three cards across. The 1.2 taken off keeps the column count in Rebuild from falling
// one short: at 900 a card is 298.8 wide, and 900 / 298.8 is just over 3, which truncates to 3.
double ContestsPage::CardViewWidth(double listWidth)
{
    if (listWidth == 0)
        return 320;
    if (listWidth < 500)
        return listWidth - 1.2;
    if (listWidth < 750)
        return listWidth * 0.5 - 1.2;
    return listWidth / 3 - 1.2;
}

double ContestsPage::votePhotoSize() const
{
    return VotePhotoSize(lstAllContests->width(), static_cast<int>(votingItems.size()));
}

double ContestsPage::endedPhotoSize() const
{
    return EndedPhotoSize(height());
}

double ContestsPage::acceptingPhotoSize() const
{
    return AcceptingPhotoSize(width(), gridd->width());
}

double ContestsPage::acceptingItemWidth() const
{
    return AcceptingItemWidth(lstAllContests->width(), acceptingPhotoSize());
}

double ContestsPage::cardViewWidth() const
{
    return CardViewWidth(lstAllContests->width());
}

void ContestsPage::SetGoToTopButtonState(bool visible)
{
    BtnBorder->setVisible(visible);
}

void ContestsPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    ContestsPage_SizeChanged(event->size().width());
}

// Slots follow the page's new width, while the overlays follow gridd. The size names are announced
// because their getters compute from current widths and store nothing that could signal a change.
void ContestsPage::ContestsPage_SizeChanged(int width)
{
    if (IsPhone()) {
        for (QWidget* slot : {adSection, adSectionLeft, adSectionRight})
            slot->hide();
    } else {
        adSectionLeft->setVisible(width > 1344);
        adSectionRight->setVisible(width > 1344);
        adSection->setVisible(width > 728);
    }
    for (const char* name : {"votePhotoSize", "endedPhotoSize", "acceptingPhotoSize", "acceptingItemWidth",
                             "cardViewWidth", "RatioHeight"})
        emit PropertyChanged(QString::fromLatin1(name));
    // No layout manages the two overlays, so they have to be placed by hand on each resize.
    leaderBoardPanel->setGeometry(gridd->rect());
    // Centres a 48 by 48 square: in a grid of 800 by 600 the centre is (399, 299), which puts the
    // ring's corner at (375, 275).
    ProgressRingCtrl->setGeometry(QRect(QPoint(), QSize(48, 48)).translated(gridd->rect().center() - QPoint(24, 24)));
    // The tiles follow the new widths once the layout has settled.
    QTimer::singleShot(0, this, [self = QPointer<ContestsPage>(this)] {
        if (self)
            self->Rebuild();
    });
}

void ContestsPage::InitilizeLeaderboardSize()
{
    if (IsPhone())
        return;
    // The panel covers the lists; the control in it keeps to a side column.
    leaderBoardControl->setMaximumSize(480, 640);
    leaderBoardControl->setMinimumSize(360, 480);
}

// Replaces the banners on a later turn of the event loop; the page may be gone or a phone page by
// then, in which case nothing is done. Visibility is left to the resize code, so a hidden slot is
// filled too.
void ContestsPage::ResetAds()
{
    QTimer::singleShot(0, this, [self = QPointer<ContestsPage>(this)] {
        if (!self || self->IsPhone())
            return;
        const auto put = [](QWidget* slot, AdsBannerEnum size) {
            // Taking an item out of a layout does not delete its widget, so both are deleted here.
            // When no banner is handed out, the slot stays empty.
            while (QLayoutItem* old = slot->layout()->takeAt(0)) {
                delete old->widget();
                delete old;
            }
            if (Platform::AdControl* ad = AdvertisingManager::Instance().GetAdControl(size, AdUnitEnum::other))
                slot->layout()->addWidget(ad);
        };
        put(self->adSectionLeft, AdsBannerEnum::Banner160_600);
        put(self->adSectionRight, AdsBannerEnum::Banner160_600);
        put(self->adSection, AdsBannerEnum::Banner728_90);
    });
}

// --- sections ---------------------------------------------------------------------

QWidget* ContestsPage::MakeSection(int row, const QString& title)
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    auto* header = new QLabel(title, section);
    QFont font = header->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    header->setFont(font);
    layout->addWidget(header);
    auto* body = new QWidget(section);
    body->setLayout(new QGridLayout);
    body->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
    // The view takes ownership of the section from here on, which is why it was created without a
    // parent.
    lstAllContests->setIndexWidget(sections->index(row, 0), section);
    return body;
}

// Builds one cell from the contest's type and whatever data it has. Voting contests show their
// photos as a card, the others a thumbnail; a contest lacking these gets just its texts. The click
// handlers hold their own shared pointer, so the contest outlives a reload of the lists for as
// long as its tile exists.
QWidget* ContestsPage::MakeTile(const std::shared_ptr<ContestData>& contest)
{
    if (!contest) {
        // An empty cell of the ended grid.
        auto* const empty = new QWidget;
        empty->setObjectName(QStringLiteral("contestItem"));
        return empty;
    }
    auto* const tile = new ContestTile(contest->DisplayName());
    auto* layout = new QVBoxLayout(tile);
    if (contest->ContestType == ContestType::voting && contest->photos && !contest->photos->isEmpty()) {
        layout->addWidget(MakePhotoCard(contest, tile), 1);
    } else if (contest->ContestType != ContestType::voting && !contest->thumb.isEmpty()) {
        auto* picture = new ImageControl(tile);
        picture->setObjectName(QStringLiteral("contestPicture"));
        picture->SetStretch(Platform::Stretch::UniformToFill);
        picture->SetUrl(contest->thumbR240x240());
        picture->setMinimumHeight(96);
        // The tile opens the contest; the picture is part of it.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(picture, 1);
    }
    auto* name = new QLabel(contest->DisplayName(), tile);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);
    if (contest->ContestType == ContestType::accepting && !contest->min_desc.isEmpty()) {
        auto* desc = new QLabel(contest->min_desc, tile);
        desc->setTextFormat(Qt::PlainText);
        desc->setWordWrap(true);
        layout->addWidget(desc);
    }
    // LabelWinners marks the first photo as visible, so this adds the first-place label and passes
    // over the other places.
    if (contest->ContestType == ContestType::ended && contest->photos) {
        for (const auto& photo : *contest->photos)
            if (photo && photo->visisblePhotoWinPlace == Platform::Visibility::Visible)
                layout->addWidget(new QLabel(photo->photWinPlace, tile));
    }
    if (!contest->timeLeftShot().isEmpty())
        layout->addWidget(new QLabel(contest->timeLeftShot(), tile));
    if (contest->ContestType == ContestType::accepting) {
        auto* enter = new QPushButton(contest->subButtonText(), tile);
        enter->setObjectName(QStringLiteral("enter"));
        ThemeIcon::Dress(*enter, QStringLiteral("document-send"));
        connect(enter, &QPushButton::clicked, this, [this, contest] { FireAndForget(Button_Click(contest)); });
        layout->addWidget(enter);
    }
    layout->addStretch();
    // Lets a tile be traced back to its contest by name from outside, since the widget offers no
    // other link to it.
    tile->setProperty("contestName", contest->name);
    connect(tile, &QPushButton::clicked, this, [this, contest] { contestItem_Tapped(contest); });
    return tile;
}

QWidget* ContestsPage::MakePhotoCard(const std::shared_ptr<ContestData>& contest, QWidget* parent)
{
    auto* card = new CardView(parent);
    card->setObjectName(QStringLiteral("photoCard"));
    // Read once at creation. A new size reaches the card because Rebuild makes new tiles, not
    // because the card is resized.
    card->setMinimumHeight(static_cast<int>(votePhotoSize()));
    card->set_ItemTemplate([this](const std::shared_ptr<Photo>& photo) {
        return ContestPageParts::PhotoCard(photo, [this](const QString& userId) { goToUserPage_Tapped(userId); });
    });
    card->set_Source(contest);
    connect(card, &CardView::Tapped, this, [card] {
        // The browser pages through this contest's photos from the one on top.
        const std::shared_ptr<ContestData>& shown = card->Source();
        if (shown && shown->photos)
            PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(*shown->photos), card->CurrentItem());
    });
    return card;
}

// Throws away all tiles and makes new ones from the current lists, so no pointer to a tile may be
// kept across a call. It relies on ItemsLoaded having trimmed and labelled the ended list, and it
// is harmless before the first load, when the lists are empty and the rows stay hidden.
void ContestsPage::Rebuild()
{
    // Room is kept for the vertical scroll bar, which appears only once the
    // sections are in: measured without it, the last column would sit under it.
    const double listWidth = lstAllContests->width() - lstAllContests->verticalScrollBar()->sizeHint().width();
    // Each entry holds what differs between sections: row, list, column count and the side that
    // sets the tile height. The ended side is also held to a sixth of the list: at 900 wide it is
    // at most 150.
    const struct {
        int row;
        const Contests* items;
        int columns;
        double side;
    } groups[] = {
        // The card width is a share of the list's whole width, so the columns
        // are counted against that same width, not the room beside the bar.
        {VotingRow, &votingItems,
         std::max(1, static_cast<int>(lstAllContests->width() / std::max(1.0, cardViewWidth()))), cardViewWidth()},
        {AcceptingRow, &acceptingItems, listWidth < 640 ? 1 : listWidth < 960 ? 2 : 3, acceptingPhotoSize()},
        {EndedRow, &endedItems, IsPhone() ? 3 : 6, std::min(endedPhotoSize(), listWidth / 6)},
    };
    for (const auto& group : groups) {
        QWidget* body = sectionBodies[group.row];
        auto* grid = static_cast<QGridLayout*>(body->layout());
        while (QLayoutItem* old = grid->takeAt(0)) {
            delete old->widget();
            delete old;
        }
        for (int i = 0; i < group.items->size(); ++i) {
            QWidget* tile = MakeTile(group.items->at(i));
            // The height is a minimum, so longer texts can still stretch a tile. A side of 160
            // gives 96.
            tile->setMinimumHeight(static_cast<int>(group.side * 0.6));
            grid->addWidget(tile, i / group.columns, i % group.columns);
            // Shown now, not when the layout gets to it, so the section's
            // height below counts it.
            tile->show();
        }
        lstAllContests->setRowHidden(group.row, group.items->isEmpty());
        QWidget* section = lstAllContests->indexWidget(sections->index(group.row, 0));
        // Before the list has its real width, taking off the scroll bar can leave zero or less,
        // hence the lower bound of 1.
        const int sectionWidth = std::max(1, static_cast<int>(listWidth));
        section->setFixedWidth(sectionWidth);
        // The layouts keep their last sizes until told the tiles changed.
        grid->invalidate();
        section->layout()->invalidate();
        const int sectionHeight = std::max(section->minimumSizeHint().height(), section->sizeHint().height());
        // The row's size is stored in the model because the view does not measure the widget set
        // on a row. Left stale, the section would be cut off or followed by a gap.
        sections->setData(sections->index(group.row, 0), QSize(sectionWidth, sectionHeight), Qt::SizeHintRole);
    }
    lstAllContests->doItemsLayout();
    emit SectionsChanged();
}

// --- the user's actions ----------------------------------------------------------

bool ContestsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == leaderBoardPanel) {
        leaderBoardPanel->hide();
        return true;
    }
    return BasePage::eventFilter(watched, event);
}

// The contest is written before navigating so that the target page finds it on arrival. Clearing
// first drops one left over from an earlier navigation that was never read.
void ContestsPage::contestItem_Tapped(const std::shared_ptr<ContestData>& contest)
{
    Platform::Frame* const frame = HomeRoutes::BaseFrame();
    if (!contest || !frame)
        return;
    const IO::Pipe<std::shared_ptr<ContestData>> pipe = ContestDetailPipe();
    pipe.Clear();
    pipe.Write(contest);
    frame->Navigate(contest->ContestType == ContestType::voting ? QStringLiteral("ContestVotePage")
                                                                : QStringLiteral("ContestDetailPage"),
                    QVariantMap{{QStringLiteral("ContestDetail"), pipe.Name()}});
}

void ContestsPage::goToUserPage_Tapped(const QString& userId)
{
    // The tab lives inside the home page, so the profile opens in the frame
    // that holds the home page.
    if (Platform::Frame* const frame = HomeRoutes::BaseFrame(); frame && !userId.isEmpty())
        frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), userId}});
}

// The contest is taken by value on purpose: the coroutine outlives the click, and a Rebuild during
// sign-in may delete the tile that held it. After the wait the page itself may be gone, so self is
// checked before any member is used.
QCoro::Task<void> ContestsPage::Button_Click(std::shared_ptr<ContestData> contest)
{
    const QPointer<ContestsPage> self(this);
    const std::shared_ptr<ISignInGate> gate = ISignInGate::Current();
    if (!gate || !contest)
        co_return;
    auto asking = gate->SignUp(false);
    const bool signedIn = co_await asking;
    if (!self || !signedIn)
        co_return;
    // Set only after a successful sign-in and before the chooser opens. OnActivate takes a
    // non-empty name as the sign that this page is waiting for a picture.
    subContestName = contest->name;
    ChoosePicture(mySubmPipe);
}

void ContestsPage::OnActivate()
{
    BasePage::OnActivate();
    ResetAds();
    // The pipe is shared with the detail page: only a picture this page asked
    // for is taken.
    if (!subContestName.isEmpty() && mySubmPipe.Any())
        FireAndForget(UploadPhoto());
}

// Empties both the pipe and the stored name before the first wait, so another activation during
// the upload finds nothing to send and the picture goes out once. A file without a path ends the
// attempt, and the user must press enter again.
QCoro::Task<void> ContestsPage::UploadPhoto()
{
    const QPointer<ContestsPage> self(this);
    const IO::WFile file = mySubmPipe.Read();
    mySubmPipe.Clear();
    const QString contest = std::exchange(subContestName, QString());
    if (file.FilePath().isNull() || contest.isEmpty())
        co_return;
    auto uploading = ContestManager::Instance()->Upload(file, contest);
    co_await uploading;
}

void ContestsPage::Refresh()
{
    FireAndForget(RefreshAsync());
}

// The flag drops a second request while one is running. Before the first show there is no model,
// and the call just returns to the lists. After the wait the page may be gone, so nothing is
// touched until self is checked.
QCoro::Task<void> ContestsPage::RefreshAsync()
{
    if (isRefreshing)
        co_return;
    const QPointer<ContestsPage> self(this);
    isRefreshing = true;
    ProgressRingCtrl->show();
    // The ring shares its parent with the leaderboard panel, so it is raised to be seen when that
    // panel is open.
    ProgressRingCtrl->raise();
    if (model) {
        auto refreshing = model->Refresh();
        co_await refreshing;
        if (!self)
            co_return;
    }
    contestPanel->show();
    leaderBoardPanel->hide();
    ProgressRingCtrl->hide();
    isRefreshing = false;
}

// Asks for current standings on each opening. The panel is fitted again here, since it is
// otherwise sized only on a resize, and raised above its siblings.
void ContestsPage::points_Tapped()
{
    leaderBoardControl->RefreshControl();
    leaderBoardPanel->setGeometry(gridd->rect());
    leaderBoardPanel->show();
    leaderBoardPanel->raise();
}

// Also false while the page itself is hidden, because a widget counts as visible only when its
// ancestors are.
bool ContestsPage::IsLeaderboardVisible() const
{
    return leaderBoardPanel->isVisible();
}

void ContestsPage::HideLeaderboard()
{
    leaderBoardPanel->hide();
}

void ContestsPage::Instance_OnLogOut()
{
    if (leaderBoardPanel->isVisible())
        leaderBoardPanel->hide();
}

} // namespace Quorbel
