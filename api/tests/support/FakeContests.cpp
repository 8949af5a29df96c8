/*
 * Adds contests to the community fake: the list of phases, each contest's entries, votes, uploads,
 * a leaderboard and generated pictures. AddRoutes keeps the service's address for the picture
 * links that Answer builds, then registers handlers that read the public settings at each request,
 * so a test can change them between two requests. The upload and vote handlers write to the
 * private hashes, and the handlers for entries and uploaded pictures read them back, so a change
 * shows in the next answer. Ids are built from the contest's name and a number, which keeps
 * answers repeatable.
 */
#include "api/tests/support/FakeContests.h"

#include "api/tests/support/FakeSignIn.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <utility>
#include <string>

namespace Quorbel::Testing {

namespace {

const std::array<const char*, 8> Themes{"Golden hour", "Street life", "Tiny worlds", "Reflections",
                                        "Into the blue", "Rainy days",  "Shadows",     "Wild colours"};

// The author of a photo: one of the people whose profiles the community fake
// answers, so that an author's profile opens with something in it.
nlohmann::json Author(const std::string& photoId)
{
    static const std::array<std::pair<const char*, const char*>, 3> people{
        {{"u-bob", "bob"}, {"u-cleo", "cleo"}, {"u-dan", "dan smith"}}};
    // The same id gives the same author each time. The bytes of "vote1-1" add up to 589, and 589 %
    // 3 = 1 picks cleo; "vote1-2" then gets dan smith. The cast keeps bytes above 127 from
    // counting as negative where char is signed.
    unsigned sum = 0;
    for (const char c : photoId)
        sum += static_cast<unsigned char>(c);
    const auto& [id, username] = people[sum % people.size()];
    return {{"id", id}, {"username", username}};
}

// A photo whose picture the fake serves under base (no picture without one).
nlohmann::json PhaseEntry(const QUrl& base, const std::string& id)
{
    nlohmann::json photo{{"id", id}, {"user", Author(id)}};
    // The address is invalid until AddRoutes has run. Covers and thumbs then become empty strings,
    // as Phase reads them with a default.
    if (base.isValid())
        photo["url"] = base.resolved(QUrl(QStringLiteral("/contest-pictures/%1.png").arg(QString::fromStdString(id))))
                           .toString()
                           .toStdString();
    return photo;
}

// Each phase's themes start at a theme of their own, so that no two contests
// on the tab share a name.
nlohmann::json Phase(const QUrl& base, const char* prefix, int count, int photosEach, int tillClose, int firstTheme)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        // An explicit array, so that a contest without photos answers [] and not null.
        nlohmann::json photos = nlohmann::json::array();
        for (int p = 0; p < photosEach; ++p)
            photos.push_back(PhaseEntry(base, name + "-" + std::to_string(p + 1)));
        // The number in display_name is the contest's place in its phase, so names stay distinct
        // as long as the firstTheme values differ modulo the eight themes: with 3, the first is
        // "Reflections 1". The times grow by one tillClose per contest, and till_end lies one step
        // after till_close; a tillClose of 0 makes both 0 throughout.
        list.push_back({{"name", name},
                        {"cover", PhaseEntry(base, name + "-cover").value("url", std::string())},
                        {"thumb", PhaseEntry(base, name + "-thumb").value("url", std::string())},
                        {"display_name", std::string(Themes[(firstTheme + i) % Themes.size()]) + " " + std::to_string(i + 1)},
                        {"min_desc", "Show us your best take on the theme."},
                        {"till_close", tillClose * (i + 1)},
                        {"till_end", tillClose * (i + 2)},
                        {"photos", photos}});
    }
    return list;
}

} // namespace

nlohmann::json FakeContests::Answer() const
{
    return {{"status", "success"},
            {"response",
             {{"voting", Phase(pictures, "vote", Voting, 3, 5 * 3600, 0)},
              {"accepting", Phase(pictures, "open", Accepting, 0, 2 * 86400, 3)},
              {"ended", Phase(pictures, "past", Ended, 3, 0, 5)}}}};
}

