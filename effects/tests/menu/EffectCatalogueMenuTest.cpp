// The effect page's catalogue menu: built from the real catalogue, a choice
// restored at set-up with one announcement and its thumbnails already in,
// and a set-up whose first thumbnails fail but whose menu still works.
#include <gtest/gtest.h>

#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "effects/menu/EffectCatalogueMenu.h"
#include "effects/tests/menu/MenuTestSupport.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>

#include <algorithm>

namespace Quorbel::Editor::Effects {
namespace {

using namespace Mask::ChooserMenuUserControl;
using Args = USChooserMenu::EffectChooserEventArgs;
using Selection = std::optional<std::pair<int32_t, int32_t>>;

TEST(CatalogueMenuModel, HoldsEveryEffectOfTheCatalogueAtItsMenuPosition)
{
    const USMyViewModel model = EffectCatalogueMenu::BuildViewModel();
    const QStringList names{"FX", "Blur", "Artistic", "Pop Art", "Paper", "Distort", "Colors"};
    const auto& catalogue = EfectCategoris::Categories();
    ASSERT_EQ(model.Category.size(), 7u);
    ASSERT_EQ(catalogue.size(), 7u);
    QStringList withBadge;
    // One index serves both lists, so a category's menu position is also its position in the
    // catalogue.
    for (std::size_t m = 0; m < 7; ++m) {
        const auto& category = *model.Category[m];
        EXPECT_EQ(category.MenuItemText(), names[int(m)]);
        // Every entry but the header, in catalogue order.
        ASSERT_EQ(category.Items.size(), catalogue[m].size() - 1) << names[int(m)].toStdString();
        EXPECT_EQ(category.Items.front()->Text(), QStringLiteral("None"));
        for (std::size_t i = 0; i < category.Items.size(); ++i) {
            // The header sits at 0 of the catalogue's list, which puts "None" at 1 there and at 0
            // in the menu; entry i of the menu is therefore i + 1 in the catalogue.
            EXPECT_EQ(category.Items[i]->Text(), catalogue[m][i + 1].Key);
            EXPECT_EQ(category.Items[i]->Index(), int32_t(i));
            if (category.Items[i]->NewFeatureVisibility() == Platform::Visibility::Visible)
                withBadge.append(category.Items[i]->Text());
        }
    }
    // Collected over all seven categories, so a second badge anywhere fails here as well as a
    // missing one.
    EXPECT_EQ(withBadge, QStringList{"B&W"});
    // These two positions, (3, 11) and (0, 12), are the ones the restore tests below expect.
    EXPECT_EQ(model.Category[3]->Items[11]->Text(), QStringLiteral("Popart"));
    EXPECT_EQ(model.Category[0]->Items[12]->Text(), QStringLiteral("Film"));
}

TEST(CatalogueMenuRestore, FindsTheChoiceAnOpenerPassed)
{
    using Restore = EffectCatalogueMenu::Restore;
    // The key names mislead: "menu" holds the entry's position and "item" the category. So
    // defoult(11, 3) is found as the pair {3, 11}.
    const auto defoult = [](int menu, int item) {
        return std::optional<QVariantMap>(QVariantMap{{"menu", menu}, {"item", item}});
    };
    struct Case {
        const char* what;
        // Filled in the order last category, DefoultParams, title. The title may name an effect or
        // a category.
        Restore restore;
        // Category first, then entry, with -1 for a category that shows without a chosen entry. In
        // the last case category 3 has no entry 40, so the last category counts and the result is
        // {4, -1}.
        Selection expected;
    };
    const Case cases[] = {
        {"nothing", {}, std::nullopt},
        {"a preset effect", {0, std::nullopt, "Film"}, std::pair{0, 12}},
        {"DefoultParams names the position, then the category", {0, defoult(11, 3), ""}, std::pair{3, 11}},
        {"the last category alone", {2, std::nullopt, ""}, std::pair{2, -1}},
        {"a category name finds the category", {0, std::nullopt, "Blur"}, std::pair{1, -1}},
        {"an unknown title shows the first category", {0, std::nullopt, "No Such Effect"}, std::pair{0, -1}},
        {"an effect wins over the last category", {2, std::nullopt, "Film"}, std::pair{0, 12}},
        {"DefoultParams that name no entry are ignored", {4, defoult(40, 3), ""}, std::pair{4, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EffectCatalogueMenu::RestoredSelection(c.restore), c.expected) << c.what;
}

class CatalogueMenuSetUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(900, 700);
        // The window owns the menu as its parent, so the plain pointer is never deleted here.
        menu = new USChooserMenu(&window);
        menu->setGeometry(0, 600, 900, 100);
        window.show();
    }

    // Runs the page's set-up of the menu; the host's calls are recorded in
    // order, and every announcement notes how many entries of its category
    // had a picture by then.
    void RunSetUp(EffectCatalogueMenu& catalogue, std::shared_ptr<const MyImage> photo,
                  EffectCatalogueMenu::Restore restore)
    {
        EffectCatalogueMenu::Host host;
        host.ShowLoading = [&] { calls.push_back("ShowLoading"); };
        host.HidLoading = [&] { calls.push_back("HidLoading"); };
        // The listener is connected only inside this callback. An announcement made before the
        // set-up attaches its handlers would be missing from the list, so the tests also prove
        // that the choice is announced afterwards.
        host.AttachHandlers = [&] {
            calls.push_back("AttachHandlers");
            // The menu is also the receiver, which lets a test cut the connection with one
            // disconnect. The handler refers to the catalogue and must not stay connected once
            // that is gone.
            QObject::connect(menu, &USChooserMenu::ItemSelected, menu, [&](QObject*, const Args& e) {
                const auto& items = catalogue.ViewModel().Category[std::size_t(e.MenuIndex)]->Items;
                // Counted right now, since a look after the set-up could not tell pictures that
                // were in before the announcement from later ones.
                picturesWhenAnnounced.push_back(int(std::count_if(items.begin(), items.end(), [](const auto& item) {
                    return !item->ImageSource().isNull();
                })));
                announced.push_back(e);
            });
        };
        auto setUp = catalogue.PanelOfEffect(std::move(photo), std::move(restore), std::move(host));
        // Holds for the failing cases too: a load of thumbnails that goes wrong must not make the
        // set-up itself fail.
        ASSERT_TRUE(Testing::Settle(setUp).IsCompletedSuccessfully());
    }

    void ClickEntry(int row)
    {
        Tests::ClickListRow(menu->panelOfListbox, row);
    }

    Tests::TreeAssets assets;
    QWidget window;
    USChooserMenu* menu = nullptr;
    std::vector<std::string> calls;
    std::vector<Args> announced;
    // Runs parallel to announced: the same index belongs to the same announcement.
    std::vector<int> picturesWhenAnnounced;
};

TEST_F(CatalogueMenuSetUp, ARestoredChoiceIsAnnouncedOnceWithItsCategoryThumbnailsIn)
{
    struct Case {
        const char* what;
        EffectCatalogueMenu::Restore restore;
        // Menu index, then entry index. In the second case 11 and 3 from the map become {3, 11},
        // and the last category, 2, gives way to them.
        Args expected;
        // Null where no entry is chosen; the check below then skips a lookup that would turn -1
        // into a huge index.
        const char* title;
    };
    const Case cases[] = {
        {"a preset effect", {0, std::nullopt, "Film"}, {0, 12}, "Film"},
        {"DefoultParams", {2, QVariantMap{{"menu", 11}, {"item", 3}}, ""}, {3, 11}, "Popart"},
        {"the last category", {2, std::nullopt, ""}, {2, -1}, nullptr},
    };
    for (const Case& c : cases) {
        // Each round has a new catalogue but the same menu, so whatever a round leaves on the menu
        // would carry over into the next.
        EffectCatalogueMenu catalogue(*menu, *EffectsEngine::Statics(), std::make_shared<PackageOverlayTextureLoader>());
        RunSetUp(catalogue, Tests::CoffeePhoto(), c.restore);

        EXPECT_EQ(calls, (std::vector<std::string>{"ShowLoading", "HidLoading", "AttachHandlers"})) << c.what;
        // Asserted, because front() below needs at least one announcement.
        ASSERT_EQ(announced, std::vector<Args>{c.expected}) << c.what;
        const auto& items = catalogue.ViewModel().Category[std::size_t(c.expected.MenuIndex)]->Items;
        EXPECT_EQ(picturesWhenAnnounced.front(), int(items.size())) << c.what;
        // Exactly the shown category, so the set-up has not recorded any other as loaded.
        EXPECT_EQ(catalogue.categorisIndex, std::set<int32_t>{c.expected.MenuIndex}) << c.what;
        EXPECT_EQ(menu->MenuItemIndex(), c.expected.MenuIndex) << c.what;
        EXPECT_EQ(menu->SelectedIndex(), c.expected.ItemIndex) << c.what;
        if (c.title) {
            EXPECT_EQ(items[std::size_t(c.expected.ItemIndex)]->Text(), QString::fromUtf8(c.title)) << c.what;
        }

        // The restored category is recorded: choosing it again loads nothing.
        const qint64 picture = items.back()->ImageSource().cacheKey();
        auto again = catalogue.LoadCategoryThumbnailsOnce(c.expected.MenuIndex);
        EXPECT_TRUE(Testing::Settle(again).IsCompletedSuccessfully());
        EXPECT_EQ(items.back()->ImageSource().cacheKey(), picture) << c.what;
        // Without this the handler would still point to this round's catalogue in the next one,
        // and each choice would be recorded twice.
        QObject::disconnect(menu, nullptr, menu, nullptr);
        calls.clear();
        announced.clear();
        picturesWhenAnnounced.clear();
    }
}

TEST_F(CatalogueMenuSetUp, WhenTheFirstThumbnailsFailTheMenuStillTakesChoices)
{
    struct Case {
        const char* what;
        bool texturesFail;
        bool photo;
    };
    // Each case has a single cause: the first has a photo but failing textures, the second has
    // working textures but no photo.
    const Case cases[] = {
        {"an effect's textures do not decode", true, true},
        {"there is no photo to make the base of", false, false},
    };
    for (const Case& c : cases) {
        auto overlays = std::make_shared<Tests::TestOverlayTextures>();
        overlays->failing = c.texturesFail;
        EffectCatalogueMenu catalogue(*menu, *EffectsEngine::Statics(), overlays);
        // The Artistic category shows; its "Comic" needs textures.
        RunSetUp(catalogue, c.photo ? Tests::CoffeePhoto() : nullptr, {2, std::nullopt, ""});

        // The same calls in the same order as after a good load, so the loading display is taken
        // down and the handlers are attached despite the failure.
        EXPECT_EQ(calls, (std::vector<std::string>{"ShowLoading", "HidLoading", "AttachHandlers"})) << c.what;
        EXPECT_EQ(announced, (std::vector<Args>{{2, -1}})) << c.what;
        EXPECT_TRUE(catalogue.categorisIndex.empty()) << c.what << ": a failed first load is not recorded";
        const auto& items = catalogue.ViewModel().Category[2]->Items;
        // The last entry tells enough for both cases: a load ends at the entry that fails, and
        // without a base it gives no pictures.
        ASSERT_TRUE(items.back()->ImageSource().isNull()) << c.what;

        // An entry without a picture is chosen like any other.
        ClickEntry(20);
        // Looks at the last announcement because the list already holds the set-up's own {2, -1}.
        // Row 20 comes after "Comic", so the entry clicked has no picture in either case.
        EXPECT_EQ(announced.back(), (Args{2, 20})) << c.what;
        EXPECT_TRUE(items[20]->Selected()) << c.what;
        // The connection goes before the catalogue does, and the cleared lists let the next case
        // compare whole lists again.
        QObject::disconnect(menu, nullptr, menu, nullptr);
        calls.clear();
        announced.clear();
        picturesWhenAnnounced.clear();
    }
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
