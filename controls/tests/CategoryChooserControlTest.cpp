/*
 * Checks how the category chooser builds its row of buttons: from local categories in one call,
 * and from shop categories only as their icons arrive. The first test drives one chooser from
 * selection through widths to clearing, so later checks rely on the checked buttons and recorded
 * changes that earlier steps left. The second starts three overlapping icon requests and reads the
 * button order once they have finished. The icon source is set through a static function, so it is
 * put in place before the requests and reset to null at the end.
 */
#include "resources/ShopCategory.h"
#include "controls/categories/CategoryChooserControl.h"
#include "controls/categories/TextArtCategoryButton.h"

#include <QCoro/QCoroTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <vector>

namespace Quorbel::Controls {
namespace {

using Resources::Category;
using Resources::ShopCategory;

// The icon name is derived from the category name: "a" gets "a.png", the file name the button's
// image URI is later expected to end in.
std::shared_ptr<Category> Local(const QString& name)
{
    auto category = std::make_shared<Category>();
    category->name = name;
    category->category_icon = name + ".png";
    return category;
}

std::shared_ptr<ShopCategory> Shop(const QString& name)
{
    auto category = std::make_shared<ShopCategory>();
    category->category_name = name;
    return category;
}

// Icons that arrive after a delay given per category name.
class DelayedIcons : public IShopCategoryIcons {
public:
    // The coroutine suspends at the timer, so several requests can wait side by side. The category
    // is taken as a shared_ptr by value, which keeps it alive across that wait.
    QCoro::Task<std::optional<QString>> getShopCategoryIconAsync(std::shared_ptr<const ShopCategory> category,
                                                                 CancellationToken token) override
    {
        QTimer timer;
        timer.setSingleShot(true);
        // With 80 ms against 10 ms, a "slow" request started first still finishes after the
        // others.
        timer.start(category->category_name == "slow" ? 80 : 10);
        co_await timer;
        // The token is looked at only after the wait, so a request cancelled while waiting ends by
        // throwing when its timer fires.
        token.ThrowIfCancellationRequested();
        co_return std::optional<QString>(iconFile); // a copy: the member must stay
    }
    std::optional<QString> iconFile;
};

TEST(CategoryChooserControlTest, ButtonsTapsAndWidths)
{
    CategoryChooserControl chooser;
    // The shop entry in second place gets no button here: six categories give five buttons, and
    // index 1 is "b", not "shop".
    chooser.CreateCategoryButtonsList({Local("a"), Shop("shop"), Local("b"), Local("c"), Local("d"), Local("e")},
                                      CategoryPageType::Clipart);
    const auto buttons = chooser.Buttons();
    ASSERT_EQ(buttons.size(), 5);
    EXPECT_EQ(buttons[0]->CategoryName(), "a");
    EXPECT_EQ(buttons[1]->CategoryName(), "b");
    EXPECT_EQ(buttons[0]->ImageUriString(), "ms-appx:///Assets/resources/icons/a.png");
    EXPECT_TRUE(buttons[0]->ButtonIconByBitmapImage().isNull()); // no such icon: no picture

    std::vector<CategoryInformatin> changes;
    QObject::connect(&chooser, &CategoryChooserControl::CategoryChanged,
                     [&](QObject*, const CategoryInformatin& e) { changes.push_back(e); });
    chooser.SelectCategoryByIndex(0);
    // Selecting index 0 and then clicking button 2 must each report one change, which makes two.
    // The click also unchecks button 0.
    static_cast<TextArtCategoryButton*>(buttons[2])->ContentButton->click();
    EXPECT_FALSE(buttons[0]->IsChecked());
    EXPECT_TRUE(buttons[2]->IsChecked());
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].Index, 2);
    EXPECT_EQ(changes[1].CategoryName, "c");

    // A tap someone else handled changes nothing.
    CategoryTapEventArgs handled{true};
    buttons[3]->ContentButton_Tap(handled);
    EXPECT_FALSE(buttons[3]->IsChecked());
    EXPECT_EQ(changes.size(), 2u);

