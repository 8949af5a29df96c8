#pragma once

#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "bench/support/PumpUntil.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"

#include <memory>

namespace Quorbel::Bench {

// The program launched offscreen; false when the shell did not come up.
inline bool LaunchApp(std::unique_ptr<App>& application)
{
    application = std::make_unique<App>();
    application->OnLaunched({ActivationKind::Launch, {}});
    return PumpUntil([] { return AppModel::IsInitialized() && AppModel::CurrentModel().RootFrame(); }, 10000);
}

// The program launched offscreen with a community client over the local
// stand-in of the service as the session; null when the shell did not come up.
inline std::shared_ptr<Merovant> LaunchOnFakeService(std::unique_ptr<App>& application,
                                                    const Testing::FakeCommunityService& service)
{
    if (!LaunchApp(application))
        return nullptr;
    // The program's own client installs itself on first use; the bench's
    // client over the fake comes after it, as the session.
    Merovant::Instance();
    RequestSettings request;
    request.DefaultBaseAddress = service.BaseUrl();
    RequestSettings::SetCurrent(request);
    ClientDefaults::SetCurrent(ClientDefaults::FromLocalSettings());
    std::shared_ptr<Merovant> client = Merovant::Create(std::make_shared<InMemoryKeyring>());
    client->Install();
    return client;
}

// The program over the stand-in service through a plain test session (no
// community client): made by Launch, let go of by Close while the application
// object still exists.
class AppOnFakeSession {
public:
    Testing::FakeCommunityService& Service() { return *m_service; }

    // The session's base address is set to the service's.
    bool Launch(const std::shared_ptr<Testing::FakeRequestSession>& session)
    {
        session->BaseAddress = m_service->BaseUrl();
        m_installed = Testing::FakeRequestSession::Install(session, 5000);
        return LaunchApp(m_application);
    }
    void Close()
    {
        m_application.reset();
        m_installed.reset();
        m_service.reset();
    }

private:
    std::unique_ptr<Testing::FakeCommunityService> m_service = std::make_unique<Testing::FakeCommunityService>();
    std::unique_ptr<Testing::FakeRequestSession::Installation> m_installed;
    std::unique_ptr<App> m_application;
};

} // namespace Quorbel::Bench
