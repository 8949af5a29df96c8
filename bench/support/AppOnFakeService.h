#pragma once

#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeCommunityService.h"
#include "bench/support/PumpUntil.h"
#include "shell/app/ActivationRequest.h"
#include "shell/app/App.h"
#include "shell/app/AppModel.h"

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

} // namespace Quorbel::Bench
