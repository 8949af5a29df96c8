/*
 * Supplies one notifications tab with its pages by driving the shared controller. RequestAsync
 * awaits the page at which the stream's request stands and repacks it as the answer of the base
 * list, while NextPage moves that request towards older items. Refresh and Reload set the
 * controller's state first and then hand over to the base class.
 */
#include "social/notifications/NotificationsDataModel.h"

#include "social/notifications/NotificationsController.h"

namespace Quorbel {

NotificationsDataModel::NotificationsDataModel(NotificationType type, QObject* parent)
    : BaseNetworkDataModel(parent), notificationType(type)
{
    Initialize();
}

void NotificationsDataModel::Reload()
{
    if (Items().isEmpty()) {
        NotificationsController& controller = *NotificationsController::get_Instance();
        if (notificationType == NotificationType::Me)
            controller.ReloadOwnNotifications();
        else
            controller.ReloadFollowingNotifications();
    }
    BaseNetworkDataModel::Reload();
}

QCoro::Task<void> NotificationsDataModel::Refresh()
{
    // The request has to stand at the newest page before the base class refreshes, because
    // RequestAsync fetches from wherever it stands.
    NotificationsController& controller = *NotificationsController::get_Instance();
    if (notificationType == NotificationType::Me)
        controller.RefreshMeNotifications();
    else if (notificationType == NotificationType::Following)
        controller.RefreshFollowingNotifications();
    auto refresh = BaseNetworkDataModel::Refresh();
    co_await refresh;
}

QCoro::Task<std::optional<NotificationsDataModel::Answer>> NotificationsDataModel::RequestAsync(
    CancellationToken token)
{
    if (notificationType == NotificationType::None)
        co_return std::nullopt;
    const auto controller = NotificationsController::get_Instance();
    std::shared_ptr<NotificationsHandlerArray> page;
    if (notificationType == NotificationType::Me) {
        auto request = controller->GetNewOwnNotifications(std::move(token));
        page = co_await request;
    } else {
        auto request = controller->GetNewFollowingNotifications(std::move(token));
        page = co_await request;
    }
    Answer answer;
    answer.Error = page->Error();
    // An empty page still counts as a result; without a failure, HasResult is false just when the
    // page carries no row list at all.
    answer.HasResult = page->Rows.has_value() || page->Error();
    answer.Response = page->Response();
    co_return answer;
}

void NotificationsDataModel::NextPage()
{
    // With no row in the list there is nothing to page on from, so the request stays put.
    if (Items().isEmpty())
        return;
    NotificationsController& controller = *NotificationsController::get_Instance();
    if (notificationType == NotificationType::Me)
        controller.NextPageForMe();
    else
        controller.NextPageForFollower();
}

} // namespace Quorbel
