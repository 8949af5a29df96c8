/*
 * Shows the user's profile for editing and sends the changes to the service. A User comes in
 * through LoadState or SetUserInfo and fills the fields; OnActivate then reads which outside
 * accounts have a token and picks up a picture left in one of the two pipes. Done sends the fields
 * that differ from that User and writes them back to it once they are accepted, while avatar,
 * password, mature flag and linked accounts each take their own way as soon as they are used.
 * Waiting work runs in coroutines, which test a weak copy of lifetime before they touch the page
 * again.
 */
#include "social/profile/ProfileSettingsPageNew.h"

#include "api/answers/FailureText.h"
#include "social/people/CommunityPageSupport.h"
#include "social/profile/ProfileListDelegate.h"
#include "social/profile/ProfileSettingsChanges.h"
#include "social/profile/ProfileSettingsItemControl.h"
#include "social/profile/UploadDataManager.h"
#include "social/outside/BusyRing.h"

#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/client/Merovant.h"
#include "api/lists/DataModelCollection.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/outside/IOutsideTokens.h"
#include "api/outside/OutsideAccount.h"
#include "api/answers/UnsettledChange.h"
#include "api/requests/IRequestSession.h"
#include "api/requests/ReadBack.h"
#include "api/requests/RequestController.h"
#include "api/secrets/IKeyring.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/CancellationToken.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/WFileParameter.h"
#include "import/network/CloudAccounts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/pages/NavigationHelper.h"
#include "shell/popups/ShowMessage.h"
#include "settingsarea/ConformPasswordPopup.h"
#include "settingsarea/ToggleSwitch.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <array>

