#pragma once

#include "api/outside/IOutsideTokens.h"
#include "core/net/WebException.h"

#include <QString>

#include <map>

namespace Quorbel::Testing {

// Outside accounts kept in memory; the sign-in does what the test says and
// counts how often it ran.
class FakeCloudAccounts final : public IOutsideTokens {
public:
    // Unreachable: the sign-in's own request found no connection.
    enum class SignIn { Stores, Refuses, SaysYesStoresNothing, Unreachable };

    explicit FakeCloudAccounts(QString issued) : Issued(std::move(issued)) {}

    QCoro::Task<bool> SignInAsync(OutsideAccount account) override
    {
        ++SignIns;
        if (Answer == SignIn::Unreachable)
            throw Net::WebException(Net::WebExceptionStatus::ConnectFailure, QStringLiteral("Connection refused"));
        if (Answer == SignIn::Stores)
            Tokens[account] = Issued;
        co_return Answer != SignIn::Refuses;
    }
    QCoro::Task<std::optional<QString>> ReadTokenAsync(OutsideAccount account) override
    {
        const auto found = Tokens.find(account);
        co_return found == Tokens.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    QCoro::Task<void> RemoveTokenAsync(OutsideAccount account) override
    {
        Tokens.erase(account);
        co_return;
    }
    QCoro::Task<void> StoreTokenAsync(OutsideAccount account, QString token) override
    {
        Tokens[account] = token;
        co_return;
    }

    // The token a sign-in that stores one keeps.
    const QString Issued;
    SignIn Answer = SignIn::Stores;
    int SignIns = 0;
    std::map<OutsideAccount, QString> Tokens;
};

} // namespace Quorbel::Testing
