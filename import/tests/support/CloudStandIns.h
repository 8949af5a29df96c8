#pragma once

#include "api/client/Merovant.h"
#include "api/lists/InternetAccess.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "import/network/CloudAccounts.h"
#include "import/tests/support/FakeCloudAccounts.h"

namespace Quorbel::Testing {

// The loopback stand-in of OneDrive ("/v5.0/") and Dropbox ("/1/" and
// "/content/1/"), the network reported up, and the accounts in memory, for
// as long as it lives.
class CloudStandIns {
public:
    explicit CloudStandIns(QString issued) : accounts(std::make_shared<FakeCloudAccounts>(std::move(issued)))
    {
        Network::DataModel::InternetAccess::SetProbe([] { return true; });
        Merovant::SetConnectivityProbe([] { return true; });
        auto session = std::make_shared<FakeRequestSession>();
        session->ServiceAddresses.SetBaseAddress(OutsideService::Live, service.Url("/v5.0/"));
        session->ServiceAddresses.SetBaseAddress(OutsideService::Dropbox, service.Url("/1/"));
        session->ServiceAddresses.SetBaseAddress(OutsideService::DropboxContent, service.Url("/content/1/"));
        installed = FakeRequestSession::Install(std::move(session));
        Import::InstallCloudAccounts(accounts);
    }
    ~CloudStandIns()
    {
        Import::InstallCloudAccounts(nullptr);
        Merovant::SetConnectivityProbe(nullptr);
        Network::DataModel::InternetAccess::SetProbe(nullptr);
    }
    // The hooks are process-wide, so a second owner would clear them under the first.
    CloudStandIns(const CloudStandIns&) = delete;
    CloudStandIns& operator=(const CloudStandIns&) = delete;

    // Declared before the session's installation, so it is destroyed after it and outlasts the
    // session that holds its addresses.
    FakeCommunityService service;
    std::unique_ptr<FakeRequestSession::Installation> installed;
    const std::shared_ptr<FakeCloudAccounts> accounts;
};

} // namespace Quorbel::Testing