namespace Quorbel {

namespace {

// The counter is raised before use, so the first page gets "ProfileSettingsPageNew-1 UserInfo" and
// the second "ProfileSettingsPageNew-2 UserInfo". With one name per page, two pages open at once
// keep their records apart. The count starts anew with each run.
QString KeptRecordPipeName()
{
    static int next = 0;
    return QStringLiteral("ProfileSettingsPageNew-%1 UserInfo").arg(++next);
}

// Ties a button to its provider, its keyring token and its look. Tag does triple duty: button
// text, ending of the object name and the key by which SocialButton_Click finds the row. A row's
// index is also its place in the button arrays of the constructor and PaintAccounts; both loops
// run to Accounts.size(), so a new row needs a pointer at the same index in both.
struct AccountButton {
    const char* Tag;
    NetworkType Provider;
    OutsideAccount Account;
    const char* Brand;
    const char* Icon;
};

// The buttons in the order they are drawn and repainted.
constexpr std::array<AccountButton, 5> Accounts{{
    {"Facebook", NetworkType::Facebook, OutsideAccount::Facebook, "#FF3B5998", "im-facebook"},
    {"Google", NetworkType::Google, OutsideAccount::Google, "#FFDD4B39", "im-google"},
    {"Dropbox", NetworkType::DropBox, OutsideAccount::Dropbox, "#007ee5", "quorbel-dropbox"},
    {"Onedrive", NetworkType::Microsoft, OutsideAccount::Live, "#094AB2", "quorbel-onedrive"},
    {"Instagram", NetworkType::Instagram, OutsideAccount::Instagram, "#405de6", "camera-photo"},
}};

// Returns null for a provider that has no button, such as Noversion, so callers test the result
// before they use it.
const AccountButton* AccountOf(NetworkType provider)
{
    for (const AccountButton& account : Accounts)
        if (account.Provider == provider)
            return &account;
    return nullptr;
}

// Holds a function and not the manager itself, so this page does not call Instance() until an
// account is really being handled. SetAccounts assigns through the returned reference.
std::function<SocialAccountsManager&()>& Manager()
{
    static std::function<SocialAccountsManager&()> manager = []() -> SocialAccountsManager& {
        return SocialAccountsManager::Instance();
    };
    return manager;
}

// Null until SetAccounts stores one; null stands for the system's keyring, which CurrentKeyring
// puts in its place.
std::shared_ptr<IKeyring>& Keyring()
{
    static std::shared_ptr<IKeyring> keyring;
    return keyring;
}

// Decided anew at each call, so a keyring set later is used from the next read or deletion on.
std::shared_ptr<IKeyring> CurrentKeyring() { return Keyring() ? Keyring() : IKeyring::System(); }

// Gives null when there is no current session or when it is of another type than Merovant, so
// callers test it. The const cast is needed because Current() hands out a pointer to const.
std::shared_ptr<Merovant> Client()
{
    return std::dynamic_pointer_cast<Merovant>(std::const_pointer_cast<IRequestSession>(IRequestSession::Current()));
}

QLineEdit* Field(const QString& name, QWidget* parent)
{
    auto* const field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

QPushButton* NamedButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* const button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Trims for the test alone: a field of three spaces counts as blank, while other text is sent with
// its outer spaces as typed.
bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

void ProfileSettingsPageNew::RegisterPageType()
{
    Platform::PageRegistry::Register<ProfileSettingsPageNew>(QString::fromLatin1(PageType));
}

// Applies to all pages of this type, since both values are shared by the whole file. An empty
// function brings back Instance(), a null keyring the system's one. A read that is already running
// goes on with the keyring it took.
void ProfileSettingsPageNew::SetAccounts(std::function<SocialAccountsManager&()> manager,
                                         std::shared_ptr<IKeyring> keyring)
{
    Manager() = manager ? std::move(manager) : []() -> SocialAccountsManager& {
        return SocialAccountsManager::Instance();
    };
    Keyring() = std::move(keyring);
}

// Builds the widgets first, then the connections, and paints the accounts last, because
// PaintAccounts needs the five button pointers that the loop over Accounts fills in. The text
// fields stay empty until ShowUser has a User.
ProfileSettingsPageNew::ProfileSettingsPageNew(QWidget* parent) : BasePage(parent), keptRecordPipe(KeptRecordPipeName())
{
    setObjectName(QString::fromLatin1(PageType));
    // The page has no list to show, so it gives its base an adapter over a collection that nothing
    // here fills.
    emptyModel = new Network::DataModel::DataModelCollection(this);
    emptyAdapter = new Network::DataModel::DataModelPageAdapter(*emptyModel);
    SetModel(emptyAdapter);
    SetPageTitle(AppResources::profile_setting_edit_profile());

    auto* const content = new QWidget(this);
    auto* const rows = new QVBoxLayout(content);
    rows->setContentsMargins(24, 16, 24, 16);

    btnAvatar = NamedButton({}, QStringLiteral("btnAvatar"), content);
    btnAvatar->setToolTip(AppResources::profile_photo());
    btnAvatar->setFixedSize(120, 120);
    btnAvatar->setIconSize(QSize(112, 112));
    // A figure until the user's picture has come.
    btnAvatar->setIcon(ThemeIcon::Get(QStringLiteral("user-identity")));
    avatarFlyout = new QMenu(btnAvatar);
    avatarFlyout->setObjectName(QStringLiteral("avatarFlyout"));
    choosePhotoItemAvatar = avatarFlyout->addAction(AppResources::title_choose_photo());
    choosePhotoItemAvatar->setObjectName(QStringLiteral("choosePhotoItemAvatar"));
    removeItemAvatar = avatarFlyout->addAction(AppResources::gen_remove());
    removeItemAvatar->setObjectName(QStringLiteral("removeItemAvatar"));
    rows->addWidget(btnAvatar, 0, Qt::AlignHCenter);
    // Turns over the picture while it is uploaded or removed, which can take
    // a while on a slow line; the button takes no second press meanwhile.
    avatarRing = new Social::BusyRing(btnAvatar);
    avatarRing->setObjectName(QStringLiteral("avatarRing"));
    // The ring is in no layout, so it is placed by hand. The offset of 32 centres a ring of 56
    // pixels in the 120 pixel button, as 32 + 56 + 32 = 120; a change of the button's size calls
    // for another offset.
    avatarRing->setGeometry(QRect(QPoint(), avatarRing->sizeHint()).translated(32, 32));
    avatarRing->hide();

    auto* const form = new QFormLayout;
    tbUserName = Field(QStringLiteral("tbUserName"), content);
    tbName = Field(QStringLiteral("tbName"), content);
    tbEmail = Field(QStringLiteral("tbEmail"), content);
    tbAbout = Field(QStringLiteral("tbAbout"), content);
    tbPassword = Field(QStringLiteral("tbPassword"), content);
    tbPassword->setEchoMode(QLineEdit::Password);
    // Text typed here would go nowhere, as btnDone_Click does not read this field; the popup takes
    // the new password and sends it.
    tbPassword->setReadOnly(true);
    // A click anywhere on the field opens the popup that changes it.
    tbPassword->installEventFilter(this);
    form->addRow(AppResources::profile_txt_login(), tbUserName);
    form->addRow(AppResources::profile_txt_name(), tbName);
    form->addRow(AppResources::gen_email(), tbEmail);
    form->addRow(AppResources::profile_title_about_me(), tbAbout);
    form->addRow(AppResources::onboarding_pass(), tbPassword);
    MatureSwitch = new ToggleSwitch(content);
    MatureSwitch->setObjectName(QStringLiteral("MatureSwitch"));
    MatureSwitch->setAccessibleName(AppResources::gen_mature_content());
    form->addRow(AppResources::gen_mature_content(), MatureSwitch);
    auto* const matureInfo = new QLabel(AppResources::msg_content_maturity_info_txt(), content);
    matureInfo->setObjectName(QStringLiteral("MatureInfo"));
    matureInfo->setWordWrap(true);
    form->addRow(QString(), matureInfo);
    rows->addLayout(form);

    auto* const accounts = new QHBoxLayout;
    // Pointers to the members, so that the loop can set them by index. The order has to be that of
    // Accounts, or a click and a colour would belong to different buttons.
    QPushButton** const places[] = {&btnFacebook, &btnGoogle, &btnDropbox, &btnOnedrive, &btnInstagram};
    for (std::size_t i = 0; i < Accounts.size(); ++i) {
        const QString tag = QString::fromLatin1(Accounts[i].Tag);
        QPushButton* const button = NamedButton(tag, QStringLiteral("btn") + tag, content);
        button->setProperty("Tag", tag);
        ThemeIcon::Dress(*button, QString::fromLatin1(Accounts[i].Icon));
        button->setMinimumHeight(36);
        // The tag is captured by value because the local string ends with this pass of the loop,
        // long before a click.
        connect(button, &QPushButton::clicked, this, [this, tag] { FireAndForget(SocialButton_Click(tag)); });
        accounts->addWidget(button);
        *places[i] = button;
    }
    rows->addLayout(accounts);
    rows->addStretch(1);

    auto* const actions = new QHBoxLayout;
    btnCancel = NamedButton(AppResources::gen_cancel(), QStringLiteral("btnCancel"), content);
    btnDone = NamedButton(AppResources::gen_done(), QStringLiteral("btnDone"), content);
    ThemeIcon::Dress(*btnCancel, QStringLiteral("dialog-cancel"));
    ThemeIcon::Dress(*btnDone, QStringLiteral("dialog-ok"));
    actions->addStretch(1);
    actions->addWidget(btnCancel);
    actions->addWidget(btnDone);
    rows->addLayout(actions);
    SetPageContent(content);

    connect(btnAvatar, &QPushButton::clicked, this,
            [this] { avatarFlyout->popup(btnAvatar->mapToGlobal(QPoint(0, btnAvatar->height()))); });
    connect(choosePhotoItemAvatar, &QAction::triggered, this, &ProfileSettingsPageNew::choosePhotoItemAvatar_Click);
    connect(removeItemAvatar, &QAction::triggered, this, [this] { FireAndForget(removeItemAvatar_Click()); });
    // The signal is clicked and not toggled: setChecked does not emit clicked, so putting the
    // switch right from code cannot open the password question.
    connect(MatureSwitch, &QCheckBox::clicked, this, &ProfileSettingsPageNew::MatureSwitch_Click);
    connect(btnCancel, &QPushButton::clicked, this, &ProfileSettingsPageNew::btnCancel_Click);
    connect(btnDone, &QPushButton::clicked, this, [this] { FireAndForget(btnDone_Click()); });
    // No token has been read yet, so the buttons start in the colour for accounts that are not
    // linked; ReadLinkedAccounts repaints them.
    PaintAccounts();
}

ProfileSettingsPageNew::~ProfileSettingsPageNew() = default;

// The page shares this object with whoever passed it in, so an accepted edit shows there as well.
// A null value is stored, but leaves the fields as they were.
void ProfileSettingsPageNew::SetUserInfo(std::shared_ptr<User> value)
{
    userInfo = std::move(value);
    PropertyChanged(QStringLiteral("UserInfo"));
    ShowUser();
}

// Overwrites whatever stands in the fields, typed input included, so it belongs where a new User
// arrives and not in the middle of an edit.
void ProfileSettingsPageNew::ShowUser()
{
    if (!userInfo)
        return;
    tbUserName->setText(userInfo->username());
    tbName->setText(userInfo->name());
    tbEmail->setText(userInfo->email);
    tbAbout->setText(userInfo->status_message());
    ShowAvatar();
    ShowMature();
}

void ProfileSettingsPageNew::ShowMature()
{
    // The account's own flag: the signed-in user's, which the password
    // question changes.
    const std::shared_ptr<User> self = CommunityPageSupport::SignedInUser();
    // Reads as self ? self->mature : (userInfo && userInfo->mature): the signed-in user's flag
    // wins even when it is off, and with neither user the switch shows off.
    const bool mature = self ? self->mature : userInfo && userInfo->mature;
    // Keeps listeners from taking this update for a change by the user; the signals come back when
    // the function ends.
    const QSignalBlocker quiet(MatureSwitch);
    MatureSwitch->setChecked(mature);
}

void ProfileSettingsPageNew::ShowAvatar()
{
    if (!userInfo)
        return;
    // The figure until the picture has come, and for good where it does not
    // come: a removed picture must not go on showing the old one.
    btnAvatar->setIcon(ThemeIcon::Get(QStringLiteral("user-identity")));
    // From the photo as it stands: the record's kept address still names the
    // old picture after an upload or a removal.
    ProfileListDelegate::LoadAvatar(btnAvatar, userInfo->CurrentPhotoUrl());
}

// Runs before OnActivate, which acts on restoredWithoutRecord. The flag is set when no record came
// and the page has no user from before; a page that already has one goes on with it.
void ProfileSettingsPageNew::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    // Remembered even when the pipe yields no record: SaveState takes a non-empty name as the sign
    // that the user came through a pipe.
    userInfoPipe = parameters.value(QStringLiteral("UserInfo")).toString();
    std::shared_ptr<User> record = CommunityPageSupport::TakeKeptRecord<User>(parameters, QStringLiteral("UserInfo"));
    if (record)
        SetUserInfo(std::move(record));
    else if (!userInfo)
        restoredWithoutRecord = true;
}

// Stores the user under the page's own pipe name and not under the one it arrived by. A page whose
// user was set directly through SetUserInfo has no userInfoPipe and saves nothing.
void ProfileSettingsPageNew::SaveState(SaveStateEventArgs& e)
{
    if (userInfo && !userInfoPipe.isEmpty())
        CommunityPageSupport::KeepRecord(e.PageState, QStringLiteral("UserInfo"), keptRecordPipe, userInfo);
}

void ProfileSettingsPageNew::OnActivate()
{
    BasePage::OnActivate();
    if (restoredWithoutRecord) {
        // The user came in a pipe, which does not outlive the run.
        restoredWithoutRecord = false;
        // The flag is cleared before this, so a later activation does not step back a second time.
        // Neither accounts nor pipes are looked at, as there is no user to edit.
        CommunityPageSupport::GoBackLater(*this);
        return;
    }
    // Done at each activation, since a token may have come or gone while another page was in
    // front. The pipes are looked at here too, because the pages for choosing and cropping leave
    // their file there before this page is shown again.
    FireAndForget(ReadLinkedAccounts());
    ListenChoosePicPipe();
    ListenCropPipe();
}

bool ProfileSettingsPageNew::eventFilter(QObject* watched, QEvent* event)
{
    // The release opens the popup, whichever mouse button it was. Returning true keeps that event
    // from the field; presses, keys and focus changes go on to the base class.
    if (watched == tbPassword && event->type() == QEvent::MouseButtonRelease) {
        tbPassword_Tapped();
        return true;
    }
    return BasePage::eventFilter(watched, event);
}

// ---- linked accounts ----

QString ProfileSettingsPageNew::Background(NetworkType provider) const
{
    // Facebook with a stored token gives "#FF3B5998" and without one NotLinkedColour; a provider
    // that has no button gives NotLinkedColour too.
    const AccountButton* const account = AccountOf(provider);
    return account && IsLinked(provider) ? QString::fromLatin1(account->Brand) : NotLinkedColour;
}

// The names of these five getters are the strings that PaintAccounts announces through
// PropertyChanged, so a renamed getter needs its string changed as well.
QString ProfileSettingsPageNew::FacebookBackground() const { return Background(NetworkType::Facebook); }
QString ProfileSettingsPageNew::GoogleBackground() const { return Background(NetworkType::Google); }
QString ProfileSettingsPageNew::MicrosoftBackground() const { return Background(NetworkType::Microsoft); }
QString ProfileSettingsPageNew::DropboxBackground() const { return Background(NetworkType::DropBox); }
QString ProfileSettingsPageNew::InstagramBackground() const { return Background(NetworkType::Instagram); }

// Gathers the linked providers in a local set and swaps it in at the end, so a repaint during the
// reads shows the old state and not half of the new one. A missing token and an empty one both
// count as not linked.
QCoro::Task<void> ProfileSettingsPageNew::ReadLinkedAccounts()
{
    const std::weak_ptr<const int> alive = lifetime;
    // The local pointer keeps this keyring alive through the waits, even if SetAccounts puts
    // another in its place meanwhile.
    const std::shared_ptr<IKeyring> keyring = CurrentKeyring();
    QSet<int> found;
    for (const AccountButton& account : Accounts) {
        // The try stands inside the loop so that a failed read costs one account and the others
        // are still asked.
        try {
            auto reading = keyring->ReadAsync(TokenKey(account.Account));
            const std::optional<QString> token = co_await reading;
            if (token && !token->isEmpty())
                found.insert(static_cast<int>(account.Provider));
        } catch (const std::exception&) {
            // An unreachable secret service: the account shows as not linked.
        }
    }
    if (alive.expired())
        co_return;
    linked = found;
    PaintAccounts();
}

void ProfileSettingsPageNew::PaintAccounts()
{
    QPushButton* const buttons[] = {btnFacebook, btnGoogle, btnDropbox, btnOnedrive, btnInstagram};
    for (std::size_t i = 0; i < Accounts.size(); ++i) {
        const QString colour = Background(Accounts[i].Provider);
        buttons[i]->setProperty("Background", colour);
        // Qt reads eight-digit colours with the alpha first: #a0ffffff is white at 160 of 255,
        // about 63 percent, which dims the text while SocialButton_Click has the buttons disabled.
        buttons[i]->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                                 "padding: 6px 12px; } QPushButton:disabled { color: #a0ffffff; }")
                                      .arg(colour));
    }
    // The names follow the provider and not the tag, so the Onedrive button is announced as
    // MicrosoftBackground.
    for (const char* name : {"FacebookBackground", "GoogleBackground", "DropboxBackground", "MicrosoftBackground",
                             "InstagramBackground"})
        PropertyChanged(QString::fromLatin1(name));
}

