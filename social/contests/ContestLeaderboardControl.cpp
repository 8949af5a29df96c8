/*
 * Loads two contest rankings side by side, one model for each tab, and draws their rows as
 * widgets. Being shown starts the work, and each model reports back through ItemsLoaded or its
 * error state. The busy ring gives way to the content once both sides have answered, failed or,
 * with nobody signed in, been settled without asking for the network ranking. A signed-in user's
 * own row is normally taken out before the rest is numbered and drawn. These steps share the
 * loaded flags, the own rows and the checked tab, so a reload drops the models and clears the
 * flags first.
 */
#include "social/contests/ContestLeaderboardControl.h"

#include "api/lists/ModelStates.h"
#include "api/lists/NetworkDataModel.h"
#include "api/requests/RequestController.h"
#include "api/signin/ISignInGate.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "controls/network/NetworkErrorControl.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/Frame.h"
#include "shell/widgets/ImageControl.h"
#include "navigation/HomeRoutes.h"
#include "social/outside/BusyRing.h"
#include "social/people/CommunityPageSupport.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/widgets/ButtonDressCheck.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

QString Text(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

QPushButton* TabButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setFlat(true);
    return button;
}

// A scrolling list whose rows the control puts into its inner widget.
QWidget* RowList(const char* name, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch keeps a short list at the top. It also has to stay the last layout item, because
    // FillRows clears down to one item and inserts its rows in front of it.
    layout->addStretch();
    scroll->setWidget(rows);
    return scroll;
}

// The user's own row heads the answer of a signed-in user; an empty answer
// has none to take.
std::shared_ptr<LeaderboardData> TakeOwnRow(ContestLeaderboardControl::Model& model)
{
    if (model.rowCount() == 0)
        return nullptr;
    std::shared_ptr<LeaderboardData> own = model.At(0);
    model.RemoveItem(own);
    return own;
}

// Every row gets its place in the list shown, from 1.
void Number(const ContestLeaderboardControl::Model& model)
{
    // Where the own row was taken out first, an answer of four rows leaves three, numbered 1, 2
    // and 3.
    int place = 0;
    for (const auto& row : model.Items())
        row->index = QString::number(++place);
}

} // namespace

