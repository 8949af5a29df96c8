#include "social/share/PostsLeftUnderWay.h"

#include "api/answers/ResponceHandler.h"
#include "api/answers/ResponceHandlerArray.h"
#include "api/client/Merovant.h"
#include "api/records/community/Photo.h"
#include "api/records/community/PhotoStickerCombine.h"
#include "api/records/community/ServerTime.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "core/files/TempStream.h"
#include "core/files/WFile.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"
#include "texts/TextPlaceholders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

namespace Quorbel::Social {

namespace {

Q_LOGGING_CATEGORY(QuorbelPostsLeft, "quorbel.posts.left")

using Post = PostsUnderWay::Post;
using C = QuorbelRequestUrlConstructor;

// The service's clock and ours may differ by this much.
constexpr qint64 ClockSlackSecs = 10 * 60;
// The newest posts looked through: a post left under way is among the
// latest the user made.
const QString NewestPosts = QStringLiteral("40");

bool IsSticker(const Post& post) { return post.Target == QLatin1String("sticker"); }

} // namespace

QString PostsLeftUnderWay::TemporaryCopy(const Post& post)
{
    if (post.Picture.isEmpty() || !QFileInfo(post.Picture).isFile())
        return {};
    const QString suffix = QFileInfo(post.Picture).suffix();
    // The temporary folder's own path on disk: the folder's name alone
    // would copy into whatever folder the program was started from.
    const QString copy = IO::WFile(IO::TempStream::GenerateTempFilePath(
                                       IO::TempStream::GenerateTempFileName()
                                       + (suffix.isEmpty() ? QString() : u'.' + suffix)))
                             .FileFullPath();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    return QFile::copy(post.Picture, copy) ? copy : QString();
}

std::shared_ptr<Photo> PostsLeftUnderWay::Find(const Post& post, const QList<std::shared_ptr<Photo>>& posts)
{
    const QString caption = post.Caption.trimmed();
    for (const std::shared_ptr<Photo>& candidate : posts) {
        if (!candidate || candidate->IsSticker() != IsSticker(post))
            continue;
        // The caption as sent; the title reading adds missing tags.
        if (candidate->mainTitle().trimmed() != caption)
            continue;
        // An older post of the same words is not this one.
        const std::optional<QDateTime> made = ServerTime::Parse(candidate->created());
        if (made && post.Started.isValid() && made->secsTo(post.Started) > ClockSlackSecs)
            continue;
        return candidate;
    }
    return nullptr;
}

QCoro::Task<std::pair<PostsLeftUnderWay::Outcome, std::shared_ptr<Photo>>> PostsLeftUnderWay::LookUp(Post post)
{
    try {
        QList<std::shared_ptr<Photo>> posts;
        if (IsSticker(post)) {
            RequestController request(&C::GetUserPublicPhotosStickersUrl, RequestController::Type::Get);
            request.SetGetParam(RequestParameters{{QStringLiteral("id"), post.UserId.isEmpty() ? QStringLiteral("me") : post.UserId},
                                                  {QStringLiteral("photos_offset"), QStringLiteral("0")},
                                                  {QStringLiteral("photos_limit"), NewestPosts}});
            auto asking = request.DoRequestAsync();
            const HttpAnswer answer = co_await asking;
            const ResponceHandler<PhotoStickerCombine> handler(answer);
            const auto& combined = handler.Result();
            if (handler.Error() || !combined || !combined->response || !combined->response->stickers)
                co_return std::pair{Outcome::Unknown, nullptr};
            for (const auto& sticker : *combined->response->stickers)
                posts.append(sticker);
        } else {
            RequestController request(&C::GetUserPhotosUrl, RequestController::Type::Get);
            request.SetGetParam(RequestParameters{{QStringLiteral("id"), QStringLiteral("me")},
                                                  {QStringLiteral("offset"), QStringLiteral("0")},
                                                  {QStringLiteral("limit"), NewestPosts}});
            auto asking = request.DoRequestAsync();
            const HttpAnswer answer = co_await asking;
            const ResponceHandlerArray<Photo> handler(answer);
            if (handler.Error() || !handler.Result())
                co_return std::pair{Outcome::Unknown, nullptr};
            for (const auto& photo : handler.Result()->response())
                posts.append(photo);
        }
        std::shared_ptr<Photo> found = Find(post, posts);
        const Outcome outcome = found ? Outcome::Posted : Outcome::NotPosted;
        co_return std::pair{outcome, std::move(found)};
    } catch (const std::exception& error) {
        qCInfo(QuorbelPostsLeft) << "a post left under way could not be looked up:" << error.what();
    }
    co_return std::pair{Outcome::Unknown, nullptr};
}

QString PostsLeftUnderWay::Message(const Post& post, Outcome outcome)
{
    const QString caption = post.Caption.trimmed();
    // Isolated: a caption's direction controls would turn the sentence round.
    const auto named = [&caption](const QString& text) {
        return TextPlaceholders::Fill(text, {{u"%1$s", TextDirection::Isolated(caption)}});
    };
    switch (outcome) {
    case Outcome::Posted:
        return caption.isEmpty() ? AppResources::post_left_untitled_was_posted() : named(AppResources::post_left_was_posted());
    case Outcome::NotPosted:
        return caption.isEmpty() ? AppResources::post_left_untitled_not_posted() : named(AppResources::post_left_not_posted());
    case Outcome::Unknown:
        break;
    }
    return caption.isEmpty() ? AppResources::post_untitled_may_not_have_been_sent()
                             : named(AppResources::post_may_not_have_been_sent());
}

QCoro::Task<void> PostsLeftUnderWay::Check(Post post, PostAgain postAgain)
{
    // The stored sign-in is read at start, in the background: the service
    // lists the user's own posts only to a request that carries its key.
    auto reading = Merovant::Instance().GetUser();
    co_await reading;
    // The read's waiters resume as it ends, before the client has made the
    // user its session: that follows before the loop's next turn.
    auto settling = Delay(std::chrono::milliseconds(0));
    co_await settling;
    auto looking = LookUp(post);
    const std::pair<Outcome, std::shared_ptr<Photo>> lookedUp = co_await looking;
    const Outcome outcome = lookedUp.first;
    const std::shared_ptr<Photo> found = lookedUp.second;
    QList<MessageAction> actions;
    // Post again's picture: the record's own copy goes with the record as the
    // message is sent away, before the pressed action runs, so the picture is
    // copied aside first.
    const auto again = std::make_shared<QString>();
    const bool offersAgain = outcome == Outcome::NotPosted && postAgain && !post.Picture.isEmpty();
    switch (outcome) {
    case Outcome::Posted:
        actions.append({AppResources::post_left_view(), QStringLiteral("document-open"), [found] {
                            PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(QList{found}), found);
                        }});
        break;
    case Outcome::NotPosted:
        if (offersAgain)
            actions.append({AppResources::post_left_post_again(), QStringLiteral("document-send"),
                            [post, postAgain, again] {
                                if (!again->isEmpty())
                                    postAgain(post, *again);
                            }});
        break;
    case Outcome::Unknown:
        // The record keeps the post: this start or the next asks again.
        actions.append({AppResources::post_left_check_again(), QStringLiteral("view-refresh"),
                        [post, postAgain] { FireAndForget(Check(post, postAgain)); }});
        break;
    }
    MessagePopup* const message = ShowMessage::ShowLasting(Message(post, outcome), std::move(actions));
    if (outcome != Outcome::Unknown && message) {
        // Told, the post leaves the record as soon as the user sends the
        // message away: a run ended while it fades must not tell it again.
        // One never shown (still waiting behind another when the run ends)
        // keeps it for the next start.
        QObject::connect(message, &MessagePopup::Dismissed, [post, offersAgain, again] {
            if (offersAgain)
                *again = TemporaryCopy(post);
            PostsUnderWay::Forget(post.Id);
        });
    }
}

void PostsLeftUnderWay::Report(PostAgain postAgain)
{
    for (const Post& post : PostsUnderWay::Recorded())
        FireAndForget(Check(post, postAgain));
}

} // namespace Quorbel::Social
