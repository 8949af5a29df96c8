// The catalogue thumbnails: the 80 x 80 base cut from the photo, each
// entry's effect run on it through the real engine off the UI thread, the
// packaged picture of "Color Splash", and a load that fails half way.
#include <gtest/gtest.h>

#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/EffectDispatcher.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/PackageImageLoader.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "effects-core/tests/RecordingEffectsEngine.h"
#include "effects/menu/CatalogueThumbnails.h"
#include "effects/menu/EffectCatalogueMenu.h"
#include "effects/tests/menu/MenuTestSupport.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <variant>

namespace Quorbel::Editor::Effects {
namespace {

using Mask::ChooserMenuUserControl::USMyModel;
using Tests::CoffeePhoto;

// The tests that compare pixels run on this engine; the ones that only look at what was called use
// a RecordingEffectsEngine instead.
Filterwerk::IEffectsWrapperStatics& RealEngine()
{
    return *EffectsEngine::Statics();
}

// The returned pointer shares ownership of the category, so its entries outlive the view model
// built here, which is gone when the function returns. A caller has to keep the pointer if it
// wants to look at the pictures after the load.
std::shared_ptr<USMyModel> CatalogueCategory(int32_t menuIndex)
{
    return EffectCatalogueMenu::BuildViewModel().Category.at(std::size_t(menuIndex));
}

TEST(ThumbnailBase, TheShorterSideBecomes80AndTheMiddleSquareIsCut)
{
    // The longer side is rounded down and half of its excess is cut from each end. For 4000 x 3000
    // it is 4000 * 80 / 3000 = 106.67, so 106, and the crop starts at (106 - 80) / 2 = 13.
    struct Case {
        int32_t W, H;
        QSize scaled;
        QPoint crop;
    };
    const Case cases[] = {
        {4000, 3000, {106, 80}, {13, 0}},
        {3000, 4000, {80, 106}, {0, 13}},
        {1200, 1200, {80, 80}, {0, 0}},
        {150, 100, {120, 80}, {20, 0}},
    };
    for (const Case& c : cases) {
        const auto geometry = CatalogueThumbnails::ThumbnailBaseGeometry(c.W, c.H);
        EXPECT_EQ(geometry.scaled, c.scaled) << c.W << " x " << c.H;
        EXPECT_EQ(geometry.crop, c.crop) << c.W << " x " << c.H;
    }
    // A side of zero leaves nothing to scale to 80, so the size is refused with an exception
    // rather than turned into a geometry.
    EXPECT_THROW(CatalogueThumbnails::ThumbnailBaseGeometry(0, 10), std::invalid_argument);
}

TEST(ThumbnailBase, IsTheMiddleOfThePhoto)
{
    CatalogueThumbnails thumbnails(RealEngine(), std::make_shared<PackageOverlayTextureLoader>());
    auto making = thumbnails.MakeThumbnailBaseAsync(CoffeePhoto());
    // The base may be read only once this task has settled, and the assertion ends the test here
    // because the pointer is dereferenced right below.
    ASSERT_TRUE(Testing::Settle(making).IsCompletedSuccessfully());
    const auto base = thumbnails.ThumbnailBase();
    ASSERT_EQ(base->PixelWidth(), 80);
    ASSERT_EQ(base->PixelHeight(), 80);

    // The same square drawn by Qt: the engine's resampling differs a little,
    // a cut from elsewhere (the cup's edge lies in it) a lot.
    const QImage photo(Tests::MenuTestData(QStringLiteral("coffee.png")));
    // The numbers are those of the 150 x 100 case above: a photo of that shape becomes 120 x 80
    // and the square starts 20 in. A test photo of another shape would be stretched by
    // IgnoreAspectRatio and would need other numbers.
    const auto expected = Tests::ToMyImage(photo.scaled(120, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                               .copy(20, 0, 80, 80));
    const auto a = base->ImageBuffer();
    const auto b = expected->ImageBuffer();
    double difference = 0;
    // The index is bounded by the first buffer alone; the 80 x 80 checks above are what make it
    // fit the second one too.
    for (std::size_t i = 0; i < a.size(); ++i)
        difference += std::abs(int(a[i]) - int(b[i]));
    // The limit is a mean per byte. At four bytes a pixel the square has 25600 bytes, so the
    // differences may add up to just under 153600.
    EXPECT_LT(difference / double(a.size()), 6.0);
}

class ThumbnailLoad : public ::testing::Test {
protected:
    // Called first by the tests that load with the fixture's own loader, since a load without a
    // base fails. A failed assertion leaves only this helper, not the test that called it.
    void MakeBase()
    {
        auto making = thumbnails.MakeThumbnailBaseAsync(CoffeePhoto());
        ASSERT_TRUE(Testing::Settle(making).IsCompletedSuccessfully());
    }

    // Declared before the loader, so it is set up earlier and torn down later than the object that
    // may need the assets.
    Tests::TreeAssets assets;
    CatalogueThumbnails thumbnails{RealEngine(), std::make_shared<PackageOverlayTextureLoader>()};
};

TEST_F(ThumbnailLoad, EachEntryShowsItsEffectOnTheBase)
{
    MakeBase();
    const auto colors = CatalogueCategory(6);  // None, Color Splash, Invert, Negative
    // The number and the category must belong together: the number says which effects are run, the
    // category receives the pictures.
    auto loading = thumbnails.LoadeMenuItemsBitmap(6, colors);
    ASSERT_TRUE(Testing::Settle(loading).IsCompletedSuccessfully());

    const auto base = thumbnails.ThumbnailBase();
    const auto none = Tests::ToMyImage(colors->Items[0]->ImageSource());
    EXPECT_TRUE(std::ranges::equal(none->ImageBuffer(), base->ImageBuffer())) << "None is the base itself";

    // This entry is compared with the packaged file, size included, because its picture is not
    // computed from the base and need not be 80 x 80.
    const auto packaged = PackageImageLoader::ReadImage(CatalogueThumbnails::ColorSplashPicture);
    const QImage splash = colors->Items[1]->ImageSource();
    EXPECT_EQ(splash.size(), QSize(packaged.width, packaged.height));
    EXPECT_TRUE(std::ranges::equal(Tests::ToMyImage(splash)->ImageBuffer(), packaged.pixels));

    // Negative's thumbnail is the engine's Negative of the base at its
    // default settings, not its neighbour's effect nor one on the photo.
    Tests::TestPage page;
    PackageOverlayTextureLoader textures;
    EffectParameterTable table(page, textures);
    Parametrs defaults;
    // Entry 3 of the menu is effect 4 here, because the catalogue's list starts with a header that
    // the menu leaves out. The category comes first in this call, while ApplyEffect below takes
    // the same two numbers the other way round.
    table.InitializeEffectsParams(6, 4, defaults);
    std::vector<uint8_t> negative(base->ImageBuffer().size());
    EffectDispatcher(RealEngine(), textures)
        .ApplyEffect(4, 6, QPointF(80, 80), base->ImageBuffer(), negative, defaults, true, -1);
    // Rules out an effect that merely copies its input; the next comparison would then also pass
    // for an entry that shows the plain base.
    EXPECT_FALSE(std::ranges::equal(negative, base->ImageBuffer()));
    EXPECT_TRUE(std::ranges::equal(Tests::ToMyImage(colors->Items[3]->ImageSource())->ImageBuffer(), negative));

    // None and Color Splash have no settings; the others keep the marker.
    for (const auto& item : colors->Items)
        item->SetSelected(true);
    // The entries were all selected just before, so a collapsed marker cannot be put down to the
    // entry not being chosen.
    EXPECT_EQ(colors->Items[0]->HasSettings(), Platform::Visibility::Collapsed);
    EXPECT_EQ(colors->Items[1]->HasSettings(), Platform::Visibility::Collapsed);
    EXPECT_EQ(colors->Items[2]->HasSettings(), Platform::Visibility::Visible);
}

TEST_F(ThumbnailLoad, ThumbnailsArriveOneByOneInMenuOrder)
{
    MakeBase();
    const auto fx = CatalogueCategory(0);
    struct Arrival {
        int32_t index;
        int alreadySet;
    };
    std::vector<Arrival> arrivals;
    for (const auto& item : fx->Items) {
        // The handler keeps a plain pointer to its entry. A shared one, stored in the entry's own
        // subscription, would make the entry own itself and never be freed.
        item->SubscribePropertyChanged([&, raw = item.get()](const QString& name) {
            if (name != QLatin1String("ImageSource"))
                return;
            // Counted at the moment of the announcement, this one included, so the picture must be
            // set before the change is announced. The third entry, for example, reports index 2
            // and a count of 3.
            const int set = int(std::count_if(fx->Items.begin(), fx->Items.end(),
                                              [](const auto& i) { return !i->ImageSource().isNull(); }));
            arrivals.push_back({raw->Index(), set});
        });
    }
    auto loading = thumbnails.LoadeMenuItemsBitmap(0, fx);
    ASSERT_TRUE(Testing::Settle(loading).IsCompletedSuccessfully());

    // Equal sizes mean that no entry announced its picture twice and none was left out, given the
    // order checked below.
    ASSERT_EQ(arrivals.size(), fx->Items.size());
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].index, int32_t(i)) << "menu order";
        EXPECT_EQ(arrivals[i].alreadySet, int(i) + 1) << "each shows as soon as it is done";
    }
}

