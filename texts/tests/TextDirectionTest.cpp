#include "texts/TextDirection.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>
#include <QTextOption>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// The left edge of the character at an index in a line laid out right to left.
qreal PlaceOf(const QString& line, int index)
{
    QTextLayout layout(line, QFont());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(1000);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns(index, 1);
    return runs.isEmpty() ? -1 : runs.first().boundingRect().left();
}

TEST(TextDirectionTest, AnIsolatedTagKeepsItsSignInFrontInsideRightToLeftText)
{
    // Bare, the sign is neutral and follows the line's direction: "sunset#".
    const QString bare = QStringLiteral("#sunset");
    ASSERT_GE(PlaceOf(bare, 1), 0);
    EXPECT_GT(PlaceOf(bare, 0), PlaceOf(bare, 1));
    // Isolated, the run reads left to right from its first letter: "#sunset".
    const QString isolated = TextDirection::Isolated(bare);
    EXPECT_LT(PlaceOf(isolated, 1), PlaceOf(isolated, 2));
    EXPECT_EQ(TextDirection::WithoutIsolates(isolated), bare);
    EXPECT_EQ(TextDirection::Isolated(u""), QString());
}

} // namespace
} // namespace Quorbel
