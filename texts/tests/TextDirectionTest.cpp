#include "texts/TextDirection.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>
#include <QTextOption>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// The left edge of the character at an index in a line laid out right to left.
qreal PlaceOf(const QString& line, int index, Qt::LayoutDirection direction = Qt::RightToLeft)
{
    QTextLayout layout(line, QFont());
    QTextOption option;
    option.setTextDirection(direction);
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

// Whether the letters at the indexes are drawn left to right, one after the
// other, in a line of the given direction.
bool InReadingOrder(const QString& line, std::initializer_list<qsizetype> indexes, Qt::LayoutDirection direction)
{
    qreal last = -1;
    for (const qsizetype index : indexes) {
        const qreal place = PlaceOf(line, static_cast<int>(index), direction);
        if (place < 0 || place <= last)
            return false;
        last = place;
    }
    return true;
}

TEST(TextDirectionTest, AUsersDirectionControlsDoNotReorderTheNameOrWhatFollowsIt)
{
    // Each explicit control, in a name that would show as "annexe.jpg" and
    // turn the words after it around.
    for (const char16_t control : {u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E', u'\u2066', u'\u2067',
                                   u'\u2068', u'\u2069'}) {
        SCOPED_TRACE(static_cast<int>(control));
        const QString name = QStringLiteral("ann") + QChar(control) + QStringLiteral("gpj.exe");
        EXPECT_EQ(TextDirection::WithoutControls(name), QStringLiteral("anngpj.exe"));
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            const QString line = TextDirection::UserName(name) + QStringLiteral(" wrote");
            const qsizetype g = line.indexOf(u'g');
            const qsizetype w = line.indexOf(u'w');
            EXPECT_TRUE(InReadingOrder(line, {g, g + 1, g + 2, g + 4}, direction)) << line.toStdString();
            EXPECT_TRUE(InReadingOrder(line, {w, w + 1, w + 2}, direction));
        }
    }
    // What is no explicit control stays: a right-to-left mark, Arabic letters.
    const QString arabic = QStringLiteral("\u200F\u0633\u0644\u0627\u0645");
    EXPECT_EQ(TextDirection::WithoutControls(arabic), arabic);
    EXPECT_EQ(TextDirection::Isolated(QStringLiteral("\u202E\u2069")), QString());
}

} // namespace
} // namespace Quorbel
