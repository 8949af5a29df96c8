#include "api/tests/support/FakeShop.h"

#include "api/tests/support/FakeFeed.h"

namespace Quorbel::Testing {

namespace {

// A package's picture, which the shop's banner of it shows too.
QString BannerUrl(const FakeCommunityService& service, qsizetype n)
{
    return service.Url(FakeFeed::ImagePrefix + QString::number(200 + n) + QStringLiteral(".png")).toString();
}

nlohmann::json Package(const FakeCommunityService& service, qsizetype n)
{
    QString name = FakeFeed::PromotedPackages[n];
    name.replace(QLatin1Char('-'), QLatin1Char(' '));
    name[0] = name[0].toUpper();
    const QString banner = BannerUrl(service, n);
    return {{"data",
             {{"shop_item_uid", FakeFeed::PromotedPackages[n].toStdString()},
              {"name", name.toStdString()},
              {"mini_description", "Stickers"},
              {"banner_url", banner.toStdString()},
              {"props_json", R"({"has_clipart":true})"}}},
            {"tags", nullptr}};
}

nlohmann::json Packages(const FakeCommunityService& service, const QString& holding = {})
{
    nlohmann::json packages = nlohmann::json::array();
    for (qsizetype n = 0; n < FakeFeed::PromotedPackages.size(); ++n)
        if (FakeFeed::PromotedPackages[n].contains(holding, Qt::CaseInsensitive))
            packages.push_back(Package(service, n));
    return packages;
}

FakeAnswer List(nlohmann::json response)
{
    return FakeAnswer::Json({{"status", "success"}, {"response", std::move(response)}});
}

QString LastSegment(const FakeRequest& request)
{
    return request.Path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
}

} // namespace

void FakeShop::AddRoutes(FakeCommunityService& service)
{
    service.Route("GET", QStringLiteral("/shop/search.json"), [&service](const FakeRequest& request) {
        return List(Packages(service, request.QueryValue(QStringLiteral("q"))));
    });
    service.Route("GET", QStringLiteral("/shop/cards.json"), [](const FakeRequest& request) {
        nlohmann::json uids = nlohmann::json::array();
        for (const QString& uid : FakeFeed::PromotedPackages)
            uids.push_back(uid.toStdString());
        if (request.QueryValue(QStringLiteral("type")) == QLatin1String("search")) {
            nlohmann::json cards = nlohmann::json::array();
            for (const QString& uid : FakeFeed::PromotedPackages)
                cards.push_back({{"id", uid.toStdString()}, {"title", uid.toStdString()}, {"action", uid.toStdString()}});
            return List(cards);
        }
        return List(nlohmann::json::array({{{"id", "hot"}, {"title", "Hot stickers"}, {"data", {{{"content", uids}}}}}}));
    });
    const auto picture = [&service](int n) {
        return service.Url(FakeFeed::ImagePrefix + QString::number(n) + QStringLiteral(".png")).toString().toStdString();
    };
    service.Route("GET", QStringLiteral("/shop/categories"), [picture](const FakeRequest&) {
        return FakeAnswer::Json(
            {{"status", "success"},
             {"data", nlohmann::json::array({{{"name", "Stickers"}, {"localName", "Stickers"}, {"image", picture(210)}},
                                             {{"name", "All frames"}, {"localName", "Frames"}, {"image", picture(211)}}})}});
    });
    // The bundle holds the last package (the walks install the first ones
    // from the sticker chooser): the list names it, the bundle's own answer
    // carries it whole.
    const nlohmann::json bundle{{"id", "b-starter"}, {"name", "Starter"}, {"price", 0}, {"photo", picture(212)}};
    nlohmann::json mini = bundle;
    const qsizetype held = FakeFeed::PromotedPackages.size() - 1;
    mini["shop_items"] = nlohmann::json::array({FakeFeed::PromotedPackages[held].toStdString()});
    service.Route("GET", QStringLiteral("/shop/bundles.json"),
                  [mini](const FakeRequest&) { return List(nlohmann::json::array({mini})); });
    service.RoutePrefix("GET", QStringLiteral("/shop/bundles/"), [bundle, held, &service](const FakeRequest& request) {
        if (LastSegment(request) != QLatin1String("b-starter"))
            return FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}, {"message", "No such bundle."}}, 400);
        nlohmann::json full = bundle;
        full["shop_items"] = nlohmann::json::array({Package(service, held)});
        return List(full);
    });
    service.RoutePrefix("GET", QStringLiteral("/shop/show/"),
                        [&service](const FakeRequest& request) { return List(Packages(service, LastSegment(request))); });
    service.RoutePrefix("GET", QStringLiteral("/shop/items/"), [&service](const FakeRequest& request) {
        const qsizetype n = FakeFeed::PromotedPackages.indexOf(LastSegment(request));
        if (n < 0)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}, {"message", "No such package."}}, 400);
        return List(Package(service, n));
    });
    service.Route("GET", QStringLiteral("/apps.json"), [&service](const FakeRequest& request) {
        nlohmann::json banners = nlohmann::json::array();
        if (request.QueryValue(QStringLiteral("type")) == QLatin1String("banners_shop"))
            for (qsizetype n = 0; n < FakeFeed::PromotedPackages.size(); ++n) {
                const QString& uid = FakeFeed::PromotedPackages[n];
                banners.push_back({{"id", ("banner-" + uid).toStdString()},
                                   {"data",
                                    {{"action", ("quorbel://shop?id=" + uid).toStdString()},
                                     {"image_url", BannerUrl(service, n).toStdString()}}}});
            }
        return List(banners);
    });
}

} // namespace Quorbel::Testing
