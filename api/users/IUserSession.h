#pragma once

#include <QString>

#include <memory>

namespace Quorbel {

class User;

// What the user records read of the client: the signed-in user and the
// settings' default avatar. The community client installs itself; without
// one, nobody is signed in.
class IUserSession {
public:
    virtual ~IUserSession() = default;

    // A user is signed in with a key that is not blank.
    virtual bool IsRegistered() const = 0;
    // The signed-in user, or null.
    virtual std::shared_ptr<User> SignedInUser() const = 0;
    // The avatar address of the settings for users without a picture.
    virtual QString DefaultAvatarUrl() const = 0;
    // Makes the record the signed-in user and writes it to the user file in
    // the background.
    virtual void StartSaveUserData(std::shared_ptr<User> user) = 0;

    // The installed session, or null.
    static IUserSession* Current();
    // The session must outlive its installation; null removes it.
    static void SetCurrent(IUserSession* session);
};

} // namespace Quorbel
