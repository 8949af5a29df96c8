#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

class CorePage;
class User;

namespace Platform {
class Frame;
}

// What the profile and people pages share.
namespace CommunityPageSupport {

// The signed-in user (with a key), or null.
std::shared_ptr<User> SignedInUser();
// Where the page opens further pages: the root frame, over the home page
// that may host the page in a section frame; else the page's own frame.
Platform::Frame* NavigationFrame(const CorePage& page);
// True at once when a user is signed in; otherwise asks through the sign-in
// gate (without its sign-up form) and answers whether the user signed in.
QCoro::Task<bool> PassSignInGate();

} // namespace CommunityPageSupport

} // namespace Quorbel
