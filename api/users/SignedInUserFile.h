#pragma once

#include "api/users/User.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

class IKeyring;

// The signed-in user kept on the device: the profile in "QBuser_data\user.json"
// under the local folder (the JSON literal null after a sign-out), the API key
// in the keyring under KeyName. The file never holds the key.
class SignedInUserFile {
public:
    static inline const QString RelativePath = QStringLiteral("QBuser_data/user.json");
    static inline const QString KeyName = QStringLiteral("community/api-key");

    explicit SignedInUserFile(std::shared_ptr<IKeyring> keyring);

    static QString FullPath();

    // The stored user with the key from the keyring; null when the file is
    // absent, empty, null or unreadable. A key the keyring cannot give leaves
    // the user without one (signed out). A key found in the file itself is
    // used, moved to the keyring and dropped from the file.
    QCoro::Task<std::shared_ptr<User>> ReadAsync();

    enum class KeyKept { Kept, NotKept };
    // Writes the user (null writes the JSON null and removes the key) to the
    // file, replacing it whole, and the key to the keyring. Answers NotKept
    // when the keyring refused the key: the file is written all the same,
    // without the key. A file that cannot be written raises IOException.
    QCoro::Task<KeyKept> WriteAsync(std::shared_ptr<const User> user);

private:
    static void WriteFile(const nlohmann::json& json);

    std::shared_ptr<IKeyring> m_keyring;
};

} // namespace Quorbel
