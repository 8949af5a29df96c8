/*
 * Stores the signed-in user in two places: the profile as a JSON file, the API key in the keyring.
 * Writing puts the file first and the keyring second, and reading joins the two again. Reading
 * calls the write path itself when it meets a key in the file, which moves that key out. A failed
 * file write is thrown to the caller, while a keyring failure is logged and leaves the profile
 * usable.
 */
#include "api/users/SignedInUserFile.h"

#include "api/secrets/IKeyring.h"
#include "core/files/IOException.h"
#include "core/files/StorageFolders.h"
#include "core/files/WholeFile.h"
#include "core/files/WriteFailures.h"
#include "core/json/DepthLimitedParse.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Quorbel {

SignedInUserFile::SignedInUserFile(std::shared_ptr<IKeyring> keyring) : m_keyring(std::move(keyring)) {}

QString SignedInUserFile::FullPath()
{
    return QDir(IO::StorageFolders::LocalFolder().Path()).filePath(RelativePath);
}

void SignedInUserFile::WriteFile(const nlohmann::json& json)
{
    const QString path = FullPath();
    // The write needs its folder, which does not exist before the first sign-in on a device.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray text = QByteArray::fromStdString(json.dump());
    const IO::WriteOutcome written = IO::WholeFile::Write(path, text);
    // Reported before the throw below, so a failure is recorded even if the caller swallows the
    // exception.
    IO::WriteFailures::Instance().Report(written);
    if (!written.Ok())
        throw IO::IOException(QStringLiteral("The user file could not be written: %1").arg(written.reason), path);
}

QCoro::Task<std::shared_ptr<User>> SignedInUserFile::ReadAsync()
{
    QFile file(FullPath());
    if (!file.open(QIODevice::ReadOnly))
        co_return std::shared_ptr<User>();
    // A user record is a few kilobytes: a file far past that is not ours.
    constexpr qint64 MaxFileBytes = 4LL * 1024 * 1024;
    // Asking for one byte more than the limit shows that a file is too long without loading all of
    // it.
    const QByteArray text = file.read(MaxFileBytes + 1);
    file.close();
    if (text.size() > MaxFileBytes) {
        qWarning() << "The stored user is longer than" << MaxFileBytes << "bytes and is ignored";
        co_return std::shared_ptr<User>();
    }
    auto user = std::make_shared<User>();
    try {
        const nlohmann::json json = Json::ParseDepthLimited(text.constData(), text.constData() + text.size());
        // The null literal written at sign-out parses well but is no object, so it ends here as no
        // user.
        if (!json.is_object())
            co_return std::shared_ptr<User>();
        json.get_to(*user);
    } catch (const std::exception& error) {
        qWarning() << "The stored user cannot be read and is ignored:" << error.what();
        co_return std::shared_ptr<User>();
    }

    if (!user->key.trimmed().isEmpty()) {
        // A key in the file itself: keep using it, but only in the keyring.
        try {
            // WriteAsync drops the key from the file and hands it to the keyring. If it throws,
            // the user is still returned with the key that was read.
            auto moving = WriteAsync(user);
            co_await moving;
        } catch (const std::exception& error) {
            qWarning() << "The stored user could not be rewritten without its key:" << error.what();
        }
        co_return user;
    }
    try {
        auto reading = m_keyring->ReadAsync(KeyName);
        // A keyring without an entry gives an empty key, which counts as signed out.
        user->key = (co_await reading).value_or(QString());
    } catch (const std::exception& error) {
        qWarning() << "The key of the stored user cannot be read from the keyring:" << error.what();
    }
    co_return user;
}

QCoro::Task<SignedInUserFile::KeyKept> SignedInUserFile::WriteAsync(std::shared_ptr<const User> user)
{
    if (!user) {
        // A throw here leaves the keyring untouched, so the key is removed only after the file
        // holds null.
        WriteFile(nullptr);
        try {
            auto deleting = m_keyring->DeleteAsync(KeyName);
            co_await deleting;
        } catch (const std::exception& error) {
            qWarning() << "The key could not be removed from the keyring:" << error.what();
            co_return KeyKept::NotKept;
        }
        co_return KeyKept::Kept;
    }

    nlohmann::json json = *user;
    // Only the JSON copy loses the key; the caller's record keeps it.
    json.erase("key");
    WriteFile(json);
    const QString key = user->key;
    try {
        // A blank key deletes the entry, so a key stored for an earlier user is not joined to this
        // profile on the next read.
        if (key.trimmed().isEmpty()) {
            auto deleting = m_keyring->DeleteAsync(KeyName);
            co_await deleting;
        } else {
            auto writing = m_keyring->WriteAsync(KeyName, key);
            co_await writing;
        }
    } catch (const std::exception& error) {
        qWarning() << "The keyring did not keep the key:" << error.what();
        co_return KeyKept::NotKept;
    }
    co_return KeyKept::Kept;
}

} // namespace Quorbel
