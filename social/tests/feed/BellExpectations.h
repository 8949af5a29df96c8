#pragma once

#include "shell/widgets/VectorResource.h"
#include "social/feed/BellButton.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// The texts the bell's badge shows.
inline QStringList BadgeTexts(const QPushButton& bell)
{
    QStringList texts;
    for (const QLabel* label : bell.findChildren<QLabel*>())
        if (label->isVisibleTo(&bell))
            texts << label->text();
    return texts;
}

// The community pages' bell: an icon button of its own fixed size that the
// title bar cannot squeeze, its bell drawn in the middle, named by its
// tooltip rather than by text.
inline void ExpectTheBell(const QPushButton& bell)
{
    EXPECT_EQ(bell.size(), QSize(BellButton::Size, BellButton::Size));
    EXPECT_EQ(bell.minimumSize(), bell.maximumSize());
    EXPECT_TRUE(bell.text().isEmpty());
    EXPECT_EQ(bell.toolTip(), "Notifications");
    const auto* const icon = bell.findChild<VectorResource*>();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->HasContent()) << "the bell's picture was not found";
    EXPECT_EQ(icon->geometry().center(), bell.rect().center());
}

} // namespace Quorbel::Testing
