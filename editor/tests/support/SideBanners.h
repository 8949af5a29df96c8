/*
 * Checks that a page's left and right ad columns follow its window.
 */
#pragma once

#include "controls/tests/support/AdColumnExpectations.h"
#include "editor/toolpages/SideAdSections.h"

#include <QFrame>
#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

inline void ExpectSideBannersFollowTheWindow(QWidget& page)
{
    Editor::SideAdSections* ads = page.findChild<Editor::SideAdSections*>();
    // A failed assert returns from this function, so a null ads isn't dereferenced below.
    ASSERT_NE(ads, nullptr);
    ExpectAdColumnsFollowTheWindow(page, *ads->Left(), *ads->Right());
}

} // namespace Quorbel::Testing
