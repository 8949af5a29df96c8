#include "api/tests/support/FakeServiceProgram.h"

#include "api/tests/support/FakeCloudDrives.h"
#include "api/tests/support/FakeFeed.h"
#include "api/tests/support/FakeHashtags.h"
#include "api/tests/support/FakeMagicService.h"
#include "api/tests/support/FakeOutsideSignIn.h"
#include "api/tests/support/FakePhotos.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/tests/support/FakePublishing.h"
#include "api/tests/support/FakeSearch.h"
#include "api/tests/support/FakeShop.h"
#include "api/tests/support/FakeSignIn.h"
#include "platform/drawing/PngEncoder.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <memory>
#include <utility>

namespace Quorbel::Testing {

namespace {


// A soft diagonal gradient, or a photo when there are photos: the "before"
// of a pair is its grey form.
QByteArray PairPicture(int pair, bool edited, const FakePhotos& photos)
{
    const QSize size(960, 640);
    if (!photos.IsEmpty())
        return photos.Png(pair, size, !edited);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, image.width(), image.height());
    const QColor from = QColor::fromHsv(pair * 110 % 360, edited ? 190 : 0, edited ? 150 : 70);
    const QColor to = QColor::fromHsv((pair * 110 + 60) % 360, edited ? 220 : 0, edited ? 60 : 30);
    ground.setColorAt(0, from);
    ground.setColorAt(1, to);
    painter.fillRect(image.rect(), ground);
    painter.setPen(Qt::NoPen);
    painter.setBrush(edited ? QColor(255, 220, 150, 150) : QColor(200, 200, 200, 90));
    painter.drawEllipse(QPoint(image.width() * (pair + 1) / 4, image.height() / 2), 140, 140);
    painter.end();
    return LumetraC::PngEncoder::Encode(image);
}

void AddLoginScreen(Quorbel::Testing::FakeCommunityService& service, const std::shared_ptr<const FakePhotos>& photos)
{
    using Quorbel::Testing::FakeAnswer;
    nlohmann::json pairs = nlohmann::json::array();
    for (int pair = 1; pair <= 3; ++pair) {
        nlohmann::json entry{{"order", pair}};
        for (const bool edited : {false, true}) {
            const QString path = QStringLiteral("/login/%1-%2.png").arg(pair).arg(edited ? "after" : "before");
            // Made when asked for, so that the fake starts at once.
            service.Route("GET", path, [pair, edited, photos](const auto&) {
                return FakeAnswer::Raw(PairPicture(pair, edited, *photos), 200, "image/png");
            });
            entry[edited ? "after" : "before"] = service.Url(path).toString().toStdString();
        }
        pairs.push_back(entry);
    }
    service.Route("GET", QStringLiteral("/photos/show/loginscreen.json"), [pairs](const auto&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", pairs}});
    });
}


const QStringList FollowedTags{QStringLiteral("sunset"), QStringLiteral("street art"), QStringLiteral("dogs"),
                               QStringLiteral("black&white")};

// The hashtag page, the signed-out feed and the photo chooser all search
// photos: the page asks for a tag's actionable photos, the chooser for
// reworkable ones, the feed for public ones.
void AddPhotoSearch(FakeCommunityService& service, int feedPhotos)
{
    service.Route("GET", FakeFeed::SearchPath,
                  [base = FakeHashtags::Base(service), url = service.BaseUrl(), feedPhotos](const FakeRequest& request) {
                      if (request.Query.hasQueryItem(QStringLiteral("actionable"))) {
                          nlohmann::json answer = FakeHashtags::TagSearchAnswer(request, base);
                          // The tag the markup caption links to describes itself
                          // in markup too, with a tag, a name and a link.
                          if (request.QueryValue(QStringLiteral("tag")) == QLatin1String("sunset"))
                              answer["tag_data"]["description"] = "<b>Golden</b> <font color=red>hour</font> "
                                                                  "<script>x()</script> #beach @bo https://example.test/sun";
                          return FakeAnswer::Json(answer);
                      }
                      // The photo chooser's Reworkable feed: 30 photos unfiltered,
                      // 5 named after any text searched for.
                      if (request.Query.hasQueryItem(QStringLiteral("reworkable"))) {
                          const QString query = request.QueryValue(QStringLiteral("q"));
                          return FakeAnswer::Json(FakeFeed::PhotoPage(
                              url, query.isEmpty() ? QStringLiteral("reworkable") : QStringLiteral("rwk-") + query,
                              query.isEmpty() ? 30 : 5, request));
                      }
                      return FakeAnswer::Json(FakeFeed::PhotoPage(url, QStringLiteral("search"), feedPhotos, request));
                  });
}

FakeAnswer Success(const FakeRequest&)
{
    return FakeAnswer::Json({{"status", "success"}});
}

// What the photo browser's menus and pages send besides the feeds and the
// actions the details keep: the family of a photo (its sources, remixes and
// similar photos) and reports.
void AddPhotoActions(FakeCommunityService& service)
{
    FakeFeed::AddFamilyRoutes(service);
    service.RoutePrefix("POST", QStringLiteral("/photos/reports/add/"), Success);
    // The own saved stickers: none yet.
    service.Route("GET", QStringLiteral("/streams/show/sticker.json"), [](const FakeRequest&) {
        return FakeAnswer::Json(
            {{"status", "success"}, {"id", "sticker"}, {"title", "Stickers"}, {"photos", nlohmann::json::array()}});
    });
}

// The own account's record as the sign-in and "me" give it: its avatar, the
// counts its follower lists hold, and its notification switches, which the
// settings page's saves change for the run.
void AddAccountRecord(FakeCommunityService& service)
{
    const auto switches = std::make_shared<nlohmann::json>(nlohmann::json{
        {"in_app",
         {{"mention_added", true}, {"user_tag_added", true}, {"follow_added", true}, {"photo_reposted", true},
          {"comment_added", true}, {"like_added", true}, {"rwk_used", true}}},
        {"push",
         {{"mention_added", true}, {"user_tag_added", true}, {"follow_added", true}, {"photo_reposted", false},
          {"comment_added", true}, {"like_added", false}, {"rwk_used", true}}}});
    const auto overlay = [&service, switches](FakeAnswer answer) {
        if (answer.Status != 200)
            return answer;
        nlohmann::json user = nlohmann::json::parse(answer.Body.toStdString(), nullptr, false);
        if (!user.is_object())
            return answer;
        // The profile's record as it stands, with the follows and posts of the run.
        nlohmann::json record = service.Asked(QStringLiteral("/users/show/%1.json").arg(FakeSignIn::UserId));
        if (record.is_null())
            record = FakeProfiles::UserRecord(service, FakeSignIn::UserId);
        if (!record.is_object())
            return answer;
        for (const char* field : {"photo", "followers_count", "following_count", "photos_count", "streams_count"})
            user[field] = record[field];
        user["notification_settings"] = *switches;
        return FakeAnswer::Json(user);
    };
    for (const QString& path : {QStringLiteral("/users/signin.json"), QStringLiteral("/users/show/me.json")}) {
        for (const char* const method : {"GET", "POST"}) {
            const FakeCommunityService::Handler earlier = service.RouteOf(method, path);
            if (earlier)
                service.Route(method, path, [earlier, overlay](const FakeRequest& request) {
                    return overlay(earlier(request));
                });
        }
    }
    const QString update = QStringLiteral("/users/update.json");
    const FakeCommunityService::Handler earlier = service.RouteOf("POST", update);
    service.Route("POST", update, [earlier, switches](const FakeRequest& request) {
        for (const auto& [key, value] : request.FormFields())
            for (const auto& [prefix, group] : {std::pair{"notifications_app_", "in_app"}, std::pair{"notifications_push_", "push"}})
                if (key.startsWith(QLatin1String(prefix)))
                    (*switches)[group][key.mid(qstrlen(prefix)).toStdString()] = value == QLatin1String("1");
        return earlier ? earlier(request) : Success(request);
    });
}

// The own account's lists ("me") need its key, as on the service: without
// one they are refused.
void RefuseKeylessOwnLists(FakeCommunityService& service)
{
    for (const char* path : {"/users/photos/show/me.json", "/users/photos/stickers/show/me.json",
                             "/users/streams/show/me.json", "/followers/show/me.json", "/following/show/me.json",
                             "/notifications/show/me.json"}) {
        const QString own = QString::fromLatin1(path);
        const FakeCommunityService::Handler earlier = service.HandlerFor("GET", own);
        service.Route("GET", own, [earlier](const FakeRequest& request) {
            if (request.QueryValue(QStringLiteral("key")).isEmpty())
                return FakeAnswer::Json({{"status", "error"}, {"reason", "not_signed_in"}, {"message", "Sign in first."}},
                                        401);
            return earlier ? earlier(request) : FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404);
        });
    }
}

} // namespace

