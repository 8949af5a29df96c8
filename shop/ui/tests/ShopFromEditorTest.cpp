// The shop as the editor's Shop button opens it, and the way back.
#include "shop/ui/tests/ShopPagesFixture.h"

#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/PictureFiles.h"
#include "platform/ui/PageRegistry.h"
#include "shop/ui/ShopItemPopup.h"

#include <QTest>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

// Adds the editor page to the shop pages' fixture, so one shell can go from the editor to the shop
// and back.
class ShopFromEditorTest : public ShopPagesFixture {
protected:
    void SetUp() override
    {
        ShopPagesFixture::SetUp();
        // Registered by name once the base set-up is done. The class is written Editor::Editor
        // because it shares its namespace's name.
        Platform::PageRegistry::Register<Editor::Editor>("Editor");
    }
};

TEST_F(ShopFromEditorTest, TheShopButtonOpensTheShopAndTheEditorKeepsItsPicture)
{
    const IO::WFile picture = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(24, 16, 3), "shop-road.png");
    Editor::Editor* editor = Quorbel::Testing::OpenEditorWith(picture);
    ASSERT_TRUE(editor);
    const IO::WFile shown = editor->ShownFile();
    auto* const button = editor->findChild<QPushButton*>(QStringLiteral("ShopButton"));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isHidden()) << "the shop page is part of this build";
    QTest::mouseClick(button, Qt::LeftButton);

    // Opened with the editor's picture and pipe, which the shop ignores; the
    // tab is the one the settings pick.
    auto* const shop = qobject_cast<ShopPage*>(Root()->Content());
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->PromotedBtn->isChecked());
    EXPECT_TRUE(shop->PromotingItemsView->isVisibleTo(shop));
    ASSERT_TRUE(PumpShellUntil([&] { return shop->PromotingItemsPage()->ShopListView->DataModel().size() == 2; }));
    QTest::mouseClick(shop->PromotingItemsPage()->ShopListView->Cell(0), Qt::LeftButton);
    ASSERT_TRUE(shop->PromotingItemsPage()->OpenPopup());
    // The first step back closes the popup and stays in the shop; the second, below, leaves the
    // shop. The wait between them keeps the second from meeting a popup that is still closing.
    EXPECT_TRUE(SendBack());
    ASSERT_TRUE(PumpShellUntil([&] { return !shop->PromotingItemsPage()->OpenPopup(); }));

    EXPECT_TRUE(SendBack());
    ASSERT_TRUE(PumpShellUntil([&] {
        // Looked up again on each pass, as the page shown can be null while pages change, or
        // another object than before the shop. The null test therefore comes before IsActivated,
        // and the checks below use the page found here.
        editor = Quorbel::Testing::ShownEditor();
        return editor && editor->IsActivated();
    }));
    PumpShell(100);
    EXPECT_EQ(editor->ShownFile(), shown);
    EXPECT_TRUE(Editor::Editor::DestinationImagePipe.IsEmpty()) << "the shop wrote nothing back";
}

} // namespace
} // namespace Quorbel::Shop
