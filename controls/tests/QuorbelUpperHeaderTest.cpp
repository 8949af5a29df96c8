/*
 * Checks a page header from the outside: which colours its text flag gives the bar and title, and
 * how its back button reports a press. The colour test grabs each header as an image and reads
 * pixels, so it judges what is painted, under a parent whose style sheet sets other colours. The
 * button test sends a real mouse click and counts the signal it raises.
 */
#include "controls/navigation/QuorbelUpperHeader.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(QuorbelUpperHeaderTest, TrueInAnyCaseGivesTheLightBar)
{
    // Any letter case: a flag written from a boolean as text reads "True".
    struct Case {
        const char* value;
        bool light;
    } const cases[] = {{"true", true}, {"True", true}, {"TRUE", true}, {"false", false},
                       {"", false},    {"yes", false}, {" true", false}};
    // The page around it has a sheet of its own, as pages do.
    QWidget page;
    page.setStyleSheet(QStringLiteral("background:#102030; color:#abcdef;"));
    for (const Case& c : cases) {
        auto* header = new QuorbelUpperHeader(&page);
        // Broad letters leave some pixels fully covered by ink. The search below wants pure black
        // or white, which the blended edges of thin strokes might not give.
        header->set_HeaderText(QStringLiteral("WWWWWWWW"));
        header->set_IsGrayBacground(QString::fromLatin1(c.value));
        header->resize(300, 60);
        header->show();
        const QImage shown = header->grab().toImage();
        // The sample sits near the top right corner, where the bar's own background shows and not
        // the title.
        EXPECT_EQ(shown.pixelColor(shown.width() - 2, 2),
                  c.light ? QuorbelUpperHeader::LightBackground : QuorbelUpperHeader::DarkBackground)
            << c.value;
        // The title is drawn in black or white.
        const QImage title = header->HeaderTextBlcok->grab().toImage();
        bool found = false;
        for (int y = 0; y < title.height() && !found; ++y)
            for (int x = 0; x < title.width() && !found; ++x)
                found = title.pixelColor(x, y) == (c.light ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_TRUE(found) << c.value;
        EXPECT_EQ(header->IsGrayBacground(), QString::fromLatin1(c.value));
        // Removed before the next case, so that the page holds one header at a time.
        delete header;
    }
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