ContestLeaderboardControl::ContestLeaderboardControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ThisPopup"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ThisPopup { background: palette(window); border-radius: 6px; }"));
    auto* column = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(Text("challenges_leaderboard", "Leaderboard"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    header->addWidget(title);
    header->addStretch();
    closeButton = new QPushButton(QStringLiteral("✕"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    ThemeIcon::DressSign(*closeButton, QStringLiteral("window-close"), Text("gen_close", "Close"));
    closeButton->setFlat(true);
    // A sign only: the tool tip says it, and names it for a screen reader.
    closeButton->setToolTip(AppResources::gen_close());
    // Closing collapses the panel that holds the control.
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (parentWidget())
            parentWidget()->hide();
    });
    header->addWidget(closeButton);
    column->addLayout(header);

    auto* tabs = new QHBoxLayout;
    NetworkBtn = TabButton("NetworkBtn", Text("challenges_network", "Network"), this);
    GlobalBtn = TabButton("GlobalBtn", Text("challenges_global", "Global"), this);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QAbstractButton* tab : {NetworkBtn, GlobalBtn}) {
        // The tabs' words are what they offer.
        ButtonDressCheck::KeepWords(*tab);
        group->addButton(tab);
        tabs->addWidget(tab);
        // For a click on the other tab Qt emits toggled before clicked, so HeaderButtons_CHecked
        // has switched the panels by the time HeaderButtons_Clicked runs. Unchecking the old tab
        // emits toggled too, which the checked test drops.
        connect(tab, &QAbstractButton::toggled, this, [this, tab](bool checked) {
            if (checked)
                HeaderButtons_CHecked(tab);
        });
        connect(tab, &QAbstractButton::clicked, this, [this, tab] { HeaderButtons_Clicked(tab); });
    }
    column->addLayout(tabs);

    loadingControl = new Social::BusyRing(this);
    loadingControl->setFixedSize(48, 48);
    column->addWidget(loadingControl, 0, Qt::AlignHCenter);

    gridContent = new QWidget(this);
    gridContent->setObjectName(QStringLiteral("gridContent"));
    auto* content = new QVBoxLayout(gridContent);
    content->setContentsMargins(0, 0, 0, 0);
    selfNetworkRow = new QLabel(gridContent);
    selfGlobalRow = new QLabel(gridContent);
    for (QLabel* self : {selfNetworkRow, selfGlobalRow}) {
        self->setObjectName(QStringLiteral("selfRow"));
        self->setFont(bold);
        self->hide();
        content->addWidget(self);
    }
    gridNetwork = RowList("gridNetwork", gridContent);
    gridGlobal = RowList("gridGlobal", gridContent);
    content->addWidget(gridNetwork, 1);
    content->addWidget(gridGlobal, 1);
    networkError = new NetworkErrorControl(gridContent);
    globalError = new NetworkErrorControl(gridContent);
    content->addWidget(networkError);
    content->addWidget(globalError);

    spCreateOrLogin = new QWidget(gridContent);
    spCreateOrLogin->setObjectName(QStringLiteral("spCreateOrLogin"));
    auto* login = new QVBoxLayout(spCreateOrLogin);
    auto* invite = new QLabel(Text("challenges_create_account_login", "Create your account or login to see your rank"),
                              spCreateOrLogin);
    invite->setWordWrap(true);
    login->addWidget(invite);
    loginLink = new QPushButton(Text("btn_signin", "Log In"), spCreateOrLogin);
    loginLink->setObjectName(QStringLiteral("loginLink"));
    // A link in the sentence that asks to sign in.
    ButtonDressCheck::KeepWords(*loginLink);
    connect(loginLink, &QPushButton::clicked, this, [this] { FireAndForget(login_Tapped()); });
    login->addWidget(loginLink, 0, Qt::AlignLeft);
    login->addStretch();
    content->addWidget(spCreateOrLogin, 1);

    spNoNetwork = new QWidget(gridContent);
    spNoNetwork->setObjectName(QStringLiteral("spNoNetwork"));
    auto* empty = new QVBoxLayout(spNoNetwork);
    for (const auto& [key, english] : {std::pair{"challenges_no_one_in_network", "No one’s in your network yet"},
                                       std::pair{"challenges_follow_get_followed",
                                                 "Follow others and get followed to see your rank"}}) {
        auto* line = new QLabel(Text(key, english), spNoNetwork);
        line->setWordWrap(true);
        empty->addWidget(line);
    }
    btnFindArtists = new QPushButton(Text("find_artists", "Find Artists"), spNoNetwork);
    btnFindArtists->setObjectName(QStringLiteral("btnFindArtists"));
    connect(btnFindArtists, &QPushButton::clicked, this, [] {
        if (Platform::Frame* const frame = HomeRoutes::BaseFrame())
            frame->Navigate(QStringLiteral("FindFriendsPage"));
    });
    empty->addWidget(btnFindArtists, 0, Qt::AlignLeft);
    empty->addStretch();
    content->addWidget(spNoNetwork, 1);
    // Hidden one by one, since showing gridContent would otherwise bring up all four panels at
    // once.
    for (QWidget* panel : {gridNetwork, gridGlobal, spCreateOrLogin, spNoNetwork})
        panel->hide();
    gridContent->hide();
    column->addWidget(gridContent, 1);
}

ContestLeaderboardControl::~ContestLeaderboardControl() = default;

// A control 400 wide gives 230. Below 190 the result is 0, which FillRows reads as no fixed width,
// leaving the name to the layout.
double ContestLeaderboardControl::UserNameWidth(double controlWidth)
{
    return controlWidth < 190 ? 0 : controlWidth - 170;
}

// Followers and followed users are added together, so one of either is enough to count as having a
// network. Nobody signed in gives 0 as well, so callers check for a user first.
int ContestLeaderboardControl::FollowCount()
{
    const std::shared_ptr<User> user = CommunityPageSupport::SignedInUser();
    return user ? user->followers_count + user->Following_count() : 0;
}

