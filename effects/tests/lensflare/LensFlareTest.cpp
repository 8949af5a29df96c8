// Lens flares from their packages: which entries are read and in what
// order, how each component is sized and placed on the axis, the hit test,
// the layer order, and the clear errors of broken packages.
#include "effects/tests/lensflare/LensFlareFixture.h"

#include "api/records/shop/ShopItem.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace Quorbel::Editor::Effects::Testing {
namespace {

QByteArray ContentOf(const IO::WFile& file)
{
    QFile opened(file.FileFullPath());
    EXPECT_TRUE(opened.open(QIODevice::ReadOnly)) << file.FileFullPath().toStdString();
    return opened.readAll();
}

class LensFlareTest : public LensFlareFixture {};

TEST_F(LensFlareTest, ComponentsAreReadByKindInDefinitionOrder)
{
    // "Vector" with a capital is not a vector component.
    const std::vector<FlarePart> parts{
        {"vector", 0, 0, false, {600, 300}}, {"Vector", 0.5, 0, false, {200, 100}}, {"vector", 1, 0, false, {200, 400}}};
    const QList<Shop::PackFileWriter::Entry> entries = EntriesOf(parts);
    ASSERT_EQ(entries[2].first, "2.jpg");
    const auto detail = Detail(PutPackage(entries));
    ASSERT_TRUE(detail->Data);
    const QList<IO::WFile>& files = detail->Data->ComponentnsFile;
    ASSERT_EQ(files.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ContentOf(files[i]), entries[i + 1].second) << "component " << i + 1;
    EXPECT_EQ(detail->Data->resource_url, detail->resource_url);

    // Vector drawings are fitted into 300 × 300; pictures keep their size.
    LensFlare flare(*detail->Data);
    auto loading = flare.Load(context);
    ASSERT_TRUE(Settle(loading).IsCompletedSuccessfully());
    ASSERT_EQ(flare.Lenses().size(), 3u);
    EXPECT_EQ(flare.FlaresCount(), 3);
    const QSizeF expected[] = {{300, 150}, {200, 100}, {150, 300}};
    for (int i = 0; i < 3; ++i) {
        const LumetraC::Layer& layer = *flare.Lenses()[i];
        EXPECT_EQ(QSizeF(layer.TexturePixelWidth(), layer.TexturePixelHeight()), expected[i]) << "component " << i + 1;
    }
    EXPECT_EQ(LensFlare::VectorTextureSize({500, 500}), QSizeF(300, 300));
}

TEST_F(LensFlareTest, ComponentsArePlacedAlongTheAxis)
{
    // A 200 × 100 picture each: at the source, halfway, at the destination,
    // at the source pushed by pdist 10, and a rotatable one halfway.
    const std::vector<FlarePart> parts{{"raster", 0, 0, false},
                                       {"raster", 0.5, 0, false},
                                       {"raster", 1, 0, false},
                                       {"raster", 0, 10, false},
                                       {"raster", 0.5, 0, true}};
    const auto flare = Loaded(parts);
    flare->set_SourcePoint({100, 200});
    flare->set_DestiantionPoint({500, 600});
    flare->set_Scale(0.5f);
    flare->set_Rotation(30);
    flare->set_Opacity(0.25);
    flare->set_Hue(90);
    flare->set_BlendMode(LumetraC::BlendModes::Screen);

    struct Case {
        QPointF centre;
        float rotation;
    };
    const Case cases[] = {{{100, 200}, 0}, {{300, 400}, 0}, {{500, 600}, 0}, {{110, 220}, 0}, {{300, 400}, 30}};
    ASSERT_EQ(flare->Lenses().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const LumetraC::Layer& layer = *flare->Lenses()[i];
        EXPECT_EQ(layer.Width(), 100);
        EXPECT_EQ(layer.Height(), 50);
        // The top-left corner lies half the drawn size up and left of the centre.
        EXPECT_FLOAT_EQ(layer.TranslationX(), cases[i].centre.x() - 50);
        EXPECT_FLOAT_EQ(layer.TranslationY(), cases[i].centre.y() - 25);
        EXPECT_EQ(layer.Rotation(), cases[i].rotation);
        EXPECT_EQ(layer.Alpha(), 0.25f);
        EXPECT_EQ(layer.HueValue(), 90.f);
        EXPECT_EQ(layer.BlendMode(), LumetraC::BlendModes::Screen);
    }

    // Moving the source moves every component; the one at dist 1 stays put.
    flare->set_SourcePoint({0, 0});
    EXPECT_FLOAT_EQ(flare->Lenses()[0]->TranslationX(), -50);
    EXPECT_FLOAT_EQ(flare->Lenses()[1]->TranslationX(), 250 - 50);
    EXPECT_FLOAT_EQ(flare->Lenses()[2]->TranslationX(), 500 - 50);
    EXPECT_EQ(flare->SingleLensFlareCenter(), QPointF(0, 0));
}

TEST_F(LensFlareTest, HitTestIsStrictAndExtentIsTheLargestLayer)
{
    const auto flare = Loaded({{"raster", 0, 0, false, {100, 40}},
                               {"raster", 0, 0, false, {250, 60}},
                               {"raster", 0, 0, false, {80, 120}}});
    flare->set_SourcePoint({200, 200});
    EXPECT_EQ(flare->GetLensFlareUnionWidth(), 250);
    EXPECT_EQ(flare->GetLensFlareUnionHeight(), 120);

    // The widest layer spans x 75..325, y 170..230.
    struct Case {
        QPointF point;
        bool inside;
    };
    const Case cases[] = {{{75, 200}, false},  {{75.5, 200}, true}, {{324.5, 200}, true}, {{325, 200}, false},
                          {{200, 140}, false}, {{200, 141}, true},  {{300, 231}, false}, {{0, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(flare->ContainsTouch(c.point.x(), c.point.y()), c.inside) << c.point.x() << ", " << c.point.y();

    const LensFlare empty(QStringLiteral("/some/folder"));
    EXPECT_EQ(empty.GetLensFlareUnionWidth(), 0);
    EXPECT_FALSE(empty.ContainsTouch(0, 0));
}

TEST_F(LensFlareTest, FlaresWithoutLayersTurnAboutTheirSource)
{
    // A flare of a folder loads nothing; a definition without components
    // extracts and loads nothing.
    LensFlare folder(QStringLiteral("/some/folder"));
    auto loading = folder.Load(context);
    ASSERT_TRUE(Settle(loading).IsCompletedSuccessfully());
    EXPECT_TRUE(folder.Lenses().empty());
    EXPECT_EQ(folder.FlaresCount(), 0);
    folder.set_SourcePoint({40, 70});
    EXPECT_EQ(folder.SingleLensFlareCenter(), QPointF(40, 70));

    const auto bare = Loaded({});
    EXPECT_TRUE(bare->FlareData().ComponentnsFile.isEmpty());
    EXPECT_TRUE(bare->Lenses().empty());
    bare->set_SourcePoint({5, 6});
    EXPECT_EQ(bare->SingleLensFlareCenter(), QPointF(5, 6));
}

TEST_F(LensFlareTest, BringToFrontAddsLayersTheEngineLacks)
{
    const auto flare = Loaded({{"raster", 0, 0, false}, {"raster", 1, 0, false}});
    LumetraC::DrawEngine engine(context);
    auto picture = std::make_shared<LumetraC::Layer>();
    engine.AddLayer(picture);

    flare->BringToFront(engine);
    const std::vector<std::shared_ptr<LumetraC::Layer>> added{picture, flare->Lenses()[0], flare->Lenses()[1]};
    EXPECT_EQ(engine.Layers(), added);

    // Once held, they come back on top in their own order.
    auto over = std::make_shared<LumetraC::Layer>();
    engine.AddLayer(over);
    flare->BringToFront(engine);
    const std::vector<std::shared_ptr<LumetraC::Layer>> raised{picture, over, flare->Lenses()[0], flare->Lenses()[1]};
    EXPECT_EQ(engine.Layers(), raised);
}

TEST_F(LensFlareTest, ProgramPackagesAreReadFromTheAssets)
{
    const QString url = QStringLiteral("ms-appx:///Assets/lensflares/flare_1.pack");
    // Before anything of it was read, so the shop's cache holds no copy.
    Resources::LensFlareDetailData data;
    data.resource_url = url;
    auto extracting = LensFlareManager::Instance().GetSvgStreamAsync(data, QStringLiteral("info.json"),
                                                                     CancellationToken::None());
    EXPECT_EQ(FailureOf(std::move(extracting)), "succeeded");
    const auto detail = Detail(url);
    ASSERT_TRUE(detail->Data);
    ASSERT_FALSE(detail->Data->components.isEmpty());
    const QString package = QFileInfo(IO::WFile(url).FileFullPath()).absoluteFilePath();
    for (const IO::WFile& file : detail->Data->ComponentnsFile)
        EXPECT_NE(QFileInfo(file.FileFullPath()).absoluteFilePath(), package) << "an entry is a copy of its own";
    LensFlare flare(*detail->Data);
    auto loading = flare.Load(context);
    ASSERT_TRUE(Settle(loading).IsCompletedSuccessfully());
    EXPECT_EQ(flare.FlaresCount(), detail->Data->components.size());
}

TEST_F(LensFlareTest, BrokenPackagesFailClearly)
{
    LensFlareManager& manager = LensFlareManager::Instance();
    const QString good = PutPackage(EntriesOf({{"vector"}}), QStringLiteral("good"));
    Resources::LensFlareDetailData named;
    named.resource_url = good;

    struct Case {
        const char* what;
        std::function<QCoro::Task<void>()> run;
        std::string message;
    };
    const auto detailOf = [&](const QString& url) -> QCoro::Task<void> {
        auto reading = manager.GetLensFlareDetailAsync(PackageAt(url), CancellationToken::None());
        co_await reading;
    };
    const auto entryOf = [&manager](Resources::LensFlareDetailData data, QString name) -> QCoro::Task<void> {
        auto reading = manager.GetSvgStreamAsync(std::move(data), std::move(name), CancellationToken::None());
        co_await reading;
    };
    const Case cases[] = {
        {"a missing component",
         [&] { return detailOf(PutPackage({{"info.json", DefinitionOf({{"vector"}, {"raster"}})}, {"1.svg", SvgOf({9, 9})}},
                                          QStringLiteral("short"))); },
         "Can't find file 2.jpg"},
        {"no definition", [&] { return detailOf(PutPackage({{"1.svg", SvgOf({9, 9})}}, QStringLiteral("bare"))); },
         "Can't find file info.json"},
        {"bad JSON", [&] { return detailOf(PutPackage({{"info.json", "{components: ["}}, QStringLiteral("bad"))); },
         "parse error"},
        {"a missing entry", [&] { return entryOf(named, QStringLiteral("7.svg")); }, "Can't find file 7.svg"},
        {"no package address", [&] { return entryOf({}, QStringLiteral("1.svg")); }, "names no package"},
        {"a package not on the device",
         [&] {
             Resources::LensFlareDetailData elsewhere;
             elsewhere.resource_url = QStringLiteral("http://127.0.0.1:9/lensflare/never");
             return entryOf(elsewhere, QStringLiteral("1.svg"));
         },
         "File not found"},
        {"a name outside the package", [&] { return entryOf(named, QStringLiteral("../info.json")); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto running = c.run();
        const std::string error = FailureOf(std::move(running));
        EXPECT_NE(error, "succeeded");
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }

    // A component that does not decode fails the load; earlier layers stay.
    const QString broken = PutPackage({{"info.json", DefinitionOf({{"raster"}, {"raster"}})},
                                       {"1.jpg", PngOf({20, 10})},
                                       {"2.jpg", "not a picture"}},
                                      QStringLiteral("undecodable"));
    LensFlare flare(*Detail(broken)->Data);
    auto loading = flare.Load(context);
    EXPECT_NE(FailureOf(std::move(loading)), "succeeded");
    EXPECT_EQ(flare.Lenses().size(), 1u);

    auto nothing = LensFlareManager::GetLensFlare();
    const auto none = Settle(nothing);
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_FALSE(none.Value());
}

TEST_F(LensFlareTest, DownloadAddressKeepsTheIdOnePathPart)
{
    ShopItem::SetDefaultStaticContentBase(QStringLiteral("http://127.0.0.1:9/static/"));
    EXPECT_EQ(LensFlareManager::DownloadUri(QStringLiteral("12")),
              QStringLiteral("http://127.0.0.1:9/static/lensflare/source/1024/flare_12"));
    EXPECT_EQ(LensFlareManager::DownloadUri(QStringLiteral("../a b?c#d")),
              QStringLiteral("http://127.0.0.1:9/static/lensflare/source/1024/flare_..%2Fa%20b%3Fc%23d"));
}

TEST_F(LensFlareTest, AChooserAnswerBecomesAnUnloadedFlare)
{
    const QString url = PutPackage(EntriesOf({{"raster"}, {"vector"}}), QStringLiteral("chosen"));
    auto answer = std::make_shared<Resources::DetailArgs>();
    answer->Item = std::make_shared<Resources::Detail>();
    answer->Item->resource_url = url;
    answer->Result = PackageAt(url).second;
    auto making = LensFlareManager::Instance().FromChooserResultAsync(answer);
    const auto made = Settle(making);
    ASSERT_TRUE(made.IsCompletedSuccessfully());
    const std::shared_ptr<ILensFlare> flare = made.Value();
    EXPECT_TRUE(flare->Lenses().empty());
    auto loading = flare->Load(context);
    ASSERT_TRUE(Settle(loading).IsCompletedSuccessfully());
    EXPECT_EQ(flare->FlaresCount(), 2);

    auto empty = LensFlareManager::Instance().FromChooserResultAsync(std::make_shared<Resources::DetailArgs>());
    EXPECT_NE(FailureOf(std::move(empty)), "succeeded");
}

} // namespace
} // namespace Quorbel::Editor::Effects::Testing
