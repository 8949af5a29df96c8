#pragma once

#include <QtGlobal>

#include <optional>

#include <sys/types.h>

namespace Quorbel::Net {

// The other end of a connected local (Unix domain) socket, as the system
// names it: the user id of the process that connected, or, from the
// connecting side, of the one that listens.
class LocalPeer {
public:
    static std::optional<uid_t> UserId(qintptr descriptor);
    // Whether the other end runs as this program's user; false when the
    // system cannot say.
    static bool IsThisUser(qintptr descriptor);
};

} // namespace Quorbel::Net
