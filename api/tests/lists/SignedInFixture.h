#pragma once

#include "api/lists/InternetAccess.h"
#include "api/requests/PagingRequestController.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Testing {

// A signed-in user (key "k3y") whose settings point at the fake service, on
// a device that is online.
class SignedInFixture : public testing::Test {
protected:
    SignedInFixture()
    {
        session->Registered = true;
        session->UserKey = QStringLiteral("k3y");
        session->BaseAddress = service.BaseUrl();
        Network::DataModel::InternetAccess::SetProbe([] { return true; });
    }
    ~SignedInFixture() override { Network::DataModel::InternetAccess::SetProbe(nullptr); }

    // A GET paged by "offset" and "limit" on the path.
    static std::shared_ptr<PagingRequestController> ByOffset(const QString& path, int pageSize = 30)
    {
        auto controller = std::make_shared<PagingRequestController>(
            [path](IUrlRequest& request) { return path + u'?' + request.RequestProparties()->ToQueryText(); },
            BaseRequestController::Type::Get);
        controller->OffestKey = QStringLiteral("offset");
        controller->PageSizeKey = QStringLiteral("limit");
        controller->SetPageSize(pageSize);
        return controller;
    }

    // The ids of a list model's items.
    template<typename Model>
    static QStringList Ids(const Model& model)
    {
        QStringList ids;
        for (const auto& item : model.Items()) {
            if constexpr (requires { item->id(); })
                ids << item->id();
            else
                ids << item->id;
        }
        return ids;
    }

    FakeCommunityService service;
    std::shared_ptr<FakeRequestSession> session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> installed = FakeRequestSession::Install(session, 1000);
};

} // namespace Quorbel::Testing
