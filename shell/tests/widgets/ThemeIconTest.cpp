/*
 * Checks where icons come from and how buttons wear them: the desktop's theme is asked first, then
 * the packaged pictures, and a name neither has gives a null icon. The fixture points
 * QUORBEL_ASSETS at the source assets around each test, and ProbeTheme swaps the process-wide icon
 * theme for a known one while it lives. The last test reads the program's sources and checks that
 * the icon names found there have a packaged picture.
 */
#include "shell/widgets/ThemeIcon.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// An icon theme of one icon, "edit-undo", drawn as a red square.
class ProbeTheme {
public:
    // The old settings are already saved when this body runs, since members are initialised before
    // it. Both search lists are replaced, so no icon of the desktop can answer for a name the
    // probe lacks.
    ProbeTheme()
    {
        const QDir root(m_folder.path());
        // Creates both folder levels, as opening a file for writing does not create the folders
        // above it.
        root.mkpath(QStringLiteral("probe/scalable"));
        Write(root.filePath(QStringLiteral("probe/index.theme")),
              "[Icon Theme]\nName=probe\nDirectories=scalable\n\n"
              "[scalable]\nSize=24\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        Write(root.filePath(QStringLiteral("probe/scalable/edit-undo.svg")),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">)"
              R"(<rect width="24" height="24" fill="#ff0000"/></svg>)");
        QIcon::setThemeSearchPaths({m_folder.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("probe"));
    }
    // Runs before the members are destroyed, so Qt is back on the old paths before the temporary
    // folder is removed.
    ~ProbeTheme()
    {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setFallbackSearchPaths(m_fallbackPaths);
        QIcon::setThemeName(m_name);
    }
    ProbeTheme(const ProbeTheme&) = delete;
    ProbeTheme& operator=(const ProbeTheme&) = delete;

private:
    // A function of its own because ASSERT_TRUE returns from the function it stands in, which must
    // return void and cannot be a constructor. A failure ends only this call; the constructor goes
    // on.
    static void Write(const QString& path, const char* text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    const QString m_name = QIcon::themeName();
    const QStringList m_paths = QIcon::themeSearchPaths();
    const QStringList m_fallbackPaths = QIcon::fallbackSearchPaths();
    QTemporaryDir m_folder;
};

// The colour at (12, 12), inside the probe's square, which fills its whole picture. A null icon
// gives an empty image and so an invalid colour, which fails the comparison.
QColor Middle(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage().pixelColor(12, 12);
}

class ThemeIconTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }
};

TEST_F(ThemeIconTest, TheThemeDrawsWhatItHasAndThePackageTheRest)
{
    const ProbeTheme theme;
    EXPECT_EQ(Middle(ThemeIcon::Get(QStringLiteral("edit-undo"))), QColor(Qt::red));
    // The probe theme has no redo: the packaged icon, light strokes on nothing.
    const QIcon redo = ThemeIcon::Get(QStringLiteral("edit-redo"));
    ASSERT_FALSE(redo.isNull());
    const QImage picture = redo.pixmap(QSize(24, 24)).toImage();
    // A pixel counts when it is both more than half opaque and bright, above 200 of 255. Opacity
    // is checked as well because a transparent pixel has a colour too. The search stops at the
    // first hit.
    bool light = false;
    for (int y = 0; y < picture.height() && !light; ++y)
        for (int x = 0; x < picture.width() && !light; ++x)
            light = picture.pixelColor(x, y).alpha() > 128 && picture.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(light);
    EXPECT_TRUE(ThemeIcon::Get(QStringLiteral("no-such-icon-anywhere")).isNull());
}

TEST_F(ThemeIconTest, TheToolTipIsTheLabelAndTheShortcut)
{
    QPushButton button(QStringLiteral("&Undo"));
    // The tip drops the "&" that marks the access key in the label and adds the shortcut as the
    // platform writes it, for example "Undo (Ctrl+Z)".
    ThemeIcon::Dress(button, QStringLiteral("edit-undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Undo (%1)").arg(QKeySequence(Qt::CTRL | Qt::Key_Z).toString(
                                                               QKeySequence::NativeText)));
    EXPECT_EQ(button.text(), QStringLiteral("&Undo")) << "the text stays the label";
    EXPECT_FALSE(button.icon().isNull());
    QToolButton tool;
    tool.setText(QStringLiteral("Draw"));
    ThemeIcon::Dress(tool, QStringLiteral("draw-brush"));
    EXPECT_EQ(tool.toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "a tool button keeps its text shown";
    QPushButton bare(QStringLiteral("⋯"));
    // A label that is only a sign says little, so the tip given here replaces it. The empty
    // shortcut adds no brackets.
    ThemeIcon::Dress(bare, QStringLiteral("overflow-menu"), {}, QStringLiteral("More"));
    EXPECT_EQ(bare.toolTip(), QStringLiteral("More"));
    // A typed sign gives way to its icon; the tip it had still names it.
    QPushButton sign(QStringLiteral("×"));
    sign.setToolTip(QStringLiteral("Close"));
    ThemeIcon::DressSign(sign, QStringLiteral("window-close"));
    EXPECT_TRUE(sign.text().isEmpty());
    EXPECT_EQ(sign.toolTip(), QStringLiteral("Close"));
    EXPECT_FALSE(sign.icon().isNull());
}

// A name the code gives ThemeIcon needs its packaged picture, or a desktop
// whose theme lacks the name shows a button without an icon.
TEST_F(ThemeIconTest, EveryNameTheCodeAsksForIsPackaged)
{
    const QDir source(QStringLiteral(QUORBEL_SOURCE_ASSETS "/.."));
    // Takes the first string literal after the opening bracket as the icon's name: Dress(button,
    // QStringLiteral("edit-undo")) gives edit-undo. Excluding ";" keeps a match within one
    // statement, while still letting a call span several lines.
    static const QRegularExpression call(
        QStringLiteral(R"re(ThemeIcon::(?:DressSign|Dress|Get)\([^;]*?QStringLiteral\("([^"]+)"\))re"));
    int names = 0;
    QDirIterator files(source.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Tests ask for names that are not packaged on purpose, such as the one that must give a
        // null icon above.
        if (path.contains(QStringLiteral("/build")) || path.contains(QStringLiteral("/tests/")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = call.globalMatch(text); match.hasNext();) {
            const QString name = match.next().captured(1);
            ++names;
            EXPECT_TRUE(QFile::exists(ThemeIcon::PackagedFile(name))) << name.toStdString() << " in "
                                                                      << path.toStdString();
        }
    }
    // Without matches the loop would pass having checked nothing, so a minimum is required.
    // Repeated names count each time.
    EXPECT_GT(names, 20) << "the pattern no longer finds the calls";
}

} // namespace
} // namespace Quorbel