std::optional<FakeServiceOptions> FakeServiceOptions::Parse(const QStringList& arguments, QString& error)
{
    FakeServiceOptions options;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        const QString value = arguments.value(at + 1);
        bool ok = false;
        if (argument == QLatin1String("--require-sign-in")) {
            options.RequireSignIn = true;
            continue;
        }
        if (argument == QLatin1String("--log-requests")) {
            options.LogRequests = true;
            continue;
        }
        if (argument == QLatin1String("--slow-pages")) {
            options.SlowPagesMs = value.toInt(&ok);
            if (!ok || options.SlowPagesMs < 0) {
                error = QStringLiteral("--slow-pages needs a delay in milliseconds");
                return std::nullopt;
            }
        } else if (argument == QLatin1String("--slow-settings")) {
            options.SlowSettingsMs = value.toInt(&ok);
            if (!ok || options.SlowSettingsMs < 0) {
                error = QStringLiteral("--slow-settings needs a delay in milliseconds");
                return std::nullopt;
            }
        } else if (argument == QLatin1String("--photos")) {
            if (value.isEmpty()) {
                error = QStringLiteral("--photos needs a folder");
                return std::nullopt;
            }
            options.PhotoFolder = value;
        } else if (argument == QLatin1String("--port")) {
            const int port = value.toInt(&ok);
            if (!ok || port <= 0 || port > 65535) {
                error = QStringLiteral("--port needs a port number");
                return std::nullopt;
            }
            options.Port = static_cast<quint16>(port);
        } else if (argument == QLatin1String("--cards")) {
            const int cards = value.toInt(&ok);
            if (!ok || cards < 0) {
                error = QStringLiteral("--cards needs a number of cards");
                return std::nullopt;
            }
            options.Cards = cards;
        } else if (argument == QLatin1String("--late")) {
            const qsizetype equals = value.lastIndexOf(u'=');
            const int delay = value.mid(equals + 1).toInt(&ok);
            if (equals <= 0 || !value.startsWith(u'/') || !ok || delay < 0) {
                error = QStringLiteral("--late needs /PATH=MS, the delay of the path's answers in milliseconds");
                return std::nullopt;
            }
            options.Lateness.append({value.left(equals), delay});
        } else if (argument == QLatin1String("--fail") || argument == QLatin1String("--fail-once")) {
            const qsizetype equals = value.lastIndexOf(u'=');
            const QString path = value.left(equals);
            const QString kind = value.mid(equals + 1);
            if (equals <= 0 || !path.startsWith(u'/') || !FakeCommunityService::FailureOf(kind)) {
                error = argument + QStringLiteral(" needs /PATH=KIND, KIND a status (401, 500, ...), garbage, drop, lost, stall, "
                                                 "stored, null, deep-arrays, deep-objects, corrupt-picture or huge-picture");
                return std::nullopt;
            }
            options.Failing.append({path, kind, argument == QLatin1String("--fail-once"), QString()});
        } else if (argument == QLatin1String("--fail-after")) {
            const QString failure = arguments.value(at + 2);
            const qsizetype equals = failure.lastIndexOf(u'=');
            const QString path = failure.left(equals);
            const QString kind = failure.mid(equals + 1);
            if (!value.startsWith(u'/') || equals <= 0 || !path.startsWith(u'/') || !FakeCommunityService::FailureOf(kind)) {
                error = QStringLiteral("--fail-after needs /AFTER and /PATH=KIND, KIND as --fail takes");
                return std::nullopt;
            }
            options.Failing.append({path, kind, false, value});
            ++at;
        } else if (argument == QLatin1String("--fail-changes") || argument == QLatin1String("--fail-changes-once")) {
            if (!FakeCommunityService::FailureOf(value)) {
                error = argument + QStringLiteral(" needs a failure KIND, as --fail takes");
                return std::nullopt;
            }
            options.FailingChanges = value;
            options.FailingChangesOnce = argument == QLatin1String("--fail-changes-once");
        } else {
            error = QStringLiteral("unknown option ") + argument;
            return std::nullopt;
        }
        ++at;
    }
    return options;
}

