#include "texts/TextPlaceholders.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(TextPlaceholdersTest, MarkersAreReplacedByPlainText)
{
    using V = TextPlaceholders::Value;
    struct Case {
        const char* text;
        std::vector<V> values;
        const char* filled;
    };
    const std::vector<Case> cases = {
        {"You have successfully blocked %s.", {V{u"%s", QString("@ann")}}, "You have successfully blocked @ann."},
        {"%s has no posts yet.", {V{u"%s", std::nullopt}}, " has no posts yet."},
        {"%s %s", {V{u"%s", QString("x")}}, "x x"},
        // Numbered markers are found by number, wherever a translation puts them.
        {"%2$s صورة نشرها %1$s", {V{u"%1$s", QString()}, V{u"%2$s", QString("12")}}, "12 صورة نشرها "},
        {"%1$s liked %2$s images", {V{u"%2$s", QString("3")}}, "%1$s liked 3 images"},
        // "%s" is no part of "%1$s", and an unfilled "%d" stays.
        {"%1$s and %s", {V{u"%s", QString("B")}}, "%1$s and B"},
        {"Border Size : %d px", {}, "Border Size : %d px"},
        {"ขนาดของขอบ % d", {V{u"%d", QString("4")}}, "ขนาดของขอบ % d"},
        // Values are inserted as they are: never searched for markers or format items.
        {"%1$s follows %2$s", {V{u"%1$s", QString("%2$s")}, V{u"%2$s", QString("{0} 100%")}}, "%2$s follows {0} 100%"},
        {"100% sure: %s", {V{u"%s", QString("%1")}}, "100% sure: %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextPlaceholders::Fill(QString::fromUtf8(c.text), c.values), QString::fromUtf8(c.filled));
    }
}

} // namespace
} // namespace Quorbel
