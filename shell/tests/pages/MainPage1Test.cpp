/*
 * Creates two pages by their registered names and checks their types and child widgets.
 */
#include "shell/pages/MainPage1.h"
#include "shell/pages/XamlRegisterPage.h"

#include "platform/ui/PageRegistry.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(MainPage1Test, BothPagesAreCreatedByNameAndMainPage1HasItsCanvasesInOrder)
{
    // Create looks pages up by name, so both types have to be registered first.
    MainPage1::RegisterPageType();
    XamlRegisterPage::RegisterPageType();

    const auto empty = Platform::PageRegistry::Create(XamlRegisterPage::PageType);
    ASSERT_NE(dynamic_cast<XamlRegisterPage*>(empty.get()), nullptr);
    EXPECT_TRUE(empty->findChildren<QWidget*>().isEmpty());

    const auto page = Platform::PageRegistry::Create(MainPage1::PageType);
    ASSERT_NE(dynamic_cast<MainPage1*>(page.get()), nullptr);
    QStringList names;
    // Restricted to direct children, so widgets nested deeper cannot disturb the list. The
    // comparison covers the order as well as the names.
    for (const QWidget* canvas : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        names << canvas->objectName();
    EXPECT_EQ(names, (QStringList{"new_windows_icons__2_", "Layer_3", "Layer_2", "Layer_1", "TextBlock", "TextBlock1",
                                  "TextBlock2", "TextBlock3"}));
}

} // namespace
} // namespace Quorbel
