#pragma once

#include "api/users/IUserSession.h"
#include "api/users/User.h"

#include <memory>

namespace Quorbel::Testing {

// Installs a session with the given user signed in (or nobody) for the
// life of the object.
class SignedInSession : public IUserSession {
public:
    // The member is set before the session becomes current, so nobody can see it without its user.
    explicit SignedInSession(std::shared_ptr<User> user) : user(std::move(user)) { IUserSession::SetCurrent(this); }
    // Leaves no current session instead of bringing back an earlier one, so two must not overlap.
    ~SignedInSession() override { IUserSession::SetCurrent(nullptr); }
    // A copy's destructor would clear the session while the first object is still in use.
    SignedInSession(const SignedInSession&) = delete;
    SignedInSession& operator=(const SignedInSession&) = delete;

    bool IsRegistered() const override { return user != nullptr; }
    std::shared_ptr<User> SignedInUser() const override { return user; }
    QString DefaultAvatarUrl() const override { return {}; }
    void StartSaveUserData(std::shared_ptr<User>) override {}

private:
    std::shared_ptr<User> user;
};

inline std::shared_ptr<User> MakeUser(const QString& id, const QString& username)
{
    auto user = std::make_shared<User>();
    user->set_id(id);
    user->set_username(username);
    return user;
}

} // namespace Quorbel::Testing