namespace {

// A photo of the fake with a picture the service serves.
nlohmann::json EntryPhoto(FakeCommunityService& service, const std::string& id)
{
    const QString path = QStringLiteral("/contest-pictures/%1.png").arg(QString::fromStdString(id));
    return {{"id", id},
            {"url", service.Url(path).toString().toStdString()},
            {"user", Author(id)}};
}

// Derives colours and the circle's place from the hash, so the same id gives the same picture.
QImage EntryPicture(const QString& id)
{
    QImage image(480, 480, QImage::Format_RGB32);
    const int hue = static_cast<int>(qHash(id) % 360);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, 480, 480);
    ground.setColorAt(0, QColor::fromHsv(hue, 170, 220));
    // The modulo keeps the second hue within 0 to 359: a hue of 320 leads to 30.
    ground.setColorAt(1, QColor::fromHsv((hue + 70) % 360, 200, 90));
    painter.fillRect(image.rect(), ground);
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.setPen(Qt::NoPen);
    // The centre lies between 160 and 319, so with its radius of 90 the circle stays inside the
    // 480 pixels.
    painter.drawEllipse(QPoint(160 + static_cast<int>(qHash(id) % 160), 240), 90, 90);
    // Painting has to end before the image is handed on.
    painter.end();
    return image;
}

// The body of a multipart form's part of that name ("image" matches the
// file part, whatever its name, by its file name).
QByteArray PartNamed(const FakeRequest& request, const QByteArray& name)
{
    for (const FakeFormPart& part : request.MultipartParts()) {
        // File parts are told apart first because filename="tags" also contains name="tags" and
        // would pass for the tags field. The first match wins; without one the result is empty.
        const bool file = part.Disposition.contains("filename=");
        if ((name == "image" && file) || (!file && part.Disposition.contains("name=\"" + name + "\"")))
            return part.Body;
    }
    return {};
}

// The accepting contests are "open1" … "open<count>".
bool IsAccepting(const QString& contest, int count)
{
    // toInt leaves number false for "open" or "openx", and other prefixes never reach it. With a
    // count of 2, "open2" passes and "open3" doesn't.
    bool number = false;
    const int n = contest.startsWith(QLatin1String("open")) ? contest.mid(4).toInt(&number) : 0;
    return number && n >= 1 && n <= count;
}

} // namespace

