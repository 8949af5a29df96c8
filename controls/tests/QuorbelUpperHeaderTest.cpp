#include "controls/navigation/QuorbelUpperHeader.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(QuorbelUpperHeaderTest, TrueInAnyCaseGivesTheLightBar)
{
    struct Case {
        const char* value;
        bool light;
    } const cases[] = {{"true", true}, {"True", true}, {"TRUE", true}, {"false", false},
                       {"", false},    {"yes", false}, {" true", false}};
    for (const Case& c : cases) {
        QuorbelUpperHeader header;
        header.set_IsGrayBacground(QString::fromLatin1(c.value));
        EXPECT_EQ(header.MainGrid->palette().color(QPalette::Window),
                  c.light ? QuorbelUpperHeader::LightBackground : QuorbelUpperHeader::DarkBackground)
            << c.value;
        EXPECT_EQ(header.HeaderTextBlcok->palette().color(QPalette::WindowText),
                  c.light ? QColor(Qt::black) : QColor(Qt::white))
            << c.value;
        EXPECT_EQ(header.IsGrayBacground(), QString::fromLatin1(c.value));
    }
    // A new header is dark.
    QuorbelUpperHeader fresh;
    EXPECT_EQ(fresh.MainGrid->palette().color(QPalette::Window), QuorbelUpperHeader::DarkBackground);
}

TEST(QuorbelUpperHeaderTest, TheBackButtonAsksToGoBackAndTheTitleShows)
{
    QuorbelUpperHeader header;
    header.set_HeaderText(QStringLiteral("Hashtags"));
    header.set_HeaderTextFontSize(18);
    EXPECT_EQ(header.HeaderTextBlcok->text(), QStringLiteral("Hashtags"));
    EXPECT_DOUBLE_EQ(header.HeaderTextFontSize(), 18);
    int asked = 0;
    QObject::connect(&header, &QuorbelUpperHeader::GoBackClicked, [&](QObject* sender) {
        EXPECT_EQ(sender, header.BackButton);
        ++asked;
    });
    header.show();
    QTest::mouseClick(header.BackButton, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace Quorbel
