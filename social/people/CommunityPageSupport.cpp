#include "social/people/CommunityPageSupport.h"

#include "api/signin/ISignInGate.h"
#include "api/users/IUserSession.h"
#include "platform/ui/Frame.h"
#include "shell/app/AppModel.h"
#include "shell/app/CoreFrame.h"
#include "shell/pages/CorePage.h"

namespace Quorbel::CommunityPageSupport {

std::shared_ptr<User> SignedInUser()
{
    const IUserSession* const session = IUserSession::Current();
    return session && session->IsRegistered() ? session->SignedInUser() : nullptr;
}

Platform::Frame* NavigationFrame(const CorePage& page)
{
    if (AppModel::IsInitialized())
        if (Platform::Frame* const root = AppModel::CurrentModel().RootFrame())
            return root;
    return page.get_PageFrame();
}

QCoro::Task<bool> PassSignInGate()
{
    if (SignedInUser())
        co_return true;
    const std::shared_ptr<ISignInGate> gate = ISignInGate::Current();
    if (!gate)
        co_return false;
    auto asking = gate->SignUp(false);
    co_return co_await asking;
}

} // namespace Quorbel::CommunityPageSupport
