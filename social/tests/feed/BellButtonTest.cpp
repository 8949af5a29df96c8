#include "social/feed/BellButton.h"

#include "texts/tests/TextTestSupport.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Testing {
namespace {

// A screen reader, and a walk in the user's language, find the bell by its
// name: the tool tip's words in that language, not the English ones.
TEST(BellButtonTest, TheBellIsNamedInTheUsersLanguage)
{
    const CultureRestorer restore;
    // French says "Notifications" too.
    for (const QString code : {"", "de", "ar"}) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(RegisteredDictionary(code)) << "the texts are not built";
        AppResources::SetCulture(code);
        const std::unique_ptr<QPushButton> bell(BellButton::Create());
        EXPECT_EQ(bell->accessibleName(), AppResources::gen_notification());
        EXPECT_EQ(bell->accessibleName(), bell->toolTip());
        if (!code.isEmpty()) {
            EXPECT_NE(bell->accessibleName(), "Notifications");
        }
    }
}

} // namespace
} // namespace Quorbel::Testing
