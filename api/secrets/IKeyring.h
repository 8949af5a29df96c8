#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

// The place where the program keeps its secrets (the user's API key, the
// access tokens of outside services): the desktop's secret service. Secrets
// never go to settings or files in the clear.
//
// Every operation fails with KeyringException when no secret service can be
// reached or it refuses the operation; a secret that is simply not there is
// no failure.
class IKeyring {
public:
    virtual ~IKeyring() = default;

    // The secret stored under name, or nothing when there is none.
    virtual QCoro::Task<std::optional<QString>> ReadAsync(QString name) = 0;
    // Stores the secret under name, replacing an earlier one.
    virtual QCoro::Task<void> WriteAsync(QString name, QString secret) = 0;
    // Removes the secret of name; removing one that is not there succeeds.
    virtual QCoro::Task<void> DeleteAsync(QString name) = 0;

    // The desktop's secret service, made on first use.
    static std::shared_ptr<IKeyring> System();
};

} // namespace Quorbel
