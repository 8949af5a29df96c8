#pragma once

#include <QString>

namespace Quorbel::IO {

// A folder that only its owner can enter: where a name another user of the
// machine could take first (a socket, a lock) must live.
class PrivateFolder {
public:
    // Whether the path is a folder itself (not a link to one), owned by this
    // user, that no one else may enter or write.
    static bool IsPrivate(const QString& path);

    // Makes the folder (and its missing parents) if needed and takes group
    // and others' access from it. False with the reason when it is not
    // private afterwards: it could not be made, or belongs to someone else.
    static bool Ensure(const QString& path, QString* reason = nullptr);
};

} // namespace Quorbel::IO
