#include "shell/widgets/ButtonDressCheck.h"

#include "shell/widgets/ThemeIcon.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// What counts as a dressed button among those a page shows.
TEST(ButtonDressCheckTest, AnIconAnIndicatorAnArrowAFaceOfWidgetsOrKeptWordsDressAButton)
{
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    QWidget page;
    page.setAccessibleName(QStringLiteral("QWidget"));
    auto* const rows = new QVBoxLayout(&page);
    const auto add = [rows](QAbstractButton* button) {
        rows->addWidget(button);
        return button;
    };
    auto* const bare = add(new QPushButton(QStringLiteral("Install")));
    auto* const sign = add(new QPushButton(QStringLiteral("×")));
    auto* const dressed = add(new QPushButton(QStringLiteral("Save")));
    ThemeIcon::Dress(*dressed, QStringLiteral("document-save"));
    auto* const link = add(new QPushButton(QStringLiteral("#sunset")));
    ButtonDressCheck::KeepWords(*link);
    auto* const check = add(new QCheckBox(QStringLiteral("Public")));
    auto* const arrow = new QToolButton;
    arrow->setArrowType(Qt::UpArrow);
    add(arrow);
    // A card: its face is a label laid on it, shown or (a card not filled yet) hidden.
    auto* const card = add(new QPushButton);
    (new QVBoxLayout(card))->addWidget(new QLabel(QStringLiteral("Neon glow")));
    auto* const empty = add(new QPushButton);
    auto* const hiddenFace = new QLabel(QStringLiteral("later"), empty);
    page.show();
    hiddenFace->hide();

    EXPECT_FALSE(ButtonDressCheck::IsDressed(*bare));
    EXPECT_FALSE(ButtonDressCheck::IsDressed(*sign));
    EXPECT_TRUE(ButtonDressCheck::IsDressed(*dressed));
    EXPECT_TRUE(ButtonDressCheck::IsDressed(*link));
    EXPECT_TRUE(ButtonDressCheck::IsDressed(*check));
    EXPECT_TRUE(ButtonDressCheck::IsDressed(*arrow));
    EXPECT_TRUE(ButtonDressCheck::IsDressed(*card));
    EXPECT_FALSE(ButtonDressCheck::IsDressed(*empty));
    // The page a button is reported on: the type's name the nearest page
    // carries as its description, not its name in the user's words; else
    // the window's type.
    EXPECT_EQ(ButtonDressCheck::PageOf(*bare), QStringLiteral("QWidget"));
    page.setAccessibleName(QStringLiteral("Einstellungen"));
    page.setAccessibleDescription(QStringLiteral("SettingsPage"));
    EXPECT_EQ(ButtonDressCheck::PageOf(*bare), QStringLiteral("SettingsPage"));
    qunsetenv("QUORBEL_ASSETS");
}

} // namespace
} // namespace Quorbel