// --- loading ---------------------------------------------------------------------

void ContestLeaderboardControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ContestLeaderboardPopup_Loaded();
}

void ContestLeaderboardControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit PropertyChanged(QStringLiteral("userNameWidth"));
}

ContestLeaderboardControl::Model* ContestLeaderboardControl::MakeModel(bool forNetwork)
{
    auto request = std::make_shared<RequestController>(
        forNetwork ? &C::GetContestLeaderboardNetwork : &C::GetContestLeaderboardGlobal, BaseRequestController::Type::Get);
    auto* model = new Model(std::move(request), this);
    connect(model, &Model::ItemsLoaded, this, [this, forNetwork] { Loaded(forNetwork); });
    connect(model->States(), &Network::DataModel::ModelStates::PropertyChanged, this, [this, model](const QString& name) {
        if (name == QLatin1String("NetworkErrorVisibility"))
            Failed(model);
    });
    (forNetwork ? networkError : globalError)->set_Model(model);
    return model;
}

// Runs on every show, but the null tests keep it from building a model that is already there, so
// showing the control again keeps its rankings. A signed-out user has no network model but a set
// flag, so after a sign-in it takes RefreshControl to have the network ranking requested.
void ContestLeaderboardControl::ContestLeaderboardPopup_Loaded()
{
    // On the first show this check fires toggled, and HeaderButtons_CHecked sets up the network
    // panels before a model exists.
    if (!NetworkBtn->isChecked() && !GlobalBtn->isChecked())
        NetworkBtn->setChecked(true);
    if (!network && !isNetworkLoaded) {
        selfNetwork.reset();
        if (CommunityPageSupport::SignedInUser()) {
            network = MakeModel(true);
            emit PropertyChanged(QStringLiteral("LeaderboardDataNetwork"));
        } else {
            // With no network request under way, the flag is set here; otherwise
            // ShowContentWhenBothLoaded would wait for ever for an answer nobody asked for.
            isNetworkLoaded = true;
            spNoNetwork->hide();
            gridNetwork->hide();
            spCreateOrLogin->show();
        }
    }
    if (!global) {
        selfGlobal.reset();
        global = MakeModel(false);
        emit PropertyChanged(QStringLiteral("LeaderboardDataGlobal"));
    }
}

// The error controls are given a null model before theirs is deleted. deleteLater puts the
// deletion off until control is back in the event loop, which allows a drop while a model's own
// signal is being handled.
void ContestLeaderboardControl::DropModels()
{
    for (Model** model : {&network, &global}) {
        if (*model) {
            (*model == network ? networkError : globalError)->set_Model(nullptr);
            (*model)->deleteLater();
            *model = nullptr;
        }
    }
    emit PropertyChanged(QStringLiteral("LeaderboardDataNetwork"));
    emit PropertyChanged(QStringLiteral("LeaderboardDataGlobal"));
}

void ContestLeaderboardControl::RefreshControl()
{
    DropModels();
    // A reload waits for both answers again.
    isNetworkLoaded = false;
    isGlobalLoaded = false;
    NetworkBtn->setChecked(true);
    // Called directly because setChecked emits nothing when the network tab is already chosen. If
    // the tab did change, the handler has run once before, and the second run sets the same
    // panels.
    HeaderButtons_CHecked(NetworkBtn);
    // The handler above set the flag, but no click follows a check made in code. Left set, it
    // would make the next click on the chosen tab count as a change of tab.
    isNewTabChecked = false;
    loadingControl->show();
    gridContent->hide();
    ContestLeaderboardPopup_Loaded();
}

void ContestLeaderboardControl::ShowContentWhenBothLoaded()
{
    if (isNetworkLoaded && isGlobalLoaded) {
        loadingControl->hide();
        gridContent->show();
    }
}

