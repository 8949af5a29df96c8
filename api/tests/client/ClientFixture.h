#pragma once

// What the tests of the community client share: the fake service with its
// sign-in routes, an in-memory keyring, and clients whose built-in address is
// the fake, so that nothing leaves 127.0.0.1.
#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/requests/IRequestSession.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/secrets/KeyringException.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeSignIn.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Testing {

// A desktop without a secret service.
class FailingKeyring final : public IKeyring {
public:
    QCoro::Task<std::optional<QString>> ReadAsync(QString) override
    {
        throw KeyringException("no secret service");
        co_return std::nullopt;
    }
    QCoro::Task<void> WriteAsync(QString, QString) override
    {
        throw KeyringException("no secret service");
        co_return;
    }
    QCoro::Task<void> DeleteAsync(QString) override
    {
        throw KeyringException("no secret service");
        co_return;
    }
};

class ClientFixture : public testing::Test {
protected:
    void SetUp() override
    {
        FakeSignIn::AddRoutes(service);
        RequestSettings request;
        request.DefaultBaseAddress = service.BaseUrl();
        request.TransferTimeoutMs = 3000;
        RequestSettings::SetCurrent(request);
        ClientDefaults::SetCurrent(ClientDefaults::FromLocalSettings());
    }

    void TearDown() override
    {
        IRequestSession::SetCurrent(nullptr);
        RequestSettings::SetCurrent(RequestSettings{});
        ClientDefaults::SetCurrent(ClientDefaults::FromLocalSettings());
    }

    // A client over the keyring (the fixture's own by default), installed as
    // the session, telling its messages to `notices`.
    std::shared_ptr<Merovant> NewClient(std::shared_ptr<IKeyring> over = nullptr, ClientHooks hooks = {})
    {
        auto client = Merovant::Create(over ? over : keyring);
        if (!hooks.NotifyUser)
            hooks.NotifyUser = [this](const QString& message) { notices << message; };
        client->SetHooks(std::move(hooks));
        client->Install();
        return client;
    }

    template <typename T>
    static T Run(QCoro::Task<T>&& task)
    {
        return Settle(task).Value();
    }
    static void Run(QCoro::Task<void>&& task)
    {
        const TaskOutcome<void> outcome = Settle(task);
        if (outcome.Exception())
            std::rethrow_exception(outcome.Exception());
    }

    // The user file as stored.
    static QByteArray UserFileText()
    {
        QFile file(SignedInUserFile::FullPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakeCommunityService service;
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    QStringList notices;
};

} // namespace Quorbel::Testing
