// The parameter labels in English (no language is chosen in tests).
#include <gtest/gtest.h>

#include "effects-core/Const_String.h"

namespace Quorbel::Editor::Effects {
namespace {

TEST(Const_String, ReadsTheTextTableAndDerivesMagicFromMagic1)
{
    // The "Magic 1" and "Magic" pairs belong together: the second label must come out without the
    // number. Each label is read once, while this list is built.
    const std::vector<std::pair<QString, const char*>> cases{
        {Const_String::fade(), "Fade"},          {Const_String::Horizontal(), "horizontal"},
        {Const_String::Magic1(), "Magic 1"},     {Const_String::Magic(), "Magic"},
        {Const_String::Max_blur(), "Max Blur"},  {Const_String::point_size(), "Size"},
        {Const_String::Borders(), "Border"},     {Const_String::colorize1(), "Colorize"},
        {Const_String::Zoom_Blur(), "Blur"},     {Const_String::cursor(), "Show cursor"},
    };
    // The comparison is exact, including case, so "horizontal" must stay lower case. EXPECT lets
    // the remaining labels be checked after a mismatch.
    for (const auto& [text, english] : cases) {
        EXPECT_EQ(text, QString::fromUtf8(english));
    }
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
