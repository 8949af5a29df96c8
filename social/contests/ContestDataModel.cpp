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
    auto request = type == ContestType::voting      ? controller->GetVotingContestsAsync(std::move(token))
                   : type == ContestType::accepting ? controller->GetChallangesContestsAsync(std::move(token))
                   : type == ContestType::ended     ? controller->GetEndedContestsAsync(std::move(token))
                                                    : controller->GetContestsAsync(std::move(token));
    const std::shared_ptr<ContestResponceHandler> page = co_await request;
    co_return Answer::Items(page->Response());
}

} // namespace Quorbel