FakeServiceProgram::FakeServiceProgram(FakeCommunityService& service, const FakeServiceOptions& options)
{
    FakeSignIn::AddRoutes(service);
    FakePublishing::AddRoutes(service);
    m_notifications.AddSampleEvents();
    m_notifications.AddArrivingEvents();
    m_notifications.AddRoutes(service);
    const auto photos = std::make_shared<const FakePhotos>(options.PhotoFolder);
    AddLoginScreen(service, photos);
    FakeHashtags::AddRoutes(service);
    FakeSearch::AddRoutes(service);
    FakeFeed::AddRoutes(service, options.Cards.value_or(FakeFeed::NetworkCards));
    FakeFeed::AddFollowedTags(service, FollowedTags);
    AddPhotoSearch(service, options.Cards.value_or(FakeFeed::SearchPhotos));
    // Before the profiles, whose own-account lists replace the details' ones.
    m_details.emplace(service);
    m_details->FollowCounts(&FakeFeed::CommentCountOf, &FakeFeed::LikeCountOf);
    // The program signs in as the fake's own account: its comments are by it.
    m_details->SetSender(FakeSignIn::UserId, FakeSignIn::UserName);
    // The markup caption's photo has one comment, of markup too.
    m_details->AddComment(QStringLiteral("net-1"), QStringLiteral("markup"), FakeFeed::MarkupCaption,
                          FakePhotoDetails::User(QStringLiteral("u-bo"), QStringLiteral("bo")));
    // The profile's own record keeps the tags the sign-in gave.
    FakeProfiles::AddRoutes(service, FollowedTags, true);
    m_contests.AddRoutes(service);
    FakeFeed::AddExploreRoutes(service, options.Cards.value_or(FakeFeed::ShownPhotos));
    // The settings promote shop packages among explore's photos.
    FakeFeed::AddPromotedPackages(service);
    // The account starts with two interests, so that finding friends first
    // asks for a third.
    m_people.emplace(QStringList{QStringLiteral("Art"), QStringLiteral("Music")});
    m_people->AddRoutes(service);
    AddAccountRecord(service);
    AddPhotoActions(service);
    // Likes, reposts, saved stickers and collections kept for the run, and
    // every photo the service answers with its counts as they stand.
    m_details->AddActionRoutes(service);
    service.RewriteAnswers(QStringLiteral("/"), [this](const FakeRequest&, FakeAnswer answer) {
        if (answer.What != FakeAnswer::Behaviour::Answer || !answer.ContentType.startsWith("application/json"))
            return answer;
        nlohmann::json body = nlohmann::json::parse(answer.Body.toStdString(), nullptr, false);
        if (body.is_discarded())
            return answer;
        m_details->Overlay(body);
        answer.Body = QByteArray::fromStdString(body.dump());
        return answer;
    });
    FakeShop::AddRoutes(service);
    RefuseKeylessOwnLists(service);
    // The online effects answer on the same address; the settings turn them on.
    FakeMagicService().AddRoutes(service);
    // OneDrive and Dropbox under OutsidePrefix, where a run's
    // QUORBEL_OUTSIDE_BASE points the program's outside services.
    FakeCloudDrives::AddRoutes(service, OutsidePrefix, [photos](int number, QSize size) {
        return photos->IsEmpty() ? PairPicture(number, true, *photos) : photos->Png(number, size);
    });
    // Their sign-in pages, and every other outside service's, there too.
    FakeOutsideSignIn::AddRoutes(service, OutsidePrefix);
    service.Route("GET", FakeCommunityService::SettingsPath,
                  [&service, requireSignIn = options.RequireSignIn,
                   late = options.SlowSettingsMs](const FakeRequest&) {
                      nlohmann::json settings = FakeFeed::PromotingSettings(service);
                      settings["use_feature_magic_online_effects"] = true;
                      // The effects the Magic page offers, each computed by the
                      // effects routes above.
                      settings["effect_packages"] = nlohmann::json::array(
                          {{{"title", "Sketch"}, {"uid", "sketch"}}, {{"title", "Neon"}, {"uid", "neon"}},
                           {{"title", "Oil"}, {"uid", "oil"}}});
                      if (requireSignIn)
                          settings["use_feature_required_signup"] = true;
                      FakeAnswer answer = FakeAnswer::Json(settings);
                      answer.DelayMs = late;
                      return answer;
                  });
    if (options.SlowPagesMs > 0) {
        for (const QString& path : {FakeFeed::NetworkPath, FakeFeed::SearchPath, FakeFeed::ExplorePhotosPath})
            service.DelayLaterPages(path, options.SlowPagesMs);
    }
    // The feeds', explore's and the shop's pictures, the profiles' and
    // hashtags' ones and the contests' entries.
    for (const QString& prefix : {FakeFeed::ImagePrefix, QStringLiteral("/img/"), QStringLiteral("/contest-pictures/")})
        FakePhotos::Serve(service, prefix, photos);
    for (const FakeServiceOptions::Late& late : options.Lateness)
        service.RewriteAnswers(late.Path, [late](const FakeRequest& request, FakeAnswer answer) {
            if (request.Path == late.Path)
                answer.DelayMs = late.DelayMs;
            return answer;
        });
    for (const FakeServiceOptions::Failure& failure : options.Failing)
        service.FailAfter(failure.After, failure.Path, *FakeCommunityService::FailureOf(failure.Kind),
                          failure.Once ? 1 : -1);
    if (!options.FailingChanges.isEmpty())
        service.FailChanges(*FakeCommunityService::FailureOf(options.FailingChanges), options.FailingChangesOnce);
}

} // namespace Quorbel::Testing
