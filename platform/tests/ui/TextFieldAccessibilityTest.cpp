// A text field that no label names is named by its placeholder once shown;
// a name its page set, and a label made its buddy, keep naming it.
#include "platform/ui/TextFieldAccessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

// Installs the naming once for the whole suite, before any field is created, and reads names
// through QAccessible as assistive tools do.
class TextFieldAccessibilityTest : public testing::Test {
protected:
    static void SetUpTestSuite() { TextFieldAccessibility::Install(); }

    static QString NameOf(QWidget& field)
    {
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&field);
        // A missing interface gets a text of its own, because an empty name is a valid result: the
        // case with nothing set expects exactly that.
        return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no interface>");
    }
};

TEST_F(TextFieldAccessibilityTest, AShownFieldIsNamedByWhatNamesItFirst)
{
    struct Case {
        const char* what;
        const char* placeholder;
        const char* accessibleName;
        const char* buddy;
        // The placeholder is the last resort: it gives way to a name set on the field and to a
        // buddy label. The ampersand in "&Width" marks the shortcut key and is not part of the
        // name.
        const char* name;
    } const cases[] = {
        {"a hint alone", "Search", "", nullptr, "Search"},
        {"a name its page set", "Search", "Search the shop", nullptr, "Search the shop"},
        {"a label made its buddy", "1280", "", "&Width", "Width"},
        {"nothing at all", "", "", nullptr, ""},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* const column = new QVBoxLayout(&window);
        auto* const field = new QLineEdit(&window);
        field->setPlaceholderText(QString::fromUtf8(c.placeholder));
        field->setAccessibleName(QString::fromUtf8(c.accessibleName));
        // A null buddy means no label is made at all, which differs from a label with empty text.
        if (c.buddy) {
            auto* const label = new QLabel(QString::fromUtf8(c.buddy), &window);
            label->setBuddy(field);
            column->addWidget(label);
        }
        column->addWidget(field);
        // The placeholder becomes the name on showing, so the hint, the name and the buddy must
        // all be in place before this.
        window.show();
        EXPECT_EQ(NameOf(*field), QString::fromUtf8(c.name)) << c.what;
    }
}

TEST_F(TextFieldAccessibilityTest, AManyLineFieldAndAHintChangedWhileHiddenAreNamedAsShown)
{
    QWidget window;
    auto* const column = new QVBoxLayout(&window);
    auto* const comment = new QPlainTextEdit(&window);
    comment->setPlaceholderText(QStringLiteral("Add a comment"));
    auto* const search = new QLineEdit(&window);
    search->setPlaceholderText(QStringLiteral("Search"));
    column->addWidget(comment);
    column->addWidget(search);
    window.show();
    EXPECT_EQ(NameOf(*comment), QStringLiteral("Add a comment"));
    EXPECT_EQ(NameOf(*search), QStringLiteral("Search"));

    // Another language's hint: the field is named anew when it shows again.
    search->hide();
    search->setPlaceholderText(QStringLiteral("Suchen"));
    search->show();
    // The name taken from the first hint must not be mistaken for one the page set, or the field
    // would stay "Search" after the hint changed.
    EXPECT_EQ(NameOf(*search), QStringLiteral("Suchen"));
}

} // namespace
} // namespace Quorbel::Platform
