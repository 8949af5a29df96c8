/*
 * Feeds a list model with the entries to one contest: a request goes through the shared controller
 * with the contest's id, and the photos it brings become the items of a single answer.
 */
#include "social/contests/MySubmissionsDataModel.h"

#include "social/contests/MySubmissionsRequestController.h"

namespace Quorbel {

MySubmissionsDataModel::MySubmissionsDataModel(QString contestID, QObject* parent)
    : BaseNetworkDataModel(parent), contestID(std::move(contestID))
{
    Initialize();
}

QCoro::Task<std::optional<MySubmissionsDataModel::Answer>> MySubmissionsDataModel::RequestAsync(
    CancellationToken token)
{
    auto request = MySubmissionsRequestController::Instance()->GetMySubmissionsAsync(contestID, std::move(token));
    const std::shared_ptr<MySubmissionResponceHandler> page = co_await request;
    co_return Answer::Items(page->Response());
}

} // namespace Quorbel
