#include "api/client/Merovant.h"

#include "api/actions/ActionMessages.h"
#include "api/answers/ResponceHandler.h"
#include "api/answers/UnexpectedRecordException.h"
#include "api/requests/SessionEnd.h"
#include "core/async/FireAndForget.h"
#include "api/requests/RequestController.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/IKeyring.h"
#include "api/signin/ISignInGate.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/cache/DiskCache.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/files/FileAccess.h"
#include "core/files/FileMode.h"
#include "foundation/info/AppInfo.h"
#include "foundation/settings/DebugSettingsManager.h"
#include "texts/AppResources.h"

#include <QBuffer>
#include <QDebug>
#include <QHostAddress>
#include <QNetworkInformation>

#include <atomic>

namespace Quorbel {

namespace {

std::function<bool()>& ConnectivityProbe()
{
    static std::function<bool()> probe;
    return probe;
}

QString CompactJson(const nlohmann::json& json)
{
    return QString::fromStdString(json.dump());
}


ClientHooks& InstanceHooks()
{
    static ClientHooks hooks;
    return hooks;
}

} // namespace

void Merovant::SetInstanceHooks(ClientHooks hooks)
{
    InstanceHooks() = std::move(hooks);
}

Merovant& Merovant::Instance()
{
    static const std::shared_ptr<Merovant> instance = [] {
        auto client = Create(IKeyring::System());
        client->SetHooks(InstanceHooks());
        client->Install();
        client->Start();
        return client;
    }();
    return *instance;
}

std::shared_ptr<Merovant> Merovant::Create(std::shared_ptr<IKeyring> keyring)
{
    return std::make_shared<Merovant>(Construction{}, std::move(keyring));
}

Merovant::Merovant(Construction, std::shared_ptr<IKeyring> keyring)
    : m_keyring(std::move(keyring))
    , m_userFile(m_keyring)
    , m_settingsCache(IO::DiskCacheRegistry::GetDiskCache(SettingsCacheFolder, SettingsCacheLimit))
    , m_settings(std::make_shared<const MerovantSettings>(MerovantSettings::ClientDefault()))
{
}

Merovant::~Merovant()
{
    if (IUserSession::Current() == this)
        IUserSession::SetCurrent(nullptr);
}

void Merovant::Install()
{
    IRequestSession::SetCurrent(
        std::shared_ptr<const IRequestSession>(shared_from_this(), static_cast<const IRequestSession*>(this)));
    IUserSession::SetCurrent(this);
    const std::weak_ptr<Merovant> weak = weak_from_this();
    SessionEnd::SetHandler([weak](const QString& refusedKey) {
        if (const std::shared_ptr<Merovant> client = weak.lock())
            FireAndForget(client->EndSession(refusedKey));
    });
}

void Merovant::Start()
{
    TryReadSettings();
    RefreshAppSettings();
    ReadUser();
}

std::shared_ptr<const IRequestSession> Merovant::SelfSession() const
{
    // Not owning: the client owns the controllers that hold it, and every
    // operation that sends one keeps the client alive while it runs.
    return std::shared_ptr<const IRequestSession>(static_cast<const IRequestSession*>(this),
                                                  [](const IRequestSession*) {});
}

// --- settings ---------------------------------------------------------------

bool Merovant::IsAcceptableBaseAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress host(url.host());
    const bool loopback = url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
    return url.scheme() == QLatin1String("http") && loopback;
}

bool Merovant::RefuseUnsafeBaseAddress(MerovantSettings& settings)
{
    if (!settings.api || !settings.api->base_url || IsAcceptableBaseAddress(*settings.api->base_url))
        return false;
    qWarning() << "The settings name a service address that is not https; the built-in address stays:"
               << *settings.api->base_url;
    settings.api->base_url.reset();
    return true;
}

// Settings kept from a run against another service (an earlier fake, or the
// built-in service before QUORBEL_API_BASE pointed this run elsewhere) would
// send every request of this run, the settings refresh among them, to that
// service's addresses: they keep the rest of what they say until the refresh
// and lose their addresses. Settings kept before their source was written
// down came from the built-in address.
bool Merovant::ForgetAnotherServicesAddresses(const nlohmann::json& stored, MerovantSettings& settings)
{
    if (!settings.api)
        return false;
    const auto from = stored.find(DownloadedFromMember);
    const QUrl source = from != stored.end() && from->is_string()
        ? QUrl(QString::fromStdString(from->get<std::string>()))
        : RequestSettings{}.DefaultBaseAddress;
    if (source == RequestSettings::Current().DefaultBaseAddress)
        return false;
    qInfo() << "The cached settings come from" << source << "and not from"
            << RequestSettings::Current().DefaultBaseAddress << "; their service addresses are not used";
    settings.api.reset();
    return true;
}

