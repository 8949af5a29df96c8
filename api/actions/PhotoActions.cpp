// The like, repost and saved-sticker actions of a photo.
#include "api/records/community/Photo.h"

#include "api/actions/ActionMessages.h"
#include "api/actions/PhotoExt.h"
#include "api/actions/SignInCheck.h"
#include "api/actions/SignedInRequest.h"
#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/records/common/LocalizedText.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/SimpleUser.h"

#include <algorithm>

namespace Quorbel {

// What one action sends and how it changes the photo; the steps are the same
// for all six.
class PhotoAction {
public:
    enum class ErrorMessage { Network, BlockedOrNetwork };

    struct Rule {
        QString (*url)(IUrlRequest&);
        const char* parameter;
        // Read before the sign-in prompt (the like pair) or after it.
        bool decideBeforePrompt;
        bool (*shouldSend)(const Photo&);
        void (*notSignedIn)(Photo&);
        void (*succeeded)(Photo&);
        // The state before the tap, after any failure.
        void (*restore)(Photo&);
        ErrorMessage serviceError;
        bool (*result)(const Photo&);
    };

    static QCoro::Task<bool> Run(Photo& photo, const Rule& rule);

    static void RaiseLikeNames(const Photo& photo)
    {
        Raise(photo, {"Is_LikeBrush", "LikeCountIsZeroVisibilityFunc", "LikeToVisibilityInv", "LikeToVisibility",
                      "LikeText", "RepostTextForeground"});
    }

    static void RaiseRepostNames(const Photo& photo)
    {
        Raise(photo, {"RepostCountIsZeroVisibilityFunc", "IsCanRepostBool", "IsPhotoRepostPBFunc", "RepostText",
                      "RepostTextForeground", "RepostToVisibility", "RepostToVisibilityInv"});
    }

    // One up or down; an absent count stays absent and none goes below zero.
    static std::optional<int> Counted(const std::optional<int>& count, int step)
    {
        if (!count)
            return count;
        return std::max(0, *count + step);
    }

private:
    static void Raise(const Photo& photo, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            photo.OnPropertyChanged(QString::fromLatin1(name));
    }

