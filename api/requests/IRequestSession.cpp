#include "api/requests/IRequestSession.h"

#include "api/urls/InMemoryServiceAddresses.h"

namespace Quorbel {

namespace {

// Nobody signed in, no settings downloaded yet.
class AnonymousSession : public IRequestSession {
public:
    bool IsRegistered() const override { return false; }
    std::optional<bool> UserMature() const override { return std::nullopt; }
    QString MyNetworkTag() const override { return {}; }
    QString Key() const override { return {}; }
    std::optional<QUrl> SettingsBaseAddress() const override { return std::nullopt; }
    QString SegmentsJson() const override { return {}; }
    QString ExperimentsJson() const override { return {}; }
    const IServiceAddresses& Addresses() const override { return m_addresses; }

private:
    InMemoryServiceAddresses m_addresses;
};

std::shared_ptr<const IRequestSession>& Installed()
{
    static std::shared_ptr<const IRequestSession> session;
    return session;
}

} // namespace

std::shared_ptr<const IRequestSession> IRequestSession::Current()
{
    static const auto anonymous = std::make_shared<const AnonymousSession>();
    const auto& installed = Installed();
    return installed ? installed : anonymous;
}

void IRequestSession::SetCurrent(std::shared_ptr<const IRequestSession> session) { Installed() = std::move(session); }

} // namespace Quorbel
