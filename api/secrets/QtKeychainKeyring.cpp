/*
 * Reads, writes and deletes secrets through QtKeychain, one job per operation, all under the same
 * service name. Each method sets up a local job, awaits Run and then turns the job's error into a
 * result or a KeyringException.
 */
#include "api/secrets/QtKeychainKeyring.h"

#include "api/secrets/KeyringException.h"

#include <qt6keychain/keychain.h>

#include <QCoro/QCoroSignal>

namespace Quorbel {

namespace {

// Starts the job and waits until it has finished; the caller owns the job.
QCoro::Task<void> Run(QKeychain::Job& job)
{
    // The job is a local of the calling coroutine, so it must not delete itself. With the fallback
    // off, a missing secret service gives an error instead of storage in plain text.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    // The wait is set up before the start so that the signal cannot be missed.
    auto finishing = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await finishing;
}

[[noreturn]] void Fail(const char* what, const QString& detail)
{
    throw KeyringException(std::string(what) + ": " + detail.toStdString());
}

} // namespace

QCoro::Task<std::optional<QString>> QtKeychainKeyring::ReadAsync(QString name)
{
    QKeychain::ReadPasswordJob job(ServiceName);
    job.setKey(name);
    co_await Run(job);
    switch (job.error()) {
    case QKeychain::NoError: co_return job.textData();
    case QKeychain::EntryNotFound: co_return std::nullopt;
    default: Fail("the secret service could not read a secret", job.errorString());
    }
}

QCoro::Task<void> QtKeychainKeyring::WriteAsync(QString name, QString secret)
{
    QKeychain::WritePasswordJob job(ServiceName);
    job.setKey(name);
    job.setTextData(secret);
    co_await Run(job);
    if (job.error() != QKeychain::NoError)
        Fail("the secret service could not keep a secret", job.errorString());
}

QCoro::Task<void> QtKeychainKeyring::DeleteAsync(QString name)
{
    QKeychain::DeletePasswordJob job(ServiceName);
    job.setKey(name);
    co_await Run(job);
    // An entry that is already gone counts as removed.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        Fail("the secret service could not remove a secret", job.errorString());
}

std::shared_ptr<IKeyring> IKeyring::System()
{
    static const std::shared_ptr<IKeyring> keyring = std::make_shared<QtKeychainKeyring>();
    return keyring;
}

} // namespace Quorbel
