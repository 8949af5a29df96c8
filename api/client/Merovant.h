#pragma once

#include "api/client/ClientHooks.h"
#include "api/client/MerovantSettings.h"
#include "api/requests/HttpAnswer.h"
#include "api/requests/IRequestSession.h"
#include "api/signin/LoginStateEventArgs.h"
#include "api/signin/NetworkType.h"
#include "api/urls/InMemoryServiceAddresses.h"
#include "api/urls/RequestParameters.h"
#include "api/users/IUserSession.h"
#include "api/users/SignedInUserFile.h"
#include "api/users/User.h"
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "core/events/NotifyPropertyChanged.h"
#include "core/files/WFile.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

class IKeyring;
class NetworkData;
class ShopMiniItem;
class RequestController;

namespace IO {
class DiskCache;
}

// The one client of the community service: the application settings it hands
// out (cached across runs), the signed-in user (kept on the device, its key in
// the keyring), and the sign-in, sign-up and sign-out operations.
//
// Instance() makes the process's client over the system keyring and installs
// it as the session every request and user record reads. Tests make their own
// clients over a keyring of their choice; a client made over the same local
// folder and keyring as an earlier one restores its user.
//
// Everything runs on the UI thread and resumes there after each wait.
// Property changes ("User", "IsRegistered", "IsSignedIn") are raised through
// the NotifyPropertyChanged base.
class Merovant final : public QObject,
                       public IRequestSession,
                       public IUserSession,
                       public NotifyPropertyChanged,
                       public std::enable_shared_from_this<Merovant> {
    Q_OBJECT

public:
    using NetworkType = Quorbel::NetworkType;

    static inline const QString SettingsCacheFolder = QStringLiteral("settingsQB");
    static inline const QString SettingsCacheKey = QStringLiteral("settingsPathQB");
    static constexpr int SettingsCacheLimit = 200;
    static inline const QString UserIdKey = QStringLiteral("user_Id");
    // Told once per run when the secret service cannot keep the key.
    static QString NotRememberedMessage();
    static inline const QString BlankPasswordReason = QStringLiteral("blank_password");
    static QString BlankPasswordMessage();

    // The process's client, made, installed and started on first use.
    static Merovant& Instance();
    // The hooks of the process's client: the program sets them before the
    // first Instance(), so that the start already reaches them.
    static void SetInstanceHooks(ClientHooks hooks);

    // A client over the keyring; nothing starts until Start.
    static std::shared_ptr<Merovant> Create(std::shared_ptr<IKeyring> keyring);
    ~Merovant() override;

    // Starts the cache read of the settings, their refresh from the service
    // and the read of the stored user, in this order, none awaited.
    void Start();
    // Makes this client the session of every request and user record.
    void Install();

    void SetHooks(ClientHooks hooks) { m_hooks = std::move(hooks); }

    // settings
    std::shared_ptr<const MerovantSettings> SettingsItem() const { return m_settings; }
    // What ended the last refresh of the settings from the service without
    // them; null after one that brought them (and before the first).
    const std::exception_ptr& SettingsFailure() const { return m_settingsFailure; }
    void SetSettingsItem(std::shared_ptr<const MerovantSettings> settings) { m_settings = std::move(settings); }
    // The base address of downloaded settings must be https (or a loopback
    // address, which only a test serves); any other one is refused so that
    // the built-in default stays. Answers whether it was refused.
    static bool RefuseUnsafeBaseAddress(MerovantSettings& settings);
    // The member of the cached settings that names the service address they
    // were downloaded from.
    static constexpr const char* DownloadedFromMember = "downloaded_from";
    static bool ForgetAnotherServicesAddresses(const nlohmann::json& stored, MerovantSettings& settings);
    static bool IsAcceptableBaseAddress(const QString& address);
    void TryReadSettings();
    void RefreshAppSettings();
    QCoro::Task<void> TryReadSettingsAsync();
    QCoro::Task<void> RefreshAppSettingsAsync();
    QCoro::Task<void> HandleSettingsResult(std::optional<HttpAnswer> answer);
    RequestController& GetSettingsRequestController();

    // start-up checks
    void CheckSessions();
    void CheckRequireSignIn();
    QCoro::Task<void> CheckRequireSignInAsync();
    QCoro::Task<void> SignUpForOnBoarding();

    // the segmented shop items, asked for once the settings are in; none
    // until an answer with items has come
    std::optional<QList<std::shared_ptr<ShopMiniItem>>> ShopItems;
    RequestController& GetShopItemsController();
    void GetShopItems();
    // A readable answer with at least one item replaces ShopItems; anything
    // else keeps them.
    void HandleShopItemsResult(const std::optional<HttpAnswer>& result);

    // the signed-in user
    const std::shared_ptr<User>& GetCurrentUser() const { return m_user; }
    // Raises "IsRegistered" then "User" when it is another object.
    void SetUser(std::shared_ptr<User> user);
    bool IsRegistered() const override;
    // Latches true when read while registered; only the sign-out clears it.
    bool IsSignedIn();
    void SetIsSignedIn(bool value); // "IsSignedIn", on every write
    NetworkType Provider = NetworkType::Site;
    void ReadUser();
    QCoro::Task<void> ReadUserAsync();
    QCoro::Task<std::shared_ptr<User>> GetUser();
    QCoro::Task<void> SaveUserDataAsync(std::shared_ptr<User> user);
    QCoro::Task<LoginStateEventArgs> RefreshUser();
    QCoro::Task<LoginStateEventArgs> HandleUserResponce(std::optional<HttpAnswer> answer, NetworkType provider,
                                                        LoginStateEventArgs::State state);
    RequestController& RefreshUserRequestController();

    // sign-in and sign-up
    // A cancelled token ends the sign-in at once, Canceled and unsuccessful.
    QCoro::Task<LoginStateEventArgs> SignInAsync(NetworkType provider, QString username, QString password,
                                                 CancellationToken token = CancellationToken::None());
    QCoro::Task<LoginStateEventArgs> SignInAsync(NetworkType provider, QString auth);
    QCoro::Task<LoginStateEventArgs> SignInWithSocialsASync(NetworkType provider, QString token, QString jsons);
    QCoro::Task<LoginStateEventArgs> SignUpAsync(NetworkType provider, QString name, QString email,
                                                 QString username, QString password);
    QCoro::Task<LoginStateEventArgs> SignUpAsync(NetworkType provider, QString name, QString email,
                                                 QString username, QString password, IO::WFile file);
    QCoro::Task<LoginStateEventArgs> SignUpAsync(NetworkType provider, QString name, QString email,
                                                 QString username, QString password, QString uri);
    QCoro::Task<LoginStateEventArgs> SignUpTwAsync(NetworkType provider, QString tw_id, QString tw_username,
                                                   QString tw_url, QString tw_token, QString name,
                                                   QString username);
    QCoro::Task<LoginStateEventArgs> SignUpMsAsync(NetworkType provider, QString ms_id, QString ms_email,
                                                   QString ms_name, QString ms_url, QString ms_token,
                                                   QString ms_data, QString name, QString email, QString username,
                                                   std::optional<IO::WFile> file, QString password);
    QCoro::Task<LoginStateEventArgs> SignUpMsAsync(NetworkType provider, QString ms_id, QString ms_email,
                                                   QString ms_name, QString ms_token, QString ms_data,
                                                   QString name, QString email, QString password);
    QCoro::Task<LoginStateEventArgs> SignUpFbAsync(NetworkType provider, QString fb_id, QString fburl,
                                                   QString fb_email, QString fb_token, QString name,
                                                   QString email, QString password);
    QCoro::Task<LoginStateEventArgs> SignUpGoogleAsync(NetworkType provider, QString gg_id, QString gg_email,
                                                       QString gg_name, QString gg_url, QString gg_token,
                                                       QString gg_data, QString name, QString email,
                                                       QString password);
    // Nothing (no request) for a provider other than Facebook, Google or
    // Microsoft or a record of another provider's class.
    QCoro::Task<std::optional<LoginStateEventArgs>> SignUpSocialsAsync(NetworkType provider,
                                                                       std::shared_ptr<const NetworkData> data,
                                                                       QString accessToken);
    RequestController& LoginController();

    // Raises OnLogIn, then OnChangedHandler.
    void LoginCompleted(const LoginStateEventArgs& res);
    // Asks for confirmation; true when the user confirmed and the sign-out ran.
    QCoro::Task<bool> Logout();
    QCoro::Task<LoginStateEventArgs> LogOutAsync();
    // The service refused this key: when it is the signed-in user's, the
    // user is told the session ended, signed out (the key leaves the
    // keyring) and offered the sign-in. Pages keep what the user was doing,
    // so the action can be repeated once signed in. Install() has every
    // request report here.
    QCoro::Task<void> EndSession(QString refusedKey);
    std::function<void(Merovant& sender, const LoginStateEventArgs& args)> OnChangedHandler;

    // Whether the device has internet access: silently, or telling the user
    // when it has none.
    static bool IsInternetWithoutMessage();
    QCoro::Task<bool> IsInternet();
    // Replaces the system's answer (tests); an empty function restores it.
    static void SetConnectivityProbe(std::function<bool()> probe);

    // IRequestSession, IUrlSession
    std::optional<bool> UserMature() const override;
    QString MyNetworkTag() const override;
    QString Key() const override;
    std::optional<QUrl> SettingsBaseAddress() const override;
    QString SegmentsJson() const override;
    QString ExperimentsJson() const override;
    const IServiceAddresses& Addresses() const override { return m_addresses; }

    // IUserSession
    std::shared_ptr<User> SignedInUser() const override { return m_user; }
    QString DefaultAvatarUrl() const override;
    void StartSaveUserData(std::shared_ptr<User> user) override;

signals:
    void OnLogIn(const Quorbel::LoginStateEventArgs& args);
    void OnLogOut(const Quorbel::LoginStateEventArgs& args);
    void StartOnBoarding(const std::any& args);
    // The settings refresh of Start has ended, whatever its outcome.
    void AppSettingsRefreshed();

private:
    struct Construction {};

public:
    Merovant(Construction, std::shared_ptr<IKeyring> keyring);

private:
    QCoro::Task<LoginStateEventArgs> SignInAsync(RequestParameters parameters, NetworkType provider,
                                                 CancellationToken token = CancellationToken::None());
    QCoro::Task<LoginStateEventArgs> SignUpAsync(RequestParameters parameters, NetworkType provider,
                                                 std::optional<IO::WFile> file);
    // Sends a sign-in or sign-up and reads its answer; never fails.
    QCoro::Task<LoginStateEventArgs> SendAccountRequest(RequestController& controller, NetworkType provider,
                                                        LoginStateEventArgs::State state,
                                                        CancellationToken token = CancellationToken::None());
    static LoginStateEventArgs Refused(NetworkType provider, LoginStateEventArgs::State state,
                                       const QString& reason, const QString& message);
    std::shared_ptr<const IRequestSession> SelfSession() const;
    void PutUserId(const QString& id);
    void NotifyUser(const QString& message) const;
    bool IsNewUser() const;
    void KeepTheKeyOnlyForThisRun(SignedInUserFile::KeyKept kept);

    std::shared_ptr<IKeyring> m_keyring;
    bool m_endingSession = false;
    SignedInUserFile m_userFile;
    ClientHooks m_hooks;
    std::shared_ptr<IO::DiskCache> m_settingsCache;
    std::shared_ptr<const MerovantSettings> m_settings;
    std::exception_ptr m_settingsFailure;
    std::optional<TaskCompletionSource<bool>> m_settingsGate;
    std::unique_ptr<RequestController> m_settingsController;
    std::unique_ptr<RequestController> m_refreshUserController;
    std::unique_ptr<RequestController> m_loginController;
    std::unique_ptr<RequestController> m_shopItemsController;
    bool m_sessionsChecked = false;
    std::shared_ptr<User> m_user;
    bool m_isSignedIn = false;
    std::optional<TaskCompletionSource<std::shared_ptr<User>>> m_readUserTask;
    bool m_toldNotRemembered = false;
    InMemoryServiceAddresses m_addresses;
};

} // namespace Quorbel
