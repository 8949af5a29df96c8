#pragma once

#include <QFuture>
#include <QString>
#include <QVersionNumber>

#include <memory>
#include <mutex>
#include <optional>

namespace Quorbel {

// The identity of the installation: package version, processor architecture,
// the device identifier made once per installation and kept in local
// settings ("DeviceInfoID"), and whether this installation is new
// ("IsNewUserinfo"). The identifier is read or made on a worker thread that
// the constructor starts; until it has finished AppInctanceId() is nothing and
// IsNewUser() is false.
class AppInfo {
public:
    enum class ProcessorArchitecture { X86, Arm, X64, Neutral, Arm64, Unknown };

    static constexpr int PhonePlatform = 1;
    static constexpr int DesktopPlatform = 0;

    explicit AppInfo(int platform);
    ~AppInfo();
    AppInfo(const AppInfo&) = delete;
    AppInfo& operator=(const AppInfo&) = delete;

    // The installation's AppInfo for the process, made by Init. Current fails
    // with std::invalid_argument "Model not initialized" before Init, and a
    // second Init with std::logic_error "Model already loaded".
    static AppInfo& Init(int platform);
    static AppInfo& Current();
    static bool IsInitialized();
    // Ends the process-wide instance (between tests).
    static void Shutdown();

    const QVersionNumber AppVersion;
    const int Platform;
    const ProcessorArchitecture Architecture;
    const QString DeviceSpec;

    bool IsPhone() const { return Platform == PhonePlatform; }
    bool IsNewUser() const;
    std::optional<QString> AppInctanceId() const;
    // Blocks until the identity step has finished.
    void WaitForIdentity() const;

    // "major.minor.build.revision".
    QString GetApplicationVersion() const;
    // The same, of the program as built; needs no model.
    static QString PackageVersionText();
    static QString ApplicationVersion() { return QStringLiteral("27"); }
    QString DeviecIdForDev() const { return DeviceSpec + QStringLiteral("-developer-mode"); }
    QString DeviecIdFail() const { return DeviceSpec + QStringLiteral("-error-generate-device-id"); }
    // DeviceSpec, "-" and a new lower-case GUID.
    QString GenerateDeviceId() const;
    static void SaveToFile(const QString& id);

    static QString ArchitectureName(ProcessorArchitecture architecture);

private:
    static bool TryGetDeviceId(QString& id);
    static bool TryGetUserInfo(std::optional<bool>& isNew);
    static void SaveUserInfo(std::optional<bool> isNew);
    void RunIdentityStep();

    mutable std::mutex m_mutex;
    std::optional<bool> m_isNewUser;
    std::optional<QString> m_deviceAppInctanceId;
    QFuture<void> m_identity;
};

} // namespace Quorbel
