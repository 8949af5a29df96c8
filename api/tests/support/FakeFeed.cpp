/*
 * Answers a fake community service's photo, sticker, explore, sign-in and shop requests with
 * made-up JSON and drawn pictures. Nearly everything about a photo follows from its prefix and
 * number, so a list, a single record and the count lookups agree without any stored state. The
 * lists go through PhotoPage, which cuts a window out of a fixed count and has PhotoJson build
 * each photo in it. The Add methods can be called separately, but explore's pictures, shop banners
 * and related photos point at the image route that AddRoutes sets up. AddFollowedTags has to come
 * after the sign-in route it falls back on.
 */
#include "api/tests/support/FakeFeed.h"

#include "api/tests/support/FakeSignIn.h"
#include "platform/drawing/PngEncoder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

namespace Quorbel::Testing {

namespace {

// A half-open range of item numbers: First is included, End is not, and equal values mean an empty
// page.
struct Window {
    int First = 0;
    int End = 0;
};

// Turns "offset" and "limit" into a window that stays within count. With a count of 45 and no
// query it is [0, 30), with offset=30 it is [30, 45), and with offset=50 both ends are cut to 45,
// which gives an empty page rather than an error.
Window Paged(const FakeRequest& request, int count)
{
    bool ok = false;
    const int offset = std::max(0, request.QueryValue(QStringLiteral("offset")).toInt(&ok));
    // This overwrites ok, so below it speaks for the limit alone. The offset needs no check, as
    // toInt gives 0 for missing or unreadable text. A limit that is missing, unreadable, zero or
    // negative becomes 30.
    const int limit = request.QueryValue(QStringLiteral("limit")).toInt(&ok);
    return {std::min(offset, count), std::min(count, offset + (ok && limit > 0 ? limit : 30))};
}

QByteArray Picture(int n)
{
    QImage image(320, 240, QImage::Format_RGB32);
    // Steps of 47 degrees share no factor with 360, so the numbers 0 to 359 each get a hue of
    // their own. Picture 1 has hue 47, with a darker band of the opposite hue, 227.
    image.fill(QColor::fromHsv((n * 47) % 360, 150, 220));
    // A band of the next colour, so that neighbours differ at a glance;
    // nothing that needs fonts, as the fake runs without a GUI.
    QPainter painter(&image);
    painter.fillRect(QRect(0, 180, 320, 60), QColor::fromHsv((n * 47 + 180) % 360, 150, 160));
    // Painting has to be finished before the encoder reads the image.
    painter.end();
    return LumetraC::PngEncoder::Encode(image);
}

const char* const Owners[] = {"bo", "cy", "di"};

std::string Image(const QUrl& base, int n)
{
    return base.resolved(QUrl(FakeFeed::ImagePrefix + QString::number(n) + QStringLiteral(".png"))).toString().toStdString();
}

nlohmann::json Banners(const QUrl& base)
{
    nlohmann::json items = nlohmann::json::array();
    // Banners take pictures 30 to 32, the same ones that photos numbered 30 to 32 show.
    for (int n = 0; n < FakeFeed::BannerCount; ++n)
        items.push_back({{"id", "banner-" + std::to_string(n)},
                         {"orig_title", "Banner " + std::to_string(n)},
                         {"title", "banner " + std::to_string(n)},
                         {"image_url", Image(base, 30 + n)},
                         {"action", "quorbel://photos?tag=banner" + std::to_string(n)}});
    return {{"id", "explore-banners"}, {"type", "banner_card"}, {"render_type", "carousel"}, {"data", items}};
}

nlohmann::json Tags()
{
    // TagCount must not exceed the eight entries of either array, as the loop indexes both with n.
    static const char* const names[] = {"sunset", "street art", "dogs", "portrait", "neon", "forest", "beach", "retro"};
    static const char* const colours[] = {"FF5A5F", "00A3FF", "BADE29", "FFCF03", "A02795", "05CFC7", "7852A2", "F58220"};
    nlohmann::json items = nlohmann::json::array();
    // The title keeps the tag as written, while the action needs it percent-encoded to be a valid
    // address: "#street art" leads to "tag=street%20art".
    for (int n = 0; n < FakeFeed::TagCount; ++n)
        items.push_back({{"title", std::string("#") + names[n]},
                         {"bg_color", colours[n]},
                         {"text_color", colours[n]},
                         {"action", "quorbel://photos?tag=" + QString::fromUtf8(QUrl::toPercentEncoding(
                                                                   QString::fromUtf8(names[n])))
                                                                   .toStdString()}});
    return {{"id", "explore-tags"}, {"type", "tag_card"}, {"row_size", 3}, {"data", items}};
}

nlohmann::json Navigation(const QUrl& base)
{
    static const char* const names[] = {"Stickers", "Contests", "Artists", "Sunsets"};
    static const char* const colours[] = {"F58220", "00A3FF", "A02795", "05CFC7"};
    nlohmann::json items = nlohmann::json::array();
    for (int n = 0; n < FakeFeed::NavigationCount; ++n)
        items.push_back({{"title", names[n]},
                         {"orig_title", std::string(names[n]) + " (all)"},
                         {"color", colours[n]},
                         {"action", std::string("quorbel://search?q=") + names[n]}});
    // The last button opens the list of photos at its own address.
    nlohmann::json& photos = items.back();
    photos["action"] = "quorbel://photos?type=sunsets";
    // With offset 0 and a limit of 30, this address brings all 23 search photos in one page.
    photos["content_url"] = base.resolved(QUrl(FakeFeed::SearchPath + QStringLiteral("?tag=sunset&limit=30&offset=0")))
                                .toString()
                                .toStdString();
    return {{"id", "explore-navigation"}, {"type", "navigation_card"}, {"render_type", "grid"},
            {"columns_count", 4},          {"data", items}};
}

// These two formulas serve both PhotoJson and the lookups by id, so a photo's record and its
// counts can't drift apart: number 5 has 1 comment and 15 likes.
int CommentCount(int n) { return n % 4; }
int LikeCount(int n) { return n * 3; }

// The n of a photo id "<prefix>-<n>".
std::optional<int> NumberOf(const QString& photoId)
{
    bool number = false;
    // Reads what follows the last hyphen, so a prefix may hold hyphens itself. Without a hyphen
    // lastIndexOf gives -1 and the whole id is parsed, which is why "12" needs the separate check
    // for a hyphen to be turned down.
    const int n = photoId.mid(photoId.lastIndexOf(QLatin1Char('-')) + 1).toInt(&number);
    return number && photoId.contains(QLatin1Char('-')) ? std::optional<int>(n) : std::nullopt;
}

} // namespace

int FakeFeed::CommentCountOf(const QString& photoId)
{
    const std::optional<int> n = NumberOf(photoId);
    return n ? CommentCount(*n) : 0;
}

int FakeFeed::LikeCountOf(const QString& photoId)
{
    const std::optional<int> n = NumberOf(photoId);
    return n ? LikeCount(*n) : 0;
}

// Builds the same photo each time for the same arguments, with no upper limit on n. It must not be
// negative, as n % 3 picks the owner from the array.
nlohmann::json FakeFeed::PhotoJson(const QUrl& base, const QString& prefix, int n)
{
    const std::string owner = Owners[n % 3];
    // Without its leading slash the prefix is resolved relative to the base's path, where Image()
    // starts from the root.
    const QString picture = base.resolved(QUrl(ImagePrefix.mid(1) + QString::number(n) + QStringLiteral(".png")))
                                .toString();
    nlohmann::json photo{{"id", QStringLiteral("%1-%2").arg(prefix).arg(n).toStdString()},
            {"url", picture.toStdString()},
            {"width", 320},
            {"height", 240},
            {"title", (n == 1 && (prefix == QLatin1String("net") || prefix == QLatin1String("search"))
                           ? MarkupCaption
                           : QStringLiteral("%1 photo %2").arg(prefix).arg(n))
                          .toStdString()},
            {"likes_count", LikeCount(n)},
            {"comments_count", CommentCount(n)},
            {"is_liked", n % 5 == 0},
            {"public", true},
            {"user", {{"id", "u-" + owner}, {"username", owner}}}};
    // A photo's family (its similar photos, remixes and sources) is on the
    // fake too, so the browser's related section has something to show.
    // The sticker rows' and the sticker list's items are stickers, as the
    // service marks them: the browser offers to save them, not to remix.
    if (prefix == QLatin1String("sticker") || prefix == QLatin1String("stickers")) {
        photo["type"] = "sticker";
    } else {
        photo["has_similars"] = true;
        photo["forks_count"] = RemixCount;
        photo["sources_count"] = SourceCount;
    }
    return photo;
}

nlohmann::json FakeFeed::PhotoPage(const QUrl& base, const QString& prefix, int count, const FakeRequest& request)
{
    const Window window = Paged(request, count);
    // Starting from an explicit array makes an empty page answer [] and not null.
    nlohmann::json photos = nlohmann::json::array();
    for (int n = window.First; n < window.End; ++n)
        photos.push_back(PhotoJson(base, prefix, n));
    return {{"status", "success"}, {"response", photos}};
}

void FakeFeed::AddRoutes(FakeCommunityService& service, int networkCards)
{
    const QUrl base = service.BaseUrl();
    service.Route("GET", NetworkPath, [base, networkCards](const FakeRequest& request) {
        const Window window = Paged(request, networkCards);
        nlohmann::json cards = nlohmann::json::array();
        for (int n = window.First; n < window.End; ++n) {
            // Cards 3, 7 and 11 hold stickers. Numbering them from n * StickersPerCard keeps them
            // distinct across cards: card 3 holds stickers 12 to 15, card 7 holds 28 to 31.
            if (n % 4 == 3) {
                nlohmann::json stickers = nlohmann::json::array();
                for (int k = 0; k < StickersPerCard; ++k)
                    stickers.push_back(PhotoJson(base, QStringLiteral("sticker"), n * StickersPerCard + k));
                // Two cards take turns, each with a title of its own, as the
                // service names its sticker rows apart.
                const int card = (n / 4) % 2;
                cards.push_back({{"id", "stickers-" + std::to_string(card)},
                                 {"type", "sticker_card"},
                                 {"title", card == 0 ? "Stickers for you" : "New in the shop"},
                                 {"action", "quorbel://stickers"},
                                 {"content_url", base.resolved(QUrl(StickerListPath)).toString().toStdString()},
                                 {"data", stickers}});
            } else {
                // The braces around PhotoJson make "data" an array of one photo, so both kinds of
                // card carry a list.
                cards.push_back({{"id", "card-" + std::to_string(n)},
                                 {"type", "photo_item_card"},
                                 {"data", {PhotoJson(base, QStringLiteral("net"), n)}}});
            }
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", cards}});
    });
    // The handler reads only the offset and limit, so each search pages through the same photos.
    service.Route("GET", SearchPath, [base](const FakeRequest& request) {
        return FakeAnswer::Json(PhotoPage(base, QStringLiteral("search"), SearchPhotos, request));
    });
    service.RoutePrefix("GET", ShowPrefix, [base](const FakeRequest& request) {
        QString type = request.Path.mid(ShowPrefix.size());
        // Takes for granted that the path ends in ".json": "/photos/show/explore.json" leaves
        // "explore".
        type.chop(QStringLiteral(".json").size());
        // One of the fake's own photos ("net-3", "explore-12") is its
        // record; any other name is a list of that type.
        static const QRegularExpression photoId(QStringLiteral("^([a-z]+(?:-[a-z]+)*)-(\\d+)$"));
        // "net-3" splits into "net" and 3. The record is answered with its fields at the top level
        // and the status among them, where a list puts its photos under "response". The number
        // isn't checked against a feed's size, so "net-500" is answered too.
        if (const QRegularExpressionMatch match = photoId.match(type); match.hasMatch()) {
            nlohmann::json photo = PhotoJson(base, match.captured(1), match.captured(2).toInt());
            photo["status"] = "success";
            return FakeAnswer::Json(photo);
        }
        return FakeAnswer::Json(PhotoPage(base, type, ShownPhotos, request));
    });
    // Nothing is recorded here: a photo's "is_liked" and counts still follow from its number after
    // a like, and a removed photo stays in its lists.
    for (const QString& prefix : {LikePrefix, UnlikePrefix, RemovePrefix})
        service.RoutePrefix("*", prefix,
                            [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    service.RoutePrefix("GET", UserStickersPrefix, [base](const FakeRequest& request) {
        return FakeAnswer::Json(PhotoPage(base, QStringLiteral("sticker"), ShownPhotos, request));
    });
    service.RoutePrefix("GET", ImagePrefix, [](const FakeRequest& request) {
        // "31.png" gives 31. A name that isn't a number gives 0 and so the first picture, not an
        // error.
        const int n = request.Path.mid(ImagePrefix.size()).section(QLatin1Char('.'), 0, 0).toInt();
        return FakeAnswer::Raw(Picture(n), 200, "image/png");
    });
}

void FakeFeed::AddFamilyRoutes(FakeCommunityService& service)
{
    const QUrl base = service.BaseUrl();
    // Relations and forks answer the same remixes. The photo id at the end of the path isn't read,
    // so each photo has the same family. The similars prefix also begins with ShowPrefix, whose
    // handler would answer a list of ShownPhotos photos instead, so this route has to be the one
    // chosen.
    for (const auto& [prefix, kind, count] : {std::tuple{"/photos/sources/show/", "source", SourceCount},
                                              std::tuple{"/photos/relations/show/", "remix", RemixCount},
                                              std::tuple{"/photos/forks/show/", "remix", RemixCount},
                                              std::tuple{"/photos/show/similars/", "similar", SimilarCount}}) {
        const QString name = QString::fromLatin1(kind);
        service.RoutePrefix("GET", QString::fromLatin1(prefix), [base, name, count](const FakeRequest& request) {
            return FakeAnswer::Json(PhotoPage(base, name, count, request));
        });
    }
}

void FakeFeed::AddFollowedTags(FakeCommunityService& service, const QStringList& tags)
{
    const QString path = QStringLiteral("/users/signin.json");
    // Fetched before the new route is set. Asked for afterwards, it could be the new handler
    // itself, which would then call itself without end.
    const FakeCommunityService::Handler earlier = service.RouteOf("POST", path);
    service.Route("POST", path, [tags, earlier](const FakeRequest& request) {
        if (request.FormField(QStringLiteral("username")) != FakeSignIn::UserName
            || request.FormField(QStringLiteral("password")) != FakeSignIn::Password) {
            if (earlier)
                return earlier(request);
            return FakeAnswer::Json({{"status", "error"},
                                     {"reason", "wrong_credentials"},
                                     {"message", FakeSignIn::WrongCredentialsMessage.toStdString()}},
                                    400);
        }
        nlohmann::json user = FakeSignIn::AccountUser();
        // Set even when tags is empty, so the user then carries an empty list. After a second call
        // the newest handler answers the account's sign-in itself, so its tags replace the earlier
        // ones and don't add to them.
        user["tags"] = nlohmann::json::array();
        for (const QString& tag : tags)
            user["tags"].push_back(tag.toStdString());
        return FakeAnswer::Json(user);
    });
}

nlohmann::json FakeFeed::ExploreSections(const QUrl& base)
{
    const nlohmann::json photos = {{"id", "explore-photos"},
                                   {"type", "photo_card"},
                                   {"render_type", "vertical_grid"},
                                   {"title", "Trending now"},
                                   {"subtitle", "What the community edits today"},
                                   {"content_url", base.resolved(QUrl(ExplorePhotosPath)).toString().toStdString()}};
    return nlohmann::json::array({Banners(base), Tags(), Navigation(base), photos});
}

// The explore photo list has an exact route here although ShowPrefix covers its path too: only
// this one honours the photos argument and names the next page.
void FakeFeed::AddExploreRoutes(FakeCommunityService& service, int photos)
{
    const QUrl base = service.BaseUrl();
    service.Route("GET", CardsPath, [base](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", ExploreSections(base)}});
    });
    const auto location = [](const FakeRequest&) {
        return FakeAnswer::Json(
            {{"status", "success"},
             {"response",
              {{"resolved_location",
                {{"coordinates", {Latitude.toStdString(), Longitude.toStdString()}}}}}}});
    };
    service.Route("GET", LocationPath, location);
    service.Route("POST", UserLocationPath, location);
    // The photo section is asked at its address as it stands; as on the
    // service, each page names the address of the next.
    service.Route("GET", ExplorePhotosPath, [base, photos](const FakeRequest& request) {
        nlohmann::json page = PhotoPage(base, QStringLiteral("explore"), photos, request);
        // The same request and count as in PhotoPage, so this is the very window the page was cut
        // from.
        const Window window = Paged(request, photos);
        if (window.End < photos) {
            QUrl next = base.resolved(QUrl(ExplorePhotosPath));
            // End below photos means the window was not cut short, so its width is the limit in
            // force. Of 45 photos the first page is [0, 30) and names offset=30&limit=30; the
            // second ends at 45 and names no next page, which ends the paging.
            next.setQuery(QStringLiteral("offset=%1&limit=%2").arg(window.End).arg(window.End - window.First));
            page["metadata"] = {{"next_page", next.toString().toStdString()}};
        }
        return FakeAnswer::Json(page);
    });
}

nlohmann::json FakeFeed::PromotingSettings(const FakeCommunityService& service)
{
    // Changes a copy, so the service's own settings stay without the promotion.
    nlohmann::json settings = service.SettingsAnswer();
    settings["promote_shop_items_in_social"] = true;
    nlohmann::json uids = nlohmann::json::array();
    for (const QString& uid : PromotedPackages)
        uids.push_back(uid.toStdString());
    settings["promoting_shop_items_uids"] = uids;
    return settings;
}

void FakeFeed::AddPromotedPackages(FakeCommunityService& service)
{
    // Holds the service by reference and builds the settings anew for each request, so the service
    // must stay in place while this route can be asked. The catalogue below is built once and
    // copied into its handler.
    service.Route("GET", FakeCommunityService::SettingsPath,
                  [&service](const FakeRequest&) { return FakeAnswer::Json(PromotingSettings(service)); });
    nlohmann::json packages = nlohmann::json::array();
    for (qsizetype n = 0; n < PromotedPackages.size(); ++n) {
        const std::string uid = PromotedPackages[n].toStdString();
        QString name = PromotedPackages[n];
        name.replace(QLatin1Char('-'), QLatin1Char(' '));
        // "neon-glow" has become "neon glow" and now "Neon glow". Indexing the first letter needs
        // a name that isn't empty.
        name[0] = name[0].toUpper();
        // Pictures from 200 on lie above the highest number in the default feeds, sticker 47 on
        // card 11.
        const QString banner = service.Url(ImagePrefix + QString::number(200 + n) + QStringLiteral(".png")).toString();
        packages.push_back({{"data",
                             {{"shop_item_uid", uid},
                              {"name", name.toStdString()},
                              {"mini_description", "Stickers"},
                              {"banner_url", banner.toStdString()},
                              {"props_json", R"({"has_clipart":true})"}}},
                            {"tags", nullptr}});
    }
    service.Route("GET", ShopItemsPath, [packages](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", packages}});
    });
}

} // namespace Quorbel::Testing
