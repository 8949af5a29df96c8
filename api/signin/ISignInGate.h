#pragma once

#include <QCoro/QCoroTask>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

namespace Quorbel {

// The sign-in gate of the community pages, which the social network
// implements and the program installs: every action that needs an account
// passes it first.
class ISignInGate {
public:
    using RegisteredHandler = std::function<void(const std::any& args)>;

    virtual ~ISignInGate() = default;

    // True at once when a user is signed in; otherwise shows the sign-in (its
    // sign-up form when isRequired) and answers whether the user signed in or
    // up there.
    virtual QCoro::Task<bool> SignUp(bool isRequired) = 0;
    // Raised when a user registers through the gate.
    virtual std::uint64_t SubscribeUserRegistered(RegisteredHandler handler) = 0;
    virtual void UnsubscribeUserRegistered(std::uint64_t token) = 0;

    // The installed gate, or null while none is (then nobody can sign in on
    // the way and actions that need an account do not run).
    static std::shared_ptr<ISignInGate> Current();
    static void SetCurrent(std::shared_ptr<ISignInGate> gate);
};

} // namespace Quorbel