// Runs in a fixed order: disable the buttons, read the tokens, link or unlink by what was read,
// enable the buttons.
QCoro::Task<void> ProfileSettingsPageNew::SocialButton_Click(const QString& tag)
{
    // The tag is a reference held by the caller, so it is used up here, before the first co_await;
    // from then on the provider stands for it. An unknown tag leaves Noversion, for which
    // HandleSocials does nothing.
    NetworkType provider = NetworkType::Noversion;
    for (const AccountButton& account : Accounts)
        if (tag == QLatin1String(account.Tag))
            provider = account.Provider;
    // The accounts' buttons are dimmed while one links or unlinks (a
    // browser's sign-in may take a while): the user sees it runs, and a
    // second press starts no second one.
    QPushButton* const buttons[] = {btnFacebook, btnGoogle, btnDropbox, btnOnedrive, btnInstagram};
    for (QPushButton* button : buttons)
        button->setEnabled(false);
    // Asked afresh: the token may have come or gone since the page showed.
    const std::weak_ptr<const int> alive = lifetime;
    auto reading = ReadLinkedAccounts();
    co_await reading;
    if (!alive.expired()) {
        auto handling = HandleSocials(provider, IsLinked(provider));
        co_await handling;
    }
    if (alive.expired())
        co_return;
    // These widgets go with the page, hence the lifetime test just before. HandleSocials reports a
    // failed sign-in itself and does not throw it on, so the buttons come back after a failure
    // too.
    for (QPushButton* button : buttons)
        button->setEnabled(true);
}