TEST_F(ThumbnailLoad, ALoadOutlivesItsLoaderAndStillFillsItsCategory)
{
    auto loader = std::make_unique<CatalogueThumbnails>(RealEngine(), std::make_shared<PackageOverlayTextureLoader>());
    auto making = loader->MakeThumbnailBaseAsync(CoffeePhoto());
    ASSERT_TRUE(Testing::Settle(making).IsCompletedSuccessfully());
    const auto blur = CatalogueCategory(1);
    auto loading = loader->LoadeMenuItemsBitmap(1, blur);
    // From here on the load can use only what it holds itself, such as its own share of the base.
    // Reaching for a member of the loader after this line would touch a destroyed object.
    loader.reset();  // the page closes while its thumbnails are computed
    ASSERT_TRUE(Testing::Settle(loading).IsCompletedSuccessfully());
    for (const auto& item : blur->Items)
        EXPECT_FALSE(item->ImageSource().isNull()) << item->Text().toStdString();
}

TEST(ThumbnailWork, AfterTheBaseTheEngineNeverSeesMoreThanTheSmallSquare)
{
    Tests::RecordingEffectsEngine engine;
    auto overlays = std::make_shared<Tests::TestOverlayTextures>();
    CatalogueThumbnails thumbnails(engine, overlays);
    const auto photo = std::make_shared<MyImage>(1600, 1200);
    auto making = thumbnails.MakeThumbnailBaseAsync(photo);
    ASSERT_TRUE(Testing::Settle(making).IsCompletedSuccessfully());
    // Marks where the calls for the base end; the loop below starts at this index, since the one
    // call before it does see the whole photo.
    const std::size_t baseCalls = engine.calls.size();
    ASSERT_EQ(baseCalls, 1u) << "one resampling of the photo";

    for (const int32_t category : {0, 2}) {
        auto loading = thumbnails.LoadeMenuItemsBitmap(category, CatalogueCategory(category));
        ASSERT_TRUE(Testing::Settle(loading).IsCompletedSuccessfully());
    }
    // Keeps the loop below from passing merely because few or no calls were recorded.
    ASSERT_GT(engine.calls.size(), baseCalls + 20);
    for (std::size_t i = baseCalls; i < engine.calls.size(); ++i) {
        for (const auto& arg : engine.calls[i].args) {
            if (const auto* name = std::get_if<std::string>(&arg.value)) {
                // Buffers are recorded as "tmp" followed by their size in bytes. The prefix is
                // asserted first because stoul throws on text that is not a number. The limit is
                // 25600 bytes, where the whole photo would take 1600 * 1200 * 4 = 7680000.
                ASSERT_EQ(name->rfind("tmp", 0), 0u);
                EXPECT_LE(std::stoul(name->substr(3)), 80u * 80u * 4u) << engine.calls[i].name;
            }
        }
    }
}

