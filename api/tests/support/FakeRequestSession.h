#pragma once

#include "api/requests/IRequestSession.h"
#include "api/requests/RequestSettings.h"
#include "api/urls/InMemoryServiceAddresses.h"

#include <memory>

namespace Quorbel::Testing {

// A request session with plain fields for tests. Install() makes it the
// current session and sets a short transfer time-out until the returned guard
// goes; with a FakeCommunityService, point BaseAddress at its BaseUrl().
class FakeRequestSession : public IRequestSession {
public:
    bool Registered = false;
    QString UserKey;
    std::optional<bool> Mature;
    QString NetworkTag;
    std::optional<QUrl> BaseAddress;
    QString Segments;
    QString Experiments;
    InMemoryServiceAddresses ServiceAddresses;

    bool IsRegistered() const override { return Registered; }
    std::optional<bool> UserMature() const override { return Mature; }
    QString MyNetworkTag() const override { return NetworkTag; }
    QString Key() const override { return UserKey; }
    std::optional<QUrl> SettingsBaseAddress() const override { return BaseAddress; }
    QString SegmentsJson() const override { return Segments; }
    QString ExperimentsJson() const override { return Experiments; }
    const IServiceAddresses& Addresses() const override { return ServiceAddresses; }

    // Restores the earlier session and request settings when it goes.
    class Installation {
    public:
        Installation(std::shared_ptr<const IRequestSession> earlier, RequestSettings settings)
            : m_earlier(std::move(earlier)), m_settings(std::move(settings))
        {
        }
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        std::shared_ptr<const IRequestSession> m_earlier;
        RequestSettings m_settings;
    };

    // Installs session as the current one, with the given transfer time-out.
    [[nodiscard]] static std::unique_ptr<Installation> Install(std::shared_ptr<FakeRequestSession> session,
                                                               int transferTimeOutMs = 3000);
};

} // namespace Quorbel::Testing