// The handlers hold this object and the service by reference, not copies. Another fake that
// handles uploads on the same path has to add its route before this call.
void FakeContests::AddRoutes(FakeCommunityService& service) const
{
    pictures = service.BaseUrl();
    service.Route("GET", RulesPath, [this](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"response",
                                  {{{"type", "remix"}, {"rules", "Remix the given photo."}},
                                   {{"type", ""}, {"rules", Rules.toStdString()}}}}});
    });
    // Cuts "/contests/show/open1.json" down to "open1". The path has to end in .json, since five
    // characters are dropped unchecked.
    service.RoutePrefix("GET", ShowPrefix, [this, &service](const FakeRequest& request) {
        const std::string name =
            request.Path.mid(ShowPrefix.size()).chopped(QStringLiteral(".json").size()).toStdString();
        if (request.QueryValue(QStringLiteral("state")) == QLatin1String("accepting")) {
            // Makes up ids such as "open1-a1", the letter keeping the three lists apart.
            const auto own = [&](const char* kind, int count) {
                nlohmann::json list = nlohmann::json::array();
                for (int i = 0; i < count; ++i)
                    list.push_back({{"photo", EntryPhoto(service, name + "-" + kind + std::to_string(i + 1))},
                                    {"reason", ""}});
                return list;
            };
            nlohmann::json reviewing = own("r", OwnReviewing);
            // Uploaded entries follow the made-up ones. They were stored as complete photos, so
            // they don't go through EntryPhoto.
            for (const nlohmann::json& photo : sent.value(QString::fromStdString(name)))
                reviewing.push_back({{"photo", photo}, {"reason", ""}});
            return FakeAnswer::Json({{"status", "success"},
                                     {"response",
                                      {{"accepted", own("a", OwnAccepted)},
                                       {"reviewing", reviewing},
                                       {"rejected", own("x", OwnRejected)}}}});
        }
        // The entries left to vote on: those the user voted for are done.
        const bool voting = request.QueryValue(QStringLiteral("state")) == QLatin1String("voting");
        // Any state but voting lists all entries. With 25 entries and a vote for "vote1-e3",
        // voting lists 24.
        const QStringList voted = votes.value(QString::fromStdString(name));
        nlohmann::json photos = nlohmann::json::array();
        for (int i = 0; i < Entries; ++i) {
            const std::string id = name + "-e" + std::to_string(i + 1);
            if (!voting || !voted.contains(QString::fromStdString(id)))
                photos.push_back(EntryPhoto(service, id));
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
    });
    // The whole path serves as the id, so any name under this prefix gets a picture.
    service.RoutePrefix("GET", QStringLiteral("/contest-pictures/"), [](const FakeRequest& request) {
        return FakeAnswer::Png(EntryPicture(request.Path));
    });
    // Has to be fetched before the next statement puts the new handler on the same path.
    const FakeCommunityService::Handler otherUploads = service.RouteOf("POST", EntryUploadPath);
    service.Route("POST", EntryUploadPath, [this, otherUploads, &service](const FakeRequest& request) {
        const QString contest = QString::fromUtf8(PartNamed(request, "tags"));
        if (!IsAccepting(contest, Accepting))
            return otherUploads ? otherUploads(request)
                                : FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404);
        // Creates the list at the contest's first entry. Entries are only ever appended, so size
        // plus one gives a fresh id: "open1-sent1", then "open1-sent2".
        QList<nlohmann::json>& entries = sent[contest];
        const QString id = QStringLiteral("%1-sent%2").arg(contest).arg(entries.size() + 1);
        // Stored under the id that ends the url, which the route below looks up.
        sentPictures.insert(id, PartNamed(request, "image"));
        const std::string url = service.Url(QStringLiteral("/contest-uploads/") + id).toString().toStdString();
        const nlohmann::json owner{{"id", FakeSignIn::UserId.toStdString()}, {"username", FakeSignIn::UserName.toStdString()}};
        entries.append(nlohmann::json{{"id", id.toStdString()}, {"url", url}, {"user", owner}});
        return FakeAnswer::Json(
            {{"status", "success"}, {"id", id.toStdString()}, {"url", url}, {"message", EntryMessage.toStdString()}});
    });
    service.RoutePrefix("GET", QStringLiteral("/contest-uploads/"), [this](const FakeRequest& request) {
        const QString id = request.Path.section(QLatin1Char('/'), -1);
        if (!sentPictures.contains(id))
            return FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404);
        // Returns the bytes as they were uploaded, whatever their image format.
        return FakeAnswer::Raw(sentPictures.value(id), 200, "application/octet-stream");
    });
    service.Route("GET", LeaderboardPath, [this, &service](const FakeRequest& request) {
        if (LeaderboardFailing)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500);
        const std::string type = request.QueryValue(QStringLiteral("type")).toStdString();
        nlohmann::json rows = nlohmann::json::array();
        // With four rows the points run 480, 360, 240, 120 and the ranks 7, 1, 2, 3: the user's
        // own row comes first without being ranked first. Both numbers are sent as strings.
        for (int i = 0; i < LeaderboardRows; ++i) {
            const std::string id = i == 0 ? "self" : "r" + std::to_string(i);
            rows.push_back({{"id", id},
                            {"username", (i == 0 ? std::string("ann") : type + "_artist_" + std::to_string(i))},
                            {"photo", service.Url(QStringLiteral("/contest-pictures/%1.png").arg(QString::fromStdString(id)))
                                          .toString()
                                          .toStdString()},
                            {"points", std::to_string((LeaderboardRows - i) * 120)},
                            {"challenge_rank", std::to_string(i == 0 ? 7 : i)}});
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", rows}});
    });
    service.RoutePrefix("POST", VotePrefix, [this](const FakeRequest& request) {
        // Checked before anything is stored, so a refused vote leaves the voting entries as they
        // were.
        if (RefuseVotes)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "already_voted"}}, 400);
        const QString contest = request.Path.mid(VotePrefix.size()).chopped(QStringLiteral(".json").size());
        // A repeated vote is kept twice in Votes, but leaves out no further entry.
        for (const auto& [field, value] : request.FormFields())
            if (field == QLatin1String("photo_id"))
                votes[contest].append(value);
        return FakeAnswer::Json({{"status", "success"}});
    });
    service.Route("GET", Path, [this](const FakeRequest&) {
        return Failing ? FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500)
                       : FakeAnswer::Json(Answer());
    });
}

} // namespace Quorbel::Testing