void ContestLeaderboardControl::Failed(Model* model)
{
    // The signal tells that the visibility changed, not to what; a change to hidden must not count
    // the ranking as loaded.
    if (model->States()->NetworkErrorVisibility() != Platform::Visibility::Visible)
        return;
    // The ring would otherwise turn for ever: the tab shows the error and
    // its retry instead.
    (model == network ? isNetworkLoaded : isGlobalLoaded) = true;
    ShowContentWhenBothLoaded();
}

void ContestLeaderboardControl::Loaded(bool forNetwork)
{
    if (forNetwork)
        LeaderboardDataNetworkLoaded();
    else
        LeaderboardDataGlobalLoaded();
}

void ContestLeaderboardControl::LeaderboardDataGlobalLoaded()
{
    isGlobalLoaded = true;
    ShowContentWhenBothLoaded();
    // The own row heads the answer only for a signed-in user. Taken without this test, the first
    // place of the ranking would vanish from a signed-out user's list.
    if (CommunityPageSupport::SignedInUser())
        selfGlobal = TakeOwnRow(*global);
    Number(*global);
    emit PropertyChanged(QStringLiteral("SelfDataGlobal"));
    emit PropertyChanged(QStringLiteral("LeaderboardDataGlobal"));
    FillRows(gridGlobal, selfGlobalRow, global, selfGlobal);
}

void ContestLeaderboardControl::LeaderboardDataNetworkLoaded()
{
    isNetworkLoaded = true;
    ShowContentWhenBothLoaded();
    if (!CommunityPageSupport::SignedInUser()) {
        spCreateOrLogin->show();
        gridNetwork->hide();
        emit PropertyChanged(QStringLiteral("LeaderboardDataNetwork"));
        return;
    }
    if (FollowCount() == 0) {
        // The panel is shown just while its tab is chosen, as it would otherwise stand beside the
        // global list. HeaderButtons_CHecked makes the same choice when the user comes back to the
        // tab.
        if (NetworkBtn->isChecked()) {
            spNoNetwork->show();
            gridNetwork->hide();
        }
        emit PropertyChanged(QStringLiteral("LeaderboardDataNetwork"));
        // The row stays in the hidden list; nothing is numbered.
        selfNetwork = network->rowCount() > 0 ? network->At(0) : nullptr;
        emit PropertyChanged(QStringLiteral("SelfDataNetwork"));
        FillRows(gridNetwork, selfNetworkRow, network, selfNetwork);
        return;
    }
    selfNetwork = TakeOwnRow(*network);
    Number(*network);
    emit PropertyChanged(QStringLiteral("SelfDataNetwork"));
    emit PropertyChanged(QStringLiteral("LeaderboardDataNetwork"));
    FillRows(gridNetwork, selfNetworkRow, network, selfNetwork);
}

