/*
 * Feeds a contest list from the shared request controller: the phase fixed at construction decides
 * which request RequestAsync awaits, and that one response becomes the model's items. Reload
 * empties the controller's store before the base class starts over.
 */
#include "social/contests/ContestDataModel.h"

#include "social/contests/ContestRequestController.h"

namespace Quorbel {

ContestDataModel::ContestDataModel(ContestType type, QObject* parent) : BaseNetworkDataModel(parent), type(type)
{
    Initialize();
}

void ContestDataModel::Reload()
{
    ContestRequestController::CleanUp();
    BaseNetworkDataModel::Reload();
}

QCoro::Task<std::optional<ContestDataModel::Answer>> ContestDataModel::RequestAsync(CancellationToken token)
{
    const auto controller = ContestRequestController::Instance();
    std::shared_ptr<ContestResponceHandler> page;
    if (type == ContestType::voting) {
        auto request = controller->GetVotingContestsAsync(std::move(token));
        page = co_await request;
    } else if (type == ContestType::accepting) {
        auto request = controller->GetChallangesContestsAsync(std::move(token));
        page = co_await request;
    } else if (type == ContestType::ended) {
        auto request = controller->GetEndedContestsAsync(std::move(token));
        page = co_await request;
    } else {
        // ContestType::None, like a value not named above, asks for the whole list. The token is
        // moved in just one branch, so each call hands it on once.
        auto request = controller->GetContestsAsync(std::move(token));
        page = co_await request;
    }
    co_return Answer::Items(page->Response());
}

} // namespace Quorbel