void Merovant::TryReadSettings()
{
    auto reading = TryReadSettingsAsync();
    Q_UNUSED(reading);
}

void Merovant::RefreshAppSettings()
{
    auto refreshing = RefreshAppSettingsAsync();
    Q_UNUSED(refreshing);
}

QCoro::Task<void> Merovant::TryReadSettingsAsync()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    if (m_settingsGate) {
        auto waiting = m_settingsGate->Task();
        co_await waiting;
    }
    const TaskCompletionSource<bool> gate;
    m_settingsGate = gate;
    try {
        auto finding = m_settingsCache->GetObjectAsync(SettingsCacheKey, CancellationToken::None());
        const std::optional<IO::WFile> file = co_await finding;
        if (file) {
            auto opening = file->OpenAsync(IO::FileMode::Open, IO::FileAccess::Read);
            const std::unique_ptr<QIODevice> stream = co_await opening;
            if (stream) {
                const QByteArray text = stream->readAll();
                const nlohmann::json stored = nlohmann::json::parse(text.constData(), text.constData() + text.size());
                auto settings = std::make_shared<MerovantSettings>(stored.get<MerovantSettings>());
                RefuseUnsafeBaseAddress(*settings);
                ForgetAnotherServicesAddresses(stored, *settings);
                m_settings = std::move(settings);
            }
        }
    } catch (const std::exception& error) {
        // A damaged entry counts as none: the refresh follows as usual.
        qWarning() << "The cached settings cannot be read:" << error.what();
    }
    gate.TrySetResult(true);
}

RequestController& Merovant::GetSettingsRequestController()
{
    if (!m_settingsController) {
        m_settingsController = std::make_unique<RequestController>(&QuorbelRequestUrlConstructor::GetSettingsUrl,
                                                                   BaseRequestController::Type::Get);
        m_settingsController->SetRequestSession(SelfSession());
    }
    return *m_settingsController;
}

QCoro::Task<void> Merovant::RefreshAppSettingsAsync()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    if (m_settingsGate) {
        auto waiting = m_settingsGate->Task();
        co_await waiting;
    }
    const TaskCompletionSource<bool> gate;
    m_settingsGate = gate;
    bool failed = false;
    try {
        auto sending = GetSettingsRequestController().DoRequestAsync();
        HttpAnswer answer = co_await sending;
        auto handling = HandleSettingsResult(std::move(answer));
        co_await handling;
    } catch (const std::exception& error) {
        qInfo() << "The settings could not be refreshed:" << error.what();
        m_settingsFailure = std::current_exception();
        failed = true;
    }
    if (failed) {
        CheckRequireSignIn();
        CheckSessions();
    }
    gate.TrySetResult(true);
    emit AppSettingsRefreshed();
}

QCoro::Task<void> Merovant::HandleSettingsResult(std::optional<HttpAnswer> answer)
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    if (answer) {
        const ResponceHandler<MerovantSettings> handler(*answer);
        if (!handler.Error() && handler.Result()) {
            const std::shared_ptr<MerovantSettings> settings = handler.Result();
            RefuseUnsafeBaseAddress(*settings);
            m_settings = settings;
            m_settingsFailure = nullptr;
            CheckRequireSignIn();
            QBuffer stream;
            nlohmann::json stored = *settings;
            stored[DownloadedFromMember] = RequestSettings::Current().DefaultBaseAddress.toString().toStdString();
            stream.setData(QByteArray::fromStdString(stored.dump()));
            stream.open(QIODevice::ReadOnly);
            auto storing = m_settingsCache->CopyToCacheAsync(SettingsCacheKey, stream, CancellationToken::None());
            co_await storing;
            GetShopItems();
        } else {
            m_settingsFailure =
                handler.Error() ? handler.Error() : std::make_exception_ptr(UnexpectedRecordException());
            CheckRequireSignIn();
        }
    }
    CheckSessions();
}

