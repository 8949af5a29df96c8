/*
 * Keeps one process-wide object with the application's version, platform, architecture and device
 * identity. Init creates it, Current throws without it, and Shutdown destroys it. The constructor
 * starts a background step that reads or creates the stored device id and new-user flag, then
 * publishes both under m_mutex. The getters take the same lock but do not wait, so call
 * WaitForIdentity first when the final values matter.
 */
#include "foundation/info/AppInfo.h"

#include "foundation/settings/LocalStorageManager.h"

#include <QSysInfo>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

#ifndef QUORBEL_VERSION
#define QUORBEL_VERSION "0.0"
#endif

namespace Quorbel {

namespace {

const QString DeviceIdStorageKey = QStringLiteral("DeviceInfoID");
const QString IsNewUserinfoKey = QStringLiteral("IsNewUserinfo");

std::unique_ptr<AppInfo>& Instance()
{
    static std::unique_ptr<AppInfo> instance;
    return instance;
}

AppInfo::ProcessorArchitecture BuildArchitecture()
{
    const QString cpu = QSysInfo::buildCpuArchitecture();
    if (cpu == QLatin1String("x86_64"))
        return AppInfo::ProcessorArchitecture::X64;
    if (cpu == QLatin1String("i386"))
        return AppInfo::ProcessorArchitecture::X86;
    // Must be tested before the "arm" prefix below, which "arm64" also matches.
    if (cpu == QLatin1String("arm64"))
        return AppInfo::ProcessorArchitecture::Arm64;
    if (cpu.startsWith(QLatin1String("arm")))
        return AppInfo::ProcessorArchitecture::Arm;
    return AppInfo::ProcessorArchitecture::Unknown;
}

// Always four parts: 3.0 reads 3.0.0.0.
QVersionNumber PackageVersion()
{
    QList<int> parts = QVersionNumber::fromString(QLatin1String(QUORBEL_VERSION)).segments();
    // Missing parts are filled with 0 and parts beyond the fourth are dropped.
    parts.resize(4, 0);
    return QVersionNumber(parts);
}

} // namespace

AppInfo::AppInfo(int platform)
    : AppVersion(PackageVersion()),
      Platform(platform),
      Architecture(BuildArchitecture()),
      DeviceSpec(QStringLiteral("ws") + ArchitectureName(Architecture))
{
    // Started in the body, after the members in the initializer list are set, because the step
    // reads DeviceSpec on another thread.
    m_identity = QtConcurrent::run([this] { RunIdentityStep(); });
}

AppInfo::~AppInfo()
{
    // The background step uses this object through `this`, so it must end before the members go
    // away.
    m_identity.waitForFinished();
}

AppInfo& AppInfo::Init(int platform)
{
    if (Instance())
        throw std::logic_error("Model already loaded");
    Instance() = std::make_unique<AppInfo>(platform);
    return *Instance();
}

AppInfo& AppInfo::Current()
{
    if (!Instance())
        throw std::invalid_argument("Model not initialized (Parameter 'CurrentModel')");
    return *Instance();
}

bool AppInfo::IsInitialized()
{
    return Instance() != nullptr;
}

void AppInfo::Shutdown()
{
    // Blocks until the identity step has finished; references obtained from Init or Current are
    // invalid afterwards.
    Instance().reset();
}

QString AppInfo::ArchitectureName(ProcessorArchitecture architecture)
{
    switch (architecture) {
    case ProcessorArchitecture::X86: return QStringLiteral("X86");
    case ProcessorArchitecture::Arm: return QStringLiteral("Arm");
    case ProcessorArchitecture::X64: return QStringLiteral("X64");
    case ProcessorArchitecture::Neutral: return QStringLiteral("Neutral");
    case ProcessorArchitecture::Arm64: return QStringLiteral("Arm64");
    case ProcessorArchitecture::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

bool AppInfo::IsNewUser() const
{
    const std::lock_guard lock(m_mutex);
    // Reads false while no flag has been published, so an early call cannot tell "not new" from
    // "not known yet".
    return m_isNewUser.value_or(false);
}

std::optional<QString> AppInfo::AppInctanceId() const
{
    const std::lock_guard lock(m_mutex);
    return m_deviceAppInctanceId;
}

void AppInfo::WaitForIdentity() const
{
    // The copy shares its state with m_identity, so waiting on it waits for the same step.
    QFuture<void> identity = m_identity;
    identity.waitForFinished();
}

QString AppInfo::GetApplicationVersion() const
{
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts.append(QString::number(AppVersion.segmentAt(i)));
    return parts.join(QLatin1Char('.'));
}

QString AppInfo::PackageVersionText() { return PackageVersion().toString(); }

QString AppInfo::GenerateDeviceId() const
{
    // On an x86_64 build the id is "wsX64-" followed by a random UUID in lower case.
    return DeviceSpec + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

void AppInfo::SaveToFile(const QString& id)
{
    LocalStorageManager::SetValue(DeviceIdStorageKey, SettingValue(id));
}

bool AppInfo::TryGetDeviceId(QString& id)
{
    try {
        // An empty stored id counts as missing, which makes the identity step create a new one.
        return LocalStorageManager::TryGetValue(DeviceIdStorageKey, id) && !id.isEmpty();
    } catch (const std::exception&) {
        id.clear();
        return false;
    }
}

bool AppInfo::TryGetUserInfo(std::optional<bool>& isNew)
{
    try {
        return LocalStorageManager::TryGetValue(IsNewUserinfoKey, isNew);
    } catch (const std::exception&) {
        isNew.reset();
        return false;
    }
}

void AppInfo::SaveUserInfo(std::optional<bool> isNew)
{
    if (isNew)
        LocalStorageManager::SetValue(IsNewUserinfoKey, *isNew);
}

// With neither value stored, the step saves a new id and marks the user new. A stored id without a
// flag marks the user as not new. A flag already stored is kept, even when the id has to be
// created again.
void AppInfo::RunIdentityStep()
{
    std::optional<bool> isNew;
    try {
        TryGetUserInfo(isNew);
        QString id;
        if (!TryGetDeviceId(id)) {
            id = GenerateDeviceId();
            SaveToFile(id);
            if (!isNew) {
                isNew = true;
                SaveUserInfo(isNew);
            }
        } else if (!isNew) {
            isNew = false;
            SaveUserInfo(isNew);
        }
        // The lock is taken only after the storage work, so getters do not wait for it, and both
        // values appear together.
        const std::lock_guard lock(m_mutex);
        m_deviceAppInctanceId = id;
        m_isNewUser = isNew;
    } catch (const std::exception&) {
        // When storage fails, a flag already determined is kept and otherwise the user counts as
        // new. The id then comes from DeviecIdFail.
        if (!isNew) {
            isNew = true;
            SaveUserInfo(isNew);
        }
        const std::lock_guard lock(m_mutex);
        m_deviceAppInctanceId = DeviecIdFail();
        m_isNewUser = isNew;
    }
}

} // namespace Quorbel