// The engine's calls are held until a call posted to the UI thread has run:
// the UI thread's loop runs while a thumbnail is being made. A load that held
// the UI thread would keep the call waiting until the bound let the engine go
// and the load had ended.
TEST(ThumbnailWork, TheUiThreadRunsWhileAThumbnailIsMade)
{
    Tests::RecordingEffectsEngine engine;
    CatalogueThumbnails thumbnails(engine, std::make_shared<Tests::TestOverlayTextures>());
    auto making = thumbnails.MakeThumbnailBaseAsync(std::make_shared<MyImage>(1600, 1200));
    ASSERT_TRUE(Testing::Settle(making).IsCompletedSuccessfully());
    const std::size_t baseCalls = engine.calls.size();

    std::mutex lock;
    std::condition_variable changed;
    bool turned = false;
    // Only after the base has settled: held any earlier, the engine would stall the making of the
    // base with no thread there to release it.
    engine.HoldCalls();
    // The release has to come from another thread. If the load blocked the UI thread, nothing on
    // that thread could let the engine go, and the test would hang instead of failing.
    std::thread releaser([&] {
        std::unique_lock held(lock);
        // The predicate covers a flag set before the wait begins as well as a spurious wake-up.
        // After ten seconds the engine is released whatever the flag says.
        changed.wait_for(held, std::chrono::seconds(10), [&] { return turned; });
        engine.ReleaseCalls();
    });
    auto loading = thumbnails.LoadeMenuItemsBitmap(0, CatalogueCategory(0));
    std::size_t callsWhenTheLoopRan = 0;
    // Queued, because a direct call from this thread would run on the spot and prove nothing about
    // the event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            // Read before the flag is set, while the engine is still held; a held call is not in
            // the list yet.
            callsWhenTheLoopRan = engine.calls.size();
            const std::lock_guard held(lock);
            turned = true;
            changed.notify_all();
        },
        Qt::QueuedConnection);
    // The outcome is stored and asserted only after the join. An assertion that returned earlier
    // would destroy a joinable thread, which ends the whole program.
    const bool loaded = Testing::Settle(loading).IsCompletedSuccessfully();
    releaser.join();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(callsWhenTheLoopRan, baseCalls) << "the loop ran while the engine made the first thumbnail";
    // Shows that the load did reach the engine, so the equal count above does not come from a load
    // that made no calls.
    EXPECT_GT(engine.calls.size(), baseCalls);
}

