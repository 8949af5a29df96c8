#pragma once

#include <QString>

#include <optional>

namespace Quorbel {

// What the URL builders read of the signed-in user and the downloaded
// settings. The community client implements it; tests use a plain fake.
class IUrlSession {
public:
    virtual ~IUrlSession() = default;

    // A user is signed in with a key that is not blank.
    virtual bool IsRegistered() const = 0;
    // The signed-in user's mature flag; nothing while no user object is held.
    virtual std::optional<bool> UserMature() const = 0;
    // The hashtag of the anonymous feed, kept once chosen.
    virtual QString MyNetworkTag() const = 0;
};

} // namespace Quorbel
