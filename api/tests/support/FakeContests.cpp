#include "api/tests/support/FakeContests.h"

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
    if (base.isValid())
        photo["url"] = base.resolved(QUrl(QStringLiteral("/contest-pictures/%1.png").arg(QString::fromStdString(id))))
                           .toString()
                           .toStdString();
    return photo;
}

nlohmann::json Phase(const QUrl& base, const char* prefix, int count, int photosEach, int tillClose)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        nlohmann::json photos = nlohmann::json::array();
        for (int p = 0; p < photosEach; ++p)
            photos.push_back(PhaseEntry(base, name + "-" + std::to_string(p + 1)));
        list.push_back({{"name", name},
                        {"cover", PhaseEntry(base, name + "-cover").value("url", std::string())},
                        {"thumb", PhaseEntry(base, name + "-thumb").value("url", std::string())},
                        {"display_name", std::string(Themes[i % Themes.size()]) + " " + std::to_string(i + 1)},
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
             {{"voting", Phase(pictures, "vote", Voting, 3, 5 * 3600)},
              {"accepting", Phase(pictures, "open", Accepting, 0, 2 * 86400)},
              {"ended", Phase(pictures, "past", Ended, 3, 0)}}}};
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

QImage EntryPicture(const QString& id)
{
    QImage image(480, 480, QImage::Format_RGB32);
    const int hue = static_cast<int>(qHash(id) % 360);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, 480, 480);
    ground.setColorAt(0, QColor::fromHsv(hue, 170, 220));
    ground.setColorAt(1, QColor::fromHsv((hue + 70) % 360, 200, 90));
    painter.fillRect(image.rect(), ground);
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(160 + static_cast<int>(qHash(id) % 160), 240), 90, 90);
    painter.end();
    return image;
}

} // namespace

void FakeContests::AddRoutes(FakeCommunityService& service) const
{
    pictures = service.BaseUrl();
    service.Route("GET", RulesPath, [this](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"response",
                                  {{{"type", "remix"}, {"rules", "Remix the given photo."}},
                                   {{"type", ""}, {"rules", Rules.toStdString()}}}}});
    });
    service.RoutePrefix("GET", ShowPrefix, [this, &service](const FakeRequest& request) {
        const std::string name =
            request.Path.mid(ShowPrefix.size()).chopped(QStringLiteral(".json").size()).toStdString();
        if (request.QueryValue(QStringLiteral("state")) == QLatin1String("accepting")) {
            const auto own = [&](const char* kind, int count) {
                nlohmann::json list = nlohmann::json::array();
                for (int i = 0; i < count; ++i)
                    list.push_back({{"photo", EntryPhoto(service, name + "-" + kind + std::to_string(i + 1))},
                                    {"reason", ""}});
                return list;
            };
            return FakeAnswer::Json({{"status", "success"},
                                     {"response",
                                      {{"accepted", own("a", OwnAccepted)},
                                       {"reviewing", own("r", OwnReviewing)},
                                       {"rejected", own("x", OwnRejected)}}}});
        }
        nlohmann::json photos = nlohmann::json::array();
        for (int i = 0; i < Entries; ++i)
            photos.push_back(EntryPhoto(service, name + "-e" + std::to_string(i + 1)));
        return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
    });
    service.RoutePrefix("GET", QStringLiteral("/contest-pictures/"), [](const FakeRequest& request) {
        return FakeAnswer::Png(EntryPicture(request.Path));
    });
    service.Route("GET", LeaderboardPath, [this, &service](const FakeRequest& request) {
        if (LeaderboardFailing)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500);
        const std::string type = request.QueryValue(QStringLiteral("type")).toStdString();
        nlohmann::json rows = nlohmann::json::array();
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
    service.RoutePrefix("POST", VotePrefix, [this](const FakeRequest&) {
        return RefuseVotes ? FakeAnswer::Json({{"status", "error"}, {"reason", "already_voted"}}, 400)
                           : FakeAnswer::Json({{"status", "success"}});
    });
    service.Route("GET", Path, [this](const FakeRequest&) {
        return Failing ? FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500)
                       : FakeAnswer::Json(Answer());
    });
}

} // namespace Quorbel::Testing
