/*
 * Asks the service for the user's entries to one contest and flattens the three outcome groups
 * into a single list, marking each photo with the outcome it came from. A missing group, entry or
 * photo throws, so whoever awaits the task gets the whole list or an exception, not a part of it.
 */
#include "social/contests/MySubmissionsRequestController.h"

#include "api/records/community/MySubmissionsResponse.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "social/contests/GroupedAnswer.h"

#include <stdexcept>

namespace Quorbel {

namespace {

// The photos of one outcome, typed; a missing list, entry or photo fails the
// request.
QList<std::shared_ptr<MySubmissionPhoto>> Photos(const Records::SharedList<MySubmissionItem>& items,
                                                 AcceptingContestType type)
{
    if (!items)
        throw std::runtime_error("The entries answer lacks an outcome");
    QList<std::shared_ptr<MySubmissionPhoto>> photos;
    for (const auto& item : *items) {
        if (!item || !item->photo)
            throw std::runtime_error("The entries answer holds an entry without its photo");
        // The outcome is known here only from the group the item came in; written onto the photo,
        // it survives the joining of the lists.
        item->photo->submissionType = type;
        if (type == AcceptingContestType::rejected)
            item->photo->rejectReason = item->reason;
        photos << item->photo;
    }
    return photos;
}

} // namespace

std::shared_ptr<MySubmissionsRequestController> MySubmissionsRequestController::Instance()
{
    static const auto instance = std::make_shared<MySubmissionsRequestController>();
    return instance;
}

QCoro::Task<std::shared_ptr<MySubmissionResponceHandler>> MySubmissionsRequestController::GetMySubmissionsAsync(
    QString ContestName, CancellationToken token)
{
    // A request object of its own per call: two contests asked at once each
    // send their own name.
    RequestController request(&QuorbelRequestUrlConstructor::GetContestSubmissions, BaseRequestController::Type::Get);
    request.SetRequestProparties(
        RequestParameters{{QStringLiteral("id"), ContestName}, {QStringLiteral("state"), QStringLiteral("accepting")}});
    auto sending = request.DoRequestAsync(std::move(token));
    const HttpAnswer answer = co_await sending;
    const std::shared_ptr<MySubmissionData> groups =
        GroupedAnswer<MySubmissionsResponse>(answer, "The entries answer holds no outcomes");
    // The order of these calls is the order of the result: 2 accepted, 1 rejected and 3 under
    // review take positions 0 to 1, 2, and 3 to 5.
    QList<std::shared_ptr<MySubmissionPhoto>> photos = Photos(groups->accepted, AcceptingContestType::accepted);
    photos += Photos(groups->rejected, AcceptingContestType::rejected);
    photos += Photos(groups->reviewing, AcceptingContestType::reviewing);
    co_return std::make_shared<MySubmissionResponceHandler>(std::move(photos));
}

} // namespace Quorbel
