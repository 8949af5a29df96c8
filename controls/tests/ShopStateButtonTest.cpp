#include "api/records/shop/IShopItemDownloads.h"
#include "api/records/shop/ShopItem.h"
#include "controls/shop/ShopStateButton.h"
#include "core/async/TaskCompletionSource.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// The shop's downloads in small: a download marks the item downloading and
// ends, installed, when the test lets it.
class HeldDownloads final : public IShopItemDownloads {
public:
    QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item) override
    {
        ++started;
        item->set_IsDownloadingVisibility(Platform::Visibility::Visible);
        co_await finish.Task();
        item->set_IsDownloadingVisibility(Platform::Visibility::Collapsed);
        item->set_IsInstalled(true);
        co_return std::nullopt;
    }
    QCoro::Task<bool> IsItemDownloaded(std::shared_ptr<const ShopItem>) override { co_return false; }

    int started = 0;
    TaskCompletionSource<void> finish;
};

class ShopStateButtonTest : public testing::Test {
protected:
    ShopStateButtonTest() { IShopItemDownloads::SetCurrent(downloads); }
    ~ShopStateButtonTest() override { IShopItemDownloads::SetCurrent(nullptr); }

    std::shared_ptr<HeldDownloads> downloads = std::make_shared<HeldDownloads>();
};

TEST_F(ShopStateButtonTest, ATapInstallsTheItemAndTheButtonFollowsItsState)
{
    ShopStateButton button;
    auto item = std::make_shared<ShopItem>();
    button.set_Item(item);
    button.show();
    EXPECT_EQ(button.text(), "Install");
    EXPECT_TRUE(button.isEnabled());

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(downloads->started, 1);
    ASSERT_TRUE(Testing::PumpUntil([&] { return !button.isEnabled(); }));
    // A second tap while it downloads starts nothing.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(downloads->started, 1);

    downloads->finish.TrySetResult();
    ASSERT_TRUE(Testing::PumpUntil([&] { return button.text() == "Installed"; }));
    EXPECT_FALSE(button.isEnabled());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(downloads->started, 1);

    // Another item, installed elsewhere: the button follows it.
    auto other = std::make_shared<ShopItem>();
    button.set_Item(other);
    EXPECT_EQ(button.text(), "Install");
    EXPECT_TRUE(button.isEnabled());
    other->set_IsInstalled(true);
    ASSERT_TRUE(Testing::PumpUntil([&] { return button.text() == "Installed"; }));

    EXPECT_EQ(&button.NetworkFunc(), &button.NetworkFunc());
}

} // namespace
} // namespace Quorbel