// Links the account when isConnected is false and unlinks it when true. The caller has just read
// that state, so the early returns can leave the colours as they are.
QCoro::Task<void> ProfileSettingsPageNew::HandleSocials(NetworkType type, bool isConnected)
{
    const AccountButton* const account = AccountOf(type);
    if (!account)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    try {
        const std::shared_ptr<Merovant> client = Client();
        if (client) {
            // Without a connection nothing is started. With no client there is nobody to ask, and
            // the work goes on without the probe.
            auto probing = client->IsInternet();
            if (!co_await probing)
                co_return;
        }
        if (alive.expired())
            co_return;
        // The first pair of parentheses fetches the stored function, the second calls it.
        SocialAccountsManager& manager = Manager()();
        if (isConnected) {
            auto asking = ConfirmActionPopup::Show(AppResources::gen_disconnect_confirm(), AppResources::gen_confirm(),
                                                   AppResources::gen_cancel());
            // The left side waits for the answer before the right side is tested, so the lifetime
            // check sees the page as it is after the popup. If the user declines, the token stays.
            if (!co_await asking || alive.expired())
                co_return;
            // The token goes first, so the colour is grey once this returns;
            // the manager then forgets what else it kept for the account.
            auto removing = CurrentKeyring()->DeleteAsync(TokenKey(account->Account));
            co_await removing;
            // Reached only when the deletion did not throw; otherwise the error is shown and the
            // read below finds the token still there if it was kept.
            manager.StartAuthorizeLogOutAsync(type);
        } else if (type == NetworkType::DropBox) {
            // The picture sources sign in to Dropbox on their own; linking
            // here is that same sign-in, so either finds the token the other
            // stored.
            if (const std::shared_ptr<IOutsideTokens> accounts = Import::CloudAccounts()) {
                auto signing = accounts->SignInAsync(OutsideAccount::Dropbox);
                co_await signing;
            }
        } else {
            // Stays without a value for providers other than Facebook, so the manager can tell "no
            // scope given" from a given one.
            std::optional<RequestParameters> scope;
            if (type == NetworkType::Facebook)
                scope = RequestParameters{{QStringLiteral("scope"), QStringLiteral("user_friends")}};
            // Dropbox has taken the branch above, so among the buttons this is true for Google and
            // Instagram and false for Facebook and Onedrive.
            const bool cached = type != NetworkType::Facebook && type != NetworkType::Microsoft;
            auto authorizing = manager.StartAuthorizeAsync(type, CancellationToken::None(), std::move(scope), cached);
            // Whatever came of it, the colours show whether a token is stored.
            co_await authorizing;
        }
    } catch (const OperationCanceledException&) {
        // The user turned the sign-in down: the account stays as it was.
    } catch (const AuthorizationUnavailableException& unavailable) {
        // The account stays as it was, and the user learns why nothing opened.
        ShowMessage::ShowErrorMessage(SocialAccountsManager::UnavailableText(unavailable.Reason()));
    } catch (const std::exception&) {
        // Handlers are tried from top to bottom, so this general one has to stay behind the two
        // special ones.
        ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
    if (alive.expired())
        co_return;
    // Reads the tokens again instead of trusting the outcome above, so a declined or failed
    // sign-in leaves the button in its true colour.
    auto reading = ReadLinkedAccounts();
    co_await reading;
}

// ---- password ----

void ProfileSettingsPageNew::tbPassword_Tapped()
{
    auto* const popup = new ProfileSettingsItemControl(false);
    popup->SetPopupSize(QSize(308, 230));
    popup->SetShowingMenu(SettingsCahngeingMenu::PasswordSettings);
    // The field mirrors the password the popup reports as accepted, shown as dots. The guarded
    // pointer turns null if the field goes before the signal comes.
    const QPointer<QLineEdit> field(tbPassword);
    connect(popup, &ProfileSettingsItemControl::InfoOnChancged, this, [field](const ChangedInfo& info) {
        if (field)
            field->setText(info.Password);
    });
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    popup->NewPasswordBox->setFocus();
}

// ---- mature content ----

void ProfileSettingsPageNew::MatureSwitch_Click()
{
    // The click does not change the setting by itself.
    ShowMature();
    // Qt has already flipped the switch when clicked arrives. With the flag off, a click turns it
    // on and ShowMature turns it straight back off; it shows on once the popup has closed and the
    // signed-in user's flag has changed.
    const std::shared_ptr<Merovant> client = Client();
    if (!client || !client->GetCurrentUser())
        return;
    auto* const popup = new ConformPasswordPopup(client);
    const QPointer<ProfileSettingsPageNew> page(this);
    connect(popup, &PopupControlAppModel::OnClose, this, [page](OnCloseEventArgs&) {
        if (!page)
            return;
        // The page's User may be another object than the signed-in one, so the flag is copied
        // over. Closing the popup without a change copies the value that was there.
        if (page->userInfo)
            if (const std::shared_ptr<User> self = CommunityPageSupport::SignedInUser())
                page->userInfo->mature = self->mature;
        page->ShowMature();
    });
    popup->ShowOnRoot();
    popup->PassBox()->setFocus();
}

// ---- saving ----

QString ProfileSettingsPageNew::ValidationError() const
{
    // Returns the first problem found, or an empty string when the input may be sent. This pattern
    // takes 3 to 20 ASCII characters: "a_b-3" passes, while "ab" is too short and "a b" has a
    // space. The blank test comes before each pattern so that an empty field gets its own message.
    static const QRegularExpression userName(QStringLiteral("^[A-Za-z0-9_-]{3,20}$"));
    // With the Unicode option \w also matches letters beyond ASCII, so "jörg" may stand before the
    // @. Each separator needs a word character after it, so "a..b" fails there, and the domain
    // needs at least one dot.
    static const QRegularExpression email(QStringLiteral("^\\w+([-+.']\\w+)*@\\w+([-.]\\w+)*\\.\\w+([-.]\\w+)*$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    if (IsBlank(tbUserName->text()))
        return AppResources::error_empty_username();
    if (!userName.match(tbUserName->text()).hasMatch())
        return AppResources::username_must_be();
    // The name has no pattern; anything that is not blank goes to the service as typed.
    if (IsBlank(tbName->text()))
        return AppResources::error_empty_name();
    if (IsBlank(tbEmail->text()))
        return AppResources::error_empty_email();
    if (!email.match(tbEmail->text()).hasMatch())
        return AppResources::error_invalid_email();
    return {};
}

namespace {

// Whether the service's record of the user holds every field sent: an edit
// whose answer never came was made when it does. Nothing when the record
// cannot be read or lacks a field.
QCoro::Task<std::optional<bool>> ProfileHolds(QString userId, RequestParameters fields)
{
    // The id and the fields are taken by value, here and in the lambda, because the question may
    // outlast the caller's own copies.
    auto asking = ReadBack::Ask(&QuorbelRequestUrlConstructor::GetUserUrl, RequestParameters{{QStringLiteral("id"), userId}},
                                [userId, fields](const nlohmann::json& body) -> std::optional<bool> {
                                    // A body without a status counts as a success; any other
                                    // status than "success" says nothing about the edit.
                                    if (!body.is_object() || body.value("status", std::string("success")) != "success")
                                        return std::nullopt;
                                    const auto response = body.find("response");
                                    // The user's record may lie under "response" or be the body
                                    // itself; both forms are read.
                                    const nlohmann::json& record
                                        = response != body.end() && response->is_object() ? *response : body;
                                    // A record with another id, or none, must not decide about
                                    // this user's edit.
                                    if (record.value("id", std::string()) != userId.toStdString())
                                        return std::nullopt;
                                    for (const auto& [key, value] : fields.Pairs()) {
                                        const auto held = record.find(key.toStdString());
                                        // A missing field is no proof that the edit failed, so the
                                        // answer is "unknown" and not false, which would allow a
                                        // second send.
                                        if (held == record.end() || !held->is_string())
                                            return std::nullopt;
                                        // The comparison is exact and one difference is enough: if
                                        // name and username were sent and the record has the new
                                        // username but the old name, the edit counts as not made.
                                        if (QString::fromStdString(held->get<std::string>()) != value)
                                            return false;
                                    }
                                    return true;
                                });
    co_return co_await asking;
}

} // namespace

// Validates, collects the changed fields, settles an earlier edit whose answer was lost, sends,
// and asks the service back if this answer is lost as well. Only an accepted edit reaches the User
// and leads back to the previous page; otherwise the page stays with the input.
QCoro::Task<void> ProfileSettingsPageNew::btnDone_Click()
{
    // The disabled button doubles as the sign that a save is running, so a call that comes by
    // another way than a click ends here too.
    if (!userInfo || !btnDone->isEnabled())
        co_return;
    const QString error = ValidationError();
    if (!error.isEmpty()) {
        ShowMessage::ShowErrorMessage(error);
        co_return;
    }
    // Copies of the input, since the user can go on typing during the waits; what is stored in the
    // end is then what was sent.
    const QString userName = tbUserName->text();
    const QString name = tbName->text();
    const QString email = tbEmail->text();
    const QString about = tbAbout->text();
    // Holds the differences alone: if just the name was changed, the request carries "name" and
    // nothing else. The same set later decides which values are written to the User.
    RequestParameters fields;
    if (userName != userInfo->username())
        fields.Set(QStringLiteral("username"), userName);
    if (name != userInfo->name())
        fields.Set(QStringLiteral("name"), name);
    if (email != userInfo->email)
        fields.Set(QStringLiteral("email"), email);
    if (about != userInfo->status_message())
        fields.Set(QStringLiteral("status_message"), about);
    if (fields.IsEmpty()) {
        GetNavigationHelper()->GoBack();
        co_return;
    }

    const std::weak_ptr<const int> alive = lifetime;
    // One save at a time: a second Done would send the same change again.
    btnDone->setEnabled(false);
    bool accepted = false;
    bool lost = false;
    // Starts as true for the usual case with no earlier edit open; settling one can turn it off.
    bool send = true;
    // An edit sent before whose answer never came, and that the service
    // could not be asked about, goes out again only when the record does
    // not have it; other fields typed since are another edit.
    if (m_unsettledEdit.IsUnsettled() && fields != m_unsettledFields)
        m_unsettledEdit.Clear();
    if (m_unsettledEdit.IsUnsettled()) {
        auto settling = m_unsettledEdit.Settle();
        const UnsettledChange::Outcome outcome = co_await settling;
        if (alive.expired())
            co_return;
        // Send lets the request go out again. Made counts as accepted with no second request.
        // Unknown does neither: the page stays, and Done is offered again further down.
        send = outcome == UnsettledChange::Outcome::Send;
        if (outcome == UnsettledChange::Outcome::Made) {
            accepted = true;
            ShowMessage::ShowPopup(AppResources::change_made_after_check());
        } else if (outcome == UnsettledChange::Outcome::Unknown) {
            ShowMessage::ShowErrorMessage(AppResources::change_check_failed());
        }
    }
    if (send) {
        try {
            RequestController request(&QuorbelRequestUrlConstructor::GetUpdateUserUrl, RequestController::Type::Post);
            request.PostParam = fields;
            auto sending = request.DoRequestAsync();
            const HttpAnswer answer = co_await sending;
            if (alive.expired())
                co_return;
            const ResponceHandler<Responce> handler(answer);
            // An answer that arrived can still be a refusal; its text is shown and accepted stays
            // false.
            if (!handler.Error()) {
                accepted = true;
            } else {
                ShowMessage::ShowErrorMessage(FailureText::Of(handler));
            }
        } catch (const std::exception&) {
            if (alive.expired())
                co_return;
            // Tells a lost answer, after which the edit may have been saved, from other failures,
            // which are just shown.
            if (!FailureText::AnswerLost(std::current_exception()))
                ShowMessage::ShowPopup(FailureText::Of(std::current_exception()));
            else
                lost = true;
        }
    }
    // The flag carries the loss out of the handler above, because C++ allows no co_await inside a
    // catch block.
    if (lost) {
        // The service may have saved the edit though its answer never came:
        // its record of the user tells, before Done is offered again.
        m_unsettledFields = fields;
        // Captures copies, because a later Done may run this question again after the present call
        // has ended.
        m_unsettledEdit.Left([userId = userInfo->id(), fields] { return ProfileHolds(userId, fields); });
        auto settling = m_unsettledEdit.Settle();
        const UnsettledChange::Outcome outcome = co_await settling;
        if (alive.expired())
            co_return;
        // Unlike the check before sending, Send does not repeat the request here: the user is told
        // and decides whether to press Done again. After Unknown, a Done with the same fields asks
        // the service first.
        switch (outcome) {
        case UnsettledChange::Outcome::Made:
            accepted = true;
            ShowMessage::ShowPopup(AppResources::change_made_after_check());
            break;
        case UnsettledChange::Outcome::Send:
            ShowMessage::ShowErrorMessage(AppResources::change_not_made_after_check());
            break;
        case UnsettledChange::Outcome::Unknown:
            ShowMessage::ShowErrorMessage(AppResources::change_check_failed());
            break;
        }
    }
    // Comes before the test of accepted, so that Done works again after a refusal or a failure.
    btnDone->setEnabled(true);
    // A refused or failed update keeps the page and what was typed.
    if (!accepted)
        co_return;
    // Writes the sent fields alone, from the copies taken at the start, so the next comparison
    // runs against what the service now has.
    if (fields.Contains(QStringLiteral("username")))
        userInfo->set_username(userName);
    if (fields.Contains(QStringLiteral("name")))
        userInfo->set_name(name);
    if (fields.Contains(QStringLiteral("email")))
        userInfo->email = email;
    if (fields.Contains(QStringLiteral("status_message")))
        userInfo->set_status_message(about);
    if (const std::shared_ptr<Merovant> client = Client()) {
        // Not waited for, so storing the user does not hold up the way back.
        auto saving = client->SaveUserDataAsync(userInfo);
        FireAndForget(std::move(saving));
    }
    // Sent after the User has its new values, so a listener that reads it at once finds them.
    emit ProfileSettingsChanges::Instance().Accepted();
    GetNavigationHelper()->GoBack();
}

// Drops the typed text, which has not touched the User. A new avatar, password or linked account
// stays, as those were sent on their own.
void ProfileSettingsPageNew::btnCancel_Click() { GetNavigationHelper()->GoBack(); }

// ---- avatar ----

void ProfileSettingsPageNew::choosePhotoItemAvatar_Click() { ChoosePicNew::ChooseSingleImage(choosePicPipe, false, false); }

void ProfileSettingsPageNew::ListenChoosePicPipe()
{
    if (!choosePicPipe.Any())
        return;
    const IO::WFile file = choosePicPipe.Read();
    // Emptied at once, or the next activation would take the same file and open the crop page
    // again.
    choosePicPipe.Clear();
    // Falls back to the navigation frame when the page has no frame of its own.
    Platform::Frame* const frame = get_PageFrame() ? get_PageFrame() : CommunityPageSupport::NavigationFrame(*this);
    if (!frame)
        return;
    // The crop page gets the name of CropPipe to put its result in; ListenCropPipe finds it there
    // when this page is activated again.
    frame->Navigate(QStringLiteral("CropPage"),
                    QVariantMap{{QStringLiteral("SourceImageFile"), IO::WFileParameter::ToParameter(file)},
                                {QStringLiteral("DestinationPipe"), CropPipe.Name()},
                                {QStringLiteral("SelectionIndex"), 1}});
}

void ProfileSettingsPageNew::ListenCropPipe()
{
    if (!CropPipe.Any())
        return;
    // Taken out and cleared before the upload starts, so a second activation during the upload
    // does not send the picture twice.
    IO::WFile file = CropPipe.Read();
    CropPipe.Clear();
    FireAndForget(UploadAvatar(std::move(file)));
}

QCoro::Task<void> ProfileSettingsPageNew::UploadAvatar(IO::WFile file)
{
    // This call comes from the pipe and not from the button, so the disabled button does not hold
    // it back. The test has to precede UploadAvatarAsync, as a QCoro task starts running when it
    // is called.
    if (avatarRequesting)
        co_return;
    auto uploading = UploadDataManager::Instance().UploadAvatarAsync(std::move(file));
    auto running = ChangeAvatar(std::move(uploading));
    co_await running;
}

// Needs no test of its own for a running change: the menu opens from btnAvatar, which is disabled
// meanwhile.
QCoro::Task<void> ProfileSettingsPageNew::removeItemAvatar_Click()
{
    auto removing = UploadDataManager::Instance().RemoveAvatarAsync();
    auto running = ChangeAvatar(std::move(removing));
    co_await running;
}

// Keeps flag, ring and button in step: the flag stops UploadAvatar, the button stops the menu.
void ProfileSettingsPageNew::ShowAvatarRequesting(const bool requesting)
{
    avatarRequesting = requesting;
    avatarRing->setVisible(requesting);
    btnAvatar->setEnabled(!requesting);
}

// Shared by upload and removal, which differ just in the task passed in. The task is taken by
// value, so it lives in this coroutine until it has finished.
QCoro::Task<void> ProfileSettingsPageNew::ChangeAvatar(QCoro::Task<bool> change)
{
    const std::weak_ptr<const int> alive = lifetime;
    ShowAvatarRequesting(true);
    const bool changed = co_await change;
    if (alive.expired())
        co_return;
    ShowAvatarRequesting(false);
    // The manager stored the new picture in the signed-in user.
    const std::shared_ptr<User> self = CommunityPageSupport::SignedInUser();
    // A result of false leaves the picture as it is and tells no listener. Otherwise the photo
    // goes into the page's User first, because ShowAvatar takes the address from there.
    if (changed && self && userInfo) {
        userInfo->set_photo(self->HeldPhoto());
        ShowAvatar();
        emit ProfileSettingsChanges::Instance().Accepted();
    }
}

} // namespace Quorbel