    // ChangeCategory checks the button and returns its name, but leaves button 2 checked and
    // reports no change. Index 9 is past the five buttons and yields an empty name.
    EXPECT_EQ(chooser.ChangeCategory(1), "b");
    EXPECT_TRUE(buttons[1]->IsChecked());
    EXPECT_TRUE(buttons[2]->IsChecked());
    EXPECT_EQ(chooser.ChangeCategory(9), "");
    EXPECT_EQ(changes.size(), 2u);

    chooser.SetCategoryPanelWidth(120);
    for (EditorCategoryButton* button : chooser.Buttons()) {
        EXPECT_EQ(button->CategoryMenuButton()->width(), 120);
        EXPECT_EQ(button->CategoryMenuButtonGrid()->width(), 120);
    }
    EXPECT_EQ(chooser.CategoriesPanel->minimumWidth(), 120);

    // Index 4 is the last valid one. A category with an empty name must still be reported when
    // selected.
    buttons[4]->SetCategoryName("");
    chooser.SelectCategoryByIndex(4);
    EXPECT_EQ(changes.back().CategoryName, "");

    chooser.ClearPanel();
    EXPECT_TRUE(chooser.Buttons().isEmpty());

    CategoryChooserControl collage;
    collage.CreateCategoryButtonsList({Local("x")}, CategoryPageType::CustomCollage);
    auto* button = static_cast<TextArtCategoryButton*>(collage.Buttons().front());
    EXPECT_TRUE(button->IsPicHidden());
    EXPECT_EQ(button->CheckedBorder->height(), 50);
}

TEST(CategoryChooserControlTest, ShopButtonsJoinAsTheirIconsArrive)
{
    QTemporaryDir dir;
    const QString iconPath = dir.filePath("icon.png");
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    // The icon has to be a real file on disk, because the buttons are later expected to hold a
    // loaded picture. The directory object must stay alive until then, as its destructor removes
    // the files.
    ASSERT_TRUE(icon.save(iconPath));
    auto icons = std::make_shared<DelayedIcons>();
    icons->iconFile = iconPath;
    CategoryChooserControl::SetShopCategoryIcons(icons);

    CategoryChooserControl chooser;
    chooser.CreateCategoryButtonsList({Local("local")}, CategoryPageType::Frame);
    // A QCoro task starts running when it is called, so all three timers are already started
    // before the first waitFor below.
    auto slow = chooser.AddShopCategoryButtonList(Shop("slow"), CategoryPageType::Frame, {});
    auto fast = chooser.AddShopCategoryButtonList(Shop("fast"), CategoryPageType::Frame, {});
    CancellationTokenSource cancel;
    auto cancelled = chooser.AddShopCategoryButtonList(Shop("gone"), CategoryPageType::Frame, cancel.Token());
    // No event loop has run since the request began, so "gone" is still waiting on its timer when
    // it is cancelled.
    cancel.Cancel();
    // waitFor runs an event loop in which the other requests progress too, so the order of these
    // waits does not decide the order of the buttons.
    const CatchingExceptionInformation fastResult = QCoro::waitFor(std::move(fast));
    const CatchingExceptionInformation slowResult = QCoro::waitFor(std::move(slow));
    const CatchingExceptionInformation cancelledResult = QCoro::waitFor(std::move(cancelled));
    EXPECT_FALSE(fastResult.CancleOperation);
    EXPECT_EQ(slowResult.ShopMessage, "Sucsses");
    // Cancellation comes back as a flag in the result. An exception leaving the task would be
    // rethrown by waitFor and fail the test.
    EXPECT_TRUE(cancelledResult.CancleOperation);

    const auto buttons = chooser.Buttons();
    // One local button plus two shop buttons; the cancelled request adds none. "fast" precedes
    // "slow" although it was requested second.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[1]->CategoryName(), "fast");
    EXPECT_EQ(buttons[2]->CategoryName(), "slow");
    EXPECT_FALSE(buttons[1]->ButtonIconByBitmapImage().isNull());
    EXPECT_FALSE(buttons[2]->ButtonIconByBitmapImage().isNull());
    CategoryChooserControl::SetShopCategoryIcons(nullptr);
}

} // namespace
} // namespace Quorbel::Controls