// Draws the whole ranking anew from the model, then sets the own row's text and visibility. The
// list has to be one made by RowList, since the casts are unchecked.
void ContestLeaderboardControl::FillRows(QWidget* list, QLabel* self, Model* model,
                                         const std::shared_ptr<LeaderboardData>& own)
{
    auto* rows = static_cast<QScrollArea*>(list)->widget();
    auto* layout = static_cast<QVBoxLayout*>(rows->layout());
    // One item, the stretch, stays behind. takeAt hands over the layout item without deleting it
    // or its widget, so both are deleted here, the widget first because it is reached through the
    // item.
    while (layout->count() > 1) {
        QLayoutItem* old = layout->takeAt(0);
        delete old->widget();
        delete old;
    }
    const int nameWidth = static_cast<int>(userNameWidth());
    int at = 0;
    for (const auto& entry : model->Items()) {
        auto* row = new QWidget(rows);
        // eventFilter knows a row by this object name and reads the user from the userId property,
        // so both names have to match there.
        row->setObjectName(QStringLiteral("leaderboardRow"));
        row->setProperty("userId", entry->id);
        row->setCursor(Qt::PointingHandCursor);
        row->installEventFilter(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 2, 4, 2);
        auto* place = new QLabel(entry->index, row);
        place->setFixedWidth(28);
        line->addWidget(place);
        auto* avatar = new ImageControl(row);
        avatar->setFixedSize(36, 36);
        avatar->SetStretch(Platform::Stretch::UniformToFill);
        avatar->SetUrl(entry->photoR240x240());
        line->addWidget(avatar);
        auto* name = new QLabel(entry->username, row);
        name->setTextFormat(Qt::PlainText);
        // At a control width of 400 the name column is 230 and the label gets 190; a column of 0
        // leaves the label to stretch.
        if (nameWidth > 0)
            name->setFixedWidth(nameWidth - 40);
        line->addWidget(name, 1);
        line->addWidget(new QLabel(entry->pointsCount(), row));
        // The labels and the picture let the mouse through, so a tap on them reaches the row,
        // which carries the event filter.
        for (QWidget* child : row->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->insertWidget(at++, row);
    }
    self->setText(own ? QStringLiteral("%1 · %2").arg(own->rankText(), own->pointsCount()) : QString());
    // The two sides agree in two cases: the network row with the network tab chosen, and the
    // global row with the other tab. An answer for the tab in the background therefore leaves its
    // own row hidden.
    self->setVisible(own && (self == selfNetworkRow) == NetworkBtn->isChecked());
    emit RowsChanged();
}

// --- the user's actions ----------------------------------------------------------

void ContestLeaderboardControl::HeaderButtons_CHecked(QAbstractButton* sender)
{
    isNewTabChecked = true;
    if (sender == NetworkBtn) {
        const bool signedIn = CommunityPageSupport::SignedInUser() != nullptr;
        // One of the three network panels shows: the invitation when signed out, spNoNetwork for a
        // user with no followers who follows nobody, the list for everyone else. One follower and
        // nobody followed makes 1 and shows the list.
        const bool nobody = signedIn && FollowCount() == 0;
        spCreateOrLogin->setVisible(!signedIn);
        spNoNetwork->setVisible(nobody);
        gridNetwork->setVisible(signedIn && !nobody);
        gridGlobal->hide();
    } else if (sender == GlobalBtn) {
        for (QWidget* panel : {spCreateOrLogin, spNoNetwork, gridNetwork})
            panel->hide();
        gridGlobal->show();
    }
    // isVisibleTo asks whether the list would show if gridContent did. A plain isVisible would be
    // false while gridContent is still hidden behind the busy ring, and the own row would stay
    // hidden.
    selfNetworkRow->setVisible(sender == NetworkBtn && selfNetwork && gridNetwork->isVisibleTo(gridContent));
    selfGlobalRow->setVisible(sender == GlobalBtn && selfGlobal);
}

void ContestLeaderboardControl::HeaderButtons_Clicked(QAbstractButton* sender)
{
    if (isNewTabChecked) {
        isNewTabChecked = false;
        return;
    }
    // A click on the tab that is already chosen keeps it chosen.
    sender->setChecked(true);
}

QCoro::Task<void> ContestLeaderboardControl::login_Tapped()
{
    // The control may be destroyed while the sign-in is open; the guarded pointer turns null then,
    // and it is tested before a member is touched.
    const QPointer<ContestLeaderboardControl> self(this);
    const std::shared_ptr<ISignInGate> gate = ISignInGate::Current();
    if (!gate)
        co_return;
    auto asking = gate->SignUp(false);
    const bool signedIn = co_await asking;
    if (!self || !signedIn)
        co_return;
    spCreateOrLogin->hide();
    gridNetwork->show();
    RefreshControl();
}

void ContestLeaderboardControl::user_Tapped(const QString& userId)
{
    if (Platform::Frame* const frame = HomeRoutes::BaseFrame())
        frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), userId}});
}

void ContestLeaderboardControl::mousePressEvent(QMouseEvent* event)
{
    // Taken here, so a tap inside the control does not reach the panel
    // behind it, which closes on a tap.
    event->accept();
}

void ContestLeaderboardControl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

bool ContestLeaderboardControl::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release, and on rows alone; returning true ends the event there, while
    // everything else takes the normal way.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("leaderboardRow")) {
        user_Tapped(watched->property("userId").toString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Quorbel
