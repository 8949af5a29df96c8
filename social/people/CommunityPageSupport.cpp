#include "social/people/CommunityPageSupport.h"

#include "api/users/IUserSession.h"
#include "platform/ui/Frame.h"
#include "shell/app/AppModel.h"
#include "shell/app/CoreFrame.h"
#include "shell/pages/CorePage.h"

#include <QLabel>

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

void GoBackLater(CorePage& page)
{
    QMetaObject::invokeMethod(
        &page,
        [&page] {
            if (Platform::Frame* const frame = page.get_PageFrame(); frame && frame->CanGoBack())
                frame->GoBack();
        },
        Qt::QueuedConnection);
}

QLabel* TitleLabel(QWidget* parent)
{
    auto* const label = new QLabel(parent);
    label->setObjectName(QStringLiteral("txtTitle"));
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace Quorbel::CommunityPageSupport