QString Merovant::DefaultAvatarUrl() const
{
    return m_settings->DefaulAvatarUrl();
}

// --- start-up checks ----------------------------------------------------------

void Merovant::CheckSessions()
{
    if (m_sessionsChecked)
        return;
    m_sessionsChecked = true;
    if (m_hooks.CheckSession)
        m_hooks.CheckSession();
    if (m_hooks.CheckCrashlytics)
        m_hooks.CheckCrashlytics();
}

bool Merovant::IsNewUser() const
{
    if (m_hooks.IsNewUser)
        return m_hooks.IsNewUser();
    return AppInfo::IsInitialized() && AppInfo::Current().IsNewUser();
}

void Merovant::CheckRequireSignIn()
{
    auto checking = CheckRequireSignInAsync();
    Q_UNUSED(checking);
}

QCoro::Task<void> Merovant::CheckRequireSignInAsync()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    auto reading = GetUser();
    if (co_await reading)
        co_return;
    if (DebugSettingsManager::Instance().IsSignInRequired()) {
        auto signingUp = SignUpForOnBoarding();
        co_await signingUp;
        co_return;
    }
    const std::shared_ptr<const MerovantSettings> settings = m_settings;
    if (!settings) {
        if (IsNewUser()) {
            auto signingUp = SignUpForOnBoarding();
            co_await signingUp;
        }
        co_return;
    }
    if (!settings->use_feature_required_signup)
        co_return;
    if (settings->use_feature_required_signup_only_new_users && !IsNewUser())
        co_return;
    auto signingUp = SignUpForOnBoarding();
    co_await signingUp;
}

QCoro::Task<void> Merovant::SignUpForOnBoarding()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    const std::shared_ptr<ISignInGate> gate = ISignInGate::Current();
    if (!gate)
        co_return;
    const std::weak_ptr<Merovant> self = keep;
    const std::uint64_t token = gate->SubscribeUserRegistered([self](const std::any& args) {
        if (const auto client = self.lock())
            emit client->StartOnBoarding(args);
    });
    try {
        auto asking = gate->SignUp(true);
        co_await asking;
    } catch (const std::exception& error) {
        qWarning() << "The sign-up at start failed:" << error.what();
    }
    gate->UnsubscribeUserRegistered(token);
}

// --- connectivity ------------------------------------------------------------

bool Merovant::IsInternetWithoutMessage()
{
    if (const auto& probe = ConnectivityProbe())
        return probe();
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    // A desktop that cannot tell counts as online: the request itself will say.
    if (!information || information->reachability() == QNetworkInformation::Reachability::Unknown)
        return true;
    return information->reachability() == QNetworkInformation::Reachability::Online;
}

void Merovant::SetConnectivityProbe(std::function<bool()> probe)
{
    ConnectivityProbe() = std::move(probe);
}

// --- sessions of the requests -------------------------------------------------

std::optional<bool> Merovant::UserMature() const
{
    if (!m_user)
        return std::nullopt;
    return m_user->mature;
}

QString Merovant::MyNetworkTag() const
{
    return m_settings->MyNetworkTag();
}

QString Merovant::Key() const
{
    return IsRegistered() ? m_user->key : QString();
}

std::optional<QUrl> Merovant::SettingsBaseAddress() const
{
    if (!m_settings->api || !m_settings->api->base_url)
        return std::nullopt;
    return QUrl(*m_settings->api->base_url);
}

QString Merovant::SegmentsJson() const
{
    if (!m_settings->segments || m_settings->segments->isEmpty())
        return {};
    nlohmann::json segments = nlohmann::json::array();
    for (const QString& segment : *m_settings->segments)
        segments.push_back(segment.toStdString());
    return CompactJson(segments);
}

QString Merovant::ExperimentsJson() const
{
    if (!m_settings->experiments || m_settings->experiments->empty())
        return {};
    return CompactJson(*m_settings->experiments);
}

void Merovant::NotifyUser(const QString& message) const
{
    qWarning().noquote() << message;
    if (m_hooks.NotifyUser)
        m_hooks.NotifyUser(message);
    else
        ActionMessages::ShowNotice(message);
}

QString Merovant::NotRememberedMessage() { return AppResources::signin_not_remembered(); }

QString Merovant::BlankPasswordMessage() { return AppResources::error_blank_password(); }

} // namespace Quorbel
