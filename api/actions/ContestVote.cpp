// The vote of a contest entry.
#include "api/records/community/ContestPhoto.h"

#include "api/actions/PhotoExt.h"
#include "api/actions/SignInCheck.h"
#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/answers/UnsettledChange.h"
#include "api/records/community/Photo.h"
#include "api/requests/ReadBack.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/SimpleUser.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/helpers/RelayCommands.h"
#include "core/async/FireAndForget.h"
#include "texts/AppResources.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

// Whether the service counted the user's vote for the photo: the entries
// left to vote on leave out those voted for, so a photo missing from them
// was voted for. Nothing when the list cannot be read.
QCoro::Task<std::optional<bool>> VoteCounted(QString contestName, QString photoId)
{
    const RequestParameters query{{QStringLiteral("id"), contestName},
                                  {QStringLiteral("state"), QStringLiteral("voting")},
                                  {QStringLiteral("offset"), QStringLiteral("0")},
                                  {QStringLiteral("limit"), QStringLiteral("-1")}};
    const std::string wanted = photoId.toStdString();
    auto asking = ReadBack::Ask(&QuorbelRequestUrlConstructor::GetContestSubmissions, query,
                                [wanted](const nlohmann::json& body) -> std::optional<bool> {
                                    const nlohmann::json* const entries = ReadBack::Response(body);
                                    if (!entries || !entries->is_array())
                                        return std::nullopt;
                                    for (const nlohmann::json& entry : *entries)
                                        if (entry.is_object() && entry.value("id", std::string()) == wanted)
                                            return false;
                                    return true;
                                });
    co_return co_await asking;
}

} // namespace

const std::shared_ptr<ICommand>& ContestPhoto::VoteCommand()
{
    if (!voteCommand) {
        // A view may keep the command after the list dropped a shared entry;
        // then the command does nothing.
        const std::weak_ptr<ContestPhoto> weak = weak_from_this();
        const bool shared = !weak.expired();
        const auto entry = [this, weak, shared]() -> ContestPhoto* { return shared ? weak.lock().get() : this; };
        voteCommand = std::make_shared<RelayCommands>(
            [entry](const QVariant& parameter) {
                if (ContestPhoto* self = entry())
                    FireAndForget(self->Vote(parameter.toString()));
            },
            [entry](const QVariant&) {
                const ContestPhoto* self = entry();
                return self && self->CanVote();
            });
    }
    return voteCommand;
}

void ContestPhoto::Counted()
{
    set_votes_count(votesCount + 1);
    set_Is_voted(true);
    voteFailure.clear();
}

QCoro::Task<ContestPhoto::VoteOutcome> ContestPhoto::Vote(QString contestName)
{
    const std::shared_ptr<ContestPhoto> keep = weak_from_this().lock();
    auto asking = EnsureSignedIn();
    if (!co_await asking)
        co_return VoteOutcome::NotSent;
    if (!photo)
        co_return VoteOutcome::NotSent;
    VoteOutcome outcome = VoteOutcome::Refused;
    if (unsettledVote.IsUnsettled()) {
        // The last vote's answer never came and the service could not be
        // asked then: it is asked now, and the vote goes out only when the
        // service does not have it.
        isRequest = false;
        auto settling = unsettledVote.Settle();
        const UnsettledChange::Outcome settled = co_await settling;
        isRequest = true;
        if (settled == UnsettledChange::Outcome::Made) {
            Counted();
            co_return VoteOutcome::Counted;
        }
        if (settled == UnsettledChange::Outcome::Unknown) {
            voteFailure = AppResources::change_check_failed();
            co_return VoteOutcome::Refused;
        }
    }

    RequestController controller(&QuorbelRequestUrlConstructor::GetVoteContestUrl, BaseRequestController::Type::Post);
    controller.Parameters().Set(QStringLiteral("id"), contestName);
    controller.PostParam = RequestParameters{{QStringLiteral("photo_id"), photo->id()}};
    isRequest = false;
    voteFailure.clear();
    std::exception_ptr lost;
    try {
        auto sending = controller.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<Responce> handler(answer);
        // A body of null does not say the vote was taken.
        if (!handler.Error() && handler.Result()) {
            Counted();
            auto logging = LogToAnalytics(contestName, ContestKind, photo);
            FireAndForget(std::move(logging));
            outcome = VoteOutcome::Counted;
        } else {
            voteFailure = FailureText::Of(handler);
        }
    } catch (...) {
        // The vote is not counted and nothing is shown; the button works again.
        voteFailure = FailureText::Of(std::current_exception());
        if (FailureText::AnswerLost(std::current_exception()))
            lost = std::current_exception();
    }
    if (lost) {
        // The service may have counted the vote though its answer never
        // came: the entries left to vote on tell, before the button is
        // offered again.
        unsettledVote.Left([contestName, photoId = photo->id()] { return VoteCounted(contestName, photoId); });
        auto settling = unsettledVote.Settle();
        const UnsettledChange::Outcome settled = co_await settling;
        switch (settled) {
        case UnsettledChange::Outcome::Made:
            Counted();
            outcome = VoteOutcome::Counted;
            break;
        case UnsettledChange::Outcome::Send:
            voteFailure = AppResources::change_not_made_after_check();
            break;
        case UnsettledChange::Outcome::Unknown:
            voteFailure = AppResources::change_check_failed();
            break;
        }
    }
    isRequest = true;
    co_return outcome;
}

QCoro::Task<void> ContestPhoto::LogToAnalytics(QString contestName, QString contestKind,
                                               std::shared_ptr<Photo> contestPhoto)
{
    if (!contestPhoto)
        co_return;
    auto reloading = PhotoExt::FullPhotoUpdate(contestPhoto);
    const bool reloaded = co_await reloading;
    const QString userId = reloaded && contestPhoto->user() ? contestPhoto->user()->id() : QString();
    AnalyticsLogger::Instance().ContestVote(contestName, contestKind, contestPhoto->id(), userId);
}

} // namespace Quorbel
