/*
 * Runs the tile manager against a fake service and reads the tile payload it last accepted. The
 * test sets how many photos the service returns, lets the manager fetch them and build a tile, and
 * compares the bindings as short lines of text. The manager is one shared instance whose last tile
 * carries over from run to run, which the failure checks at the end rely on.
 */
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "home/tiles/TileManager.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeRequestSession;

// Each binding of a payload as "template: src src ...".
QStringList Bindings(const QString& payload)
{
    QStringList bindings;
    QXmlStreamReader xml(payload);
    // atEnd also turns true on an XML error, so a broken payload ends the loop. An image is added
    // to the latest binding, so a binding has to come before it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("binding"))
            bindings << xml.attributes().value(QLatin1String("template")).toString() + QLatin1Char(':');
        else if (xml.name() == QLatin1String("image"))
            bindings.last() += QLatin1Char(' ') + xml.attributes().value(QLatin1String("src")).toString();
    }
    return bindings;
}

TEST(TileManagerTest, TheTileShowsTheAssetAndAtMostFivePhotosAndFailuresKeepTheLastTile)
{
    FakeCommunityService service;
    auto session = std::make_shared<FakeRequestSession>();
    session->BaseAddress = service.BaseUrl();
    const auto installed = FakeRequestSession::Install(session);
    // The route captures this by reference, so a new value changes the next answer without a new
    // route.
    int count = 0;
    service.Route("GET", "/photos/show/pp_card_selected.json", [&count](const FakeRequest&) {
        nlohmann::json photos = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            photos.push_back({{"id", std::to_string(i)}, {"url", "https://img.test/p" + std::to_string(i) + ".jpg"}});
        return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
    });
    TileManager& tiles = TileManager::Instance();
    const auto run = [&tiles] {
        auto task = tiles.GetPhotoTiles();
        Testing::Settle(task);
    };

    count = 3;
    run();
    const QString small = "TileSmall: " + TileManager::SmallLogo + " " + TileManager::SquareTile;
    const QString m = " https://img.test/p0.jpg?r240x240 https://img.test/p1.jpg?r240x240 https://img.test/p2.jpg?r240x240";
    EXPECT_EQ(Bindings(tiles.LastTile()),
              (QStringList{small, "TileMedium: " + TileManager::SquareTile + m,
                           "TileWide: " + TileManager::RectangleTile + m,
                           "TileLarge: " + TileManager::SquareTile
                               + " https://img.test/p0.jpg?r640x640 https://img.test/p1.jpg?r640x640"
                                 " https://img.test/p2.jpg?r640x640"}));
    // The comparison stops inside a parameter name, so the limit asked for is left open here.
    EXPECT_EQ(service.LastRequest().RawTarget.left(48), QByteArray("/photos/show/pp_card_selected.json?offset=0&limi"));

    count = 6;
    run();
    const QStringList six = Bindings(tiles.LastTile());
    ASSERT_EQ(six.size(), 4);
    // Index 0 is the small tile, which carries no photos. In the others a blank stands before each
    // source, so counting blanks counts images, the asset included.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(six.at(i).count(QLatin1Char(' ')), TileManager::MaxBindingImages) << six.at(i).toStdString();
        EXPECT_FALSE(six.at(i).contains(QLatin1String("p5.jpg")));
    }

    const QString kept = tiles.LastTile();
    // Three photos made a tile above, but two do not: the last tile stays, as it does after a
    // dropped connection and after a payload with unclosed tags.
    count = 2;
    run();
    EXPECT_EQ(tiles.LastTile(), kept);
    service.Route("GET", "/photos/show/pp_card_selected.json", [](const FakeRequest&) { return FakeAnswer::Drop(); });
    run();
    EXPECT_EQ(tiles.LastTile(), kept);
    tiles.Update(QStringLiteral("<tile><visual>"));
    EXPECT_EQ(tiles.LastTile(), kept);
}

} // namespace
} // namespace Quorbel