    static void ShowServiceError(const Photo& photo, const Rule& rule, const ResponceHandler<Responce>& handler);
};

void PhotoAction::ShowServiceError(const Photo& photo, const Rule& rule, const ResponceHandler<Responce>& handler)
{
    const std::shared_ptr<Responce>& answer = handler.Result();
    const QString reason = answer ? answer->reason() : QString();
    switch (rule.serviceError) {
    case ErrorMessage::BlockedOrNetwork:
        if (reason == QLatin1String("user_action_blocked")) {
            const QString owner = photo.user() ? photo.user()->usernameShowXAml() : QString();
            ActionMessages::Show(LocalizedText("user_blocked_you", "%s blocked you.", owner));
            return;
        }
        break;
    case ErrorMessage::Network:
        break;
    }
    ActionMessages::Show(FailureText::Of(handler));
}

QCoro::Task<bool> PhotoAction::Run(Photo& photo, const Rule& rule)
{
    if (photo.actionInProgress)
        co_return rule.result(photo);
    // A page may drop the photo while the request runs.
    const std::shared_ptr<Photo> keep = photo.weak_from_this().lock();
    photo.actionInProgress = true;
    struct ClearFlag {
        Photo& photo;
        ~ClearFlag() { photo.actionInProgress = false; }
    } clear{photo};

    bool send = rule.decideBeforePrompt && rule.shouldSend(photo);
    auto asking = EnsureSignedIn();
    if (!co_await asking) {
        rule.notSignedIn(photo);
        co_return rule.result(photo);
    }
    if (!rule.decideBeforePrompt)
        send = rule.shouldSend(photo);
    if (!send)
        co_return rule.result(photo);

    RequestController controller(rule.url, BaseRequestController::Type::Post);
    const QString parameter = QString::fromLatin1(rule.parameter);
    controller.Parameters().Set(parameter, photo.id());
    controller.PostParam = RequestParameters{{parameter, photo.id()}};

    HttpAnswer answer;
    std::exception_ptr failure;
    try {
        auto sending = SendSigningInAgain(controller);
        answer = co_await sending;
    } catch (...) {
        // No answer came: the connection failed, timed out or was refused.
        failure = std::current_exception();
    }
    if (failure) {
        // An answer lost after the request went out: the service may have
        // made the change, so the photo takes the service's state before the
        // action is offered again; else the state from before the tap.
        if (!FailureText::AnswerLost(failure) || !keep) {
            rule.restore(photo);
        } else {
            auto reloading = PhotoExt::UpdatePhoto(keep);
            if (co_await reloading) {
                RaiseLikeNames(photo);
                RaiseRepostNames(photo);
            } else {
                rule.restore(photo);
            }
        }
        ActionMessages::ShowFailure(failure);
        co_return rule.result(photo);
    }

    try {
        const ResponceHandler<Responce> handler(answer);
        // A body of null says nothing about the action, so it is no success.
        if (!handler.Error() && handler.Result()) {
            rule.succeeded(photo);
        } else {
            rule.restore(photo);
            ShowServiceError(photo, rule, handler);
        }
    } catch (...) {
        rule.restore(photo);
    }
    co_return rule.result(photo);
}

namespace {

bool Liked(const Photo& photo) { return photo.IsLiked().value_or(false); }
bool Reposted(const Photo& photo) { return photo.is_reposted().value_or(false); }
bool Saved(const Photo& photo) { return photo.is_saved().value_or(false); }
void NoChange(Photo&) {}

const PhotoAction::Rule LikeRule{
    &QuorbelRequestUrlConstructor::GetLikePhotoUrl,
    "id",
    true,
    [](const Photo& photo) { return !Liked(photo); },
    [](Photo& photo) { photo.set_is_liked(false); },
    [](Photo& photo) {
        photo.set_likes_count(PhotoAction::Counted(photo.likes_count(), +1));
        photo.set_is_liked(true);
        PhotoAction::RaiseLikeNames(photo);
    },
    [](Photo& photo) { photo.set_is_liked(false); },
    PhotoAction::ErrorMessage::BlockedOrNetwork,
    &Liked,
};

const PhotoAction::Rule UnLikeRule{
    &QuorbelRequestUrlConstructor::GetUnlikeUrl,
    "id",
    true,
    &Liked,
    &NoChange,
    [](Photo& photo) {
        photo.set_is_liked(false);
        photo.set_likes_count(PhotoAction::Counted(photo.likes_count(), -1));
        PhotoAction::RaiseLikeNames(photo);
    },
    [](Photo& photo) { photo.set_is_liked(true); },
    PhotoAction::ErrorMessage::Network,
    &Liked,
};

// A photo already reposted stays reposted and nothing is sent.
const PhotoAction::Rule RepostRule{
    &QuorbelRequestUrlConstructor::GetRepostPhotoUrl,
    "id",
    false,
    [](const Photo& photo) { return !Reposted(photo); },
    [](Photo& photo) { photo.set_is_reposted(false); },
    [](Photo& photo) {
        photo.set_reposts_count(PhotoAction::Counted(photo.reposts_count(), +1));
        photo.set_is_reposted(true);
        PhotoAction::RaiseRepostNames(photo);
    },
    [](Photo& photo) { photo.set_is_reposted(false); },
    PhotoAction::ErrorMessage::BlockedOrNetwork,
    &Reposted,
};

// Sent unless the photo is known not to be reposted (an absent state is sent).
const PhotoAction::Rule UnrepostRule{
    &QuorbelRequestUrlConstructor::GetUnrepostUrl,
    "id",
    false,
    [](const Photo& photo) { return photo.is_reposted() != false; },
    &NoChange,
    [](Photo& photo) {
        photo.set_is_reposted(false);
        photo.set_reposts_count(PhotoAction::Counted(photo.reposts_count(), -1));
        PhotoAction::RaiseRepostNames(photo);
    },
    [](Photo& photo) { photo.set_is_reposted(true); },
    PhotoAction::ErrorMessage::Network,
    &Reposted,
};

const PhotoAction::Rule SaveStickerRule{
    &QuorbelRequestUrlConstructor::GetSaveStickerUrl,
    "sticker_id",
    false,
    [](const Photo& photo) { return !Saved(photo); },
    [](Photo& photo) { photo.set_IsSaved(false); },
    [](Photo& photo) { photo.set_IsSaved(true); },
    [](Photo& photo) { photo.set_IsSaved(false); },
    PhotoAction::ErrorMessage::Network,
    &Saved,
};

const PhotoAction::Rule UnSaveStickerRule{
    &QuorbelRequestUrlConstructor::GetUnSaveStickerUrl,
    "id",
    false,
    &Saved,
    [](Photo& photo) { photo.set_IsSaved(true); },
    [](Photo& photo) { photo.set_IsSaved(false); },
    [](Photo& photo) { photo.set_IsSaved(true); },
    PhotoAction::ErrorMessage::Network,
    &Saved,
};

} // namespace

QCoro::Task<bool> Photo::LikePhoto() { return PhotoAction::Run(*this, LikeRule); }
QCoro::Task<bool> Photo::UnLikePhoto() { return PhotoAction::Run(*this, UnLikeRule); }
QCoro::Task<bool> Photo::RepostPhoto() { return PhotoAction::Run(*this, RepostRule); }
QCoro::Task<bool> Photo::UnrepostPhoto() { return PhotoAction::Run(*this, UnrepostRule); }

QCoro::Task<void> Photo::SaveSticker()
{
    auto running = PhotoAction::Run(*this, SaveStickerRule);
    co_await running;
}

QCoro::Task<void> Photo::UnSaveSticker()
{
    auto running = PhotoAction::Run(*this, UnSaveStickerRule);
    co_await running;
}

} // namespace Quorbel