TEST_F(ThumbnailLoad, AFailureEndsTheLoadAtThatEntryAndKeepsTheOnesBefore)
{
    // The textures of "Comic", the sixth effect of the Artistic category,
    // do not decode.
    auto overlays = std::make_shared<Tests::TestOverlayTextures>();
    overlays->failing = true;
    // A loader of its own, since the fixture's one reads the real textures. The base is still
    // made, as that step needs no texture.
    CatalogueThumbnails failing(RealEngine(), overlays);
    auto making = failing.MakeThumbnailBaseAsync(CoffeePhoto());
    ASSERT_TRUE(Testing::Settle(making).IsCompletedSuccessfully());
    const auto artistic = CatalogueCategory(2);
    auto loading = failing.LoadeMenuItemsBitmap(2, artistic);
    const auto outcome = Testing::Settle(loading);
    EXPECT_FALSE(outcome.IsCompletedSuccessfully());
    int32_t withPicture = 0;
    // Counts the unbroken run of pictures from the start, which makes the result the index of the
    // first entry without one.
    while (withPicture < int32_t(artistic->Items.size()) && !artistic->Items[std::size_t(withPicture)]->ImageSource().isNull())
        ++withPicture;
    EXPECT_EQ(artistic->Items[std::size_t(withPicture)]->Text(), QStringLiteral("Comic"));
    // Starts at the failing entry itself, so neither it nor a later entry may have received a
    // picture.
    for (std::size_t i = std::size_t(withPicture); i < artistic->Items.size(); ++i)
        EXPECT_TRUE(artistic->Items[i]->ImageSource().isNull()) << artistic->Items[i]->Text().toStdString();

    // This loader never made a base, and it is destroyed at the end of the statement; the failure
    // must arrive through the task, not as an exception from the call. The category still has its
    // earlier pictures, so only the outcome is checked.
    auto withoutBase = CatalogueThumbnails(RealEngine(), overlays).LoadeMenuItemsBitmap(2, artistic);
    EXPECT_FALSE(Testing::Settle(withoutBase).IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
