/*
 * Asks the kernel for the credentials of a socket's peer and compares the user id with this
 * process's effective one.
 */
#include "core/net/LocalPeer.h"

#include <sys/socket.h>
#include <unistd.h>

namespace Quorbel::Net {

std::optional<uid_t> LocalPeer::UserId(qintptr descriptor)
{
    if (descriptor < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool LocalPeer::IsThisUser(qintptr descriptor)
{
    const std::optional<uid_t> peer = UserId(descriptor);
    // No answer is no match; it never counts as user id 0.
    return peer && *peer == ::geteuid();
}

} // namespace Quorbel::Net
