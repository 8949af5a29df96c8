// The window's own back button: there exactly while the navigation manager's
// visibility is visible, one back request per click, at the start of the row.
#include "platform/ui/SystemNavigationManager.h"
#include "platform/ui/WindowBackBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

// Sends the press and the release straight to the button, so its click handlers have run by the
// time this returns and no event loop is needed. Both positions are the centre, because a button
// counts a click only when the release falls inside it.
void Click(QWidget* button)
{
    const QPointF centre = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The buttons argument is the state after the event, so releasing the only pressed button
    // reports none held.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QCoreApplication::sendEvent(button, &release);
}

// The bar is a child of window and is deleted with it, whereas manager refers to an object the
// fixture doesn't own, so a visibility set on it can outlast a test. SetUp and TearDown therefore
// both collapse it.
class WindowBackBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        manager.SetAppViewBackButtonVisibility(Visibility::Collapsed);
        window.resize(400, 300);
        auto* const rows = new QVBoxLayout(&window);
        rows->setContentsMargins(0, 0, 0, 0);
        bar = new WindowBackBar(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets/vectors/PWindowBack.svg"),
                                QStringLiteral("Go Back"), &window);
        rows->addWidget(bar);
        rows->addStretch(1);
        window.show();
    }

    void TearDown() override { manager.SetAppViewBackButtonVisibility(Visibility::Collapsed); }

    SystemNavigationManager& manager = SystemNavigationManager::GetForCurrentView();
    QWidget window;
    WindowBackBar* bar = nullptr;
};

TEST_F(WindowBackBarTest, ShownExactlyWhileTheVisibilityIsVisible)
{
    EXPECT_FALSE(bar->isVisible());
    manager.SetAppViewBackButtonVisibility(Visibility::Visible);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->BackButton->isVisible());
    manager.SetAppViewBackButtonVisibility(Visibility::Collapsed);
    EXPECT_FALSE(bar->isVisible());

    // A bar made while the button is wanted shows from the start.
    manager.SetAppViewBackButtonVisibility(Visibility::Visible);
    // As a local, this bar is destroyed before window and takes itself off its parent's list of
    // children, so it isn't deleted twice. isHidden reads the widget's own state, without regard
    // to its ancestors.
    const WindowBackBar second(QString(), QString(), &window);
    EXPECT_FALSE(second.isHidden());
}

TEST_F(WindowBackBarTest, AClickRaisesOneBackRequestAndReportsWhetherItWasTaken)
{
    manager.SetAppViewBackButtonVisibility(Visibility::Visible);
    QList<QObject*> senders;
    bool take = false;
    // With bar as the context object the connection ends when the bar is destroyed, so this
    // handler, which refers to locals of the test, isn't left behind on the manager.
    QObject::connect(&manager, &SystemNavigationManager::BackRequested, bar,
                     [&](QObject* sender, BackRequestedEventArgs& args) {
                         senders << sender;
                         EXPECT_FALSE(args.Handled);
                         args.Handled = take;
                     });
    Click(bar->BackButton);
    EXPECT_EQ(senders, QList<QObject*>{bar->BackButton});
    // While take is false the handler leaves the request unhandled and the call answers false;
    // once take is true the same call answers true. Together with the click that makes three
    // senders.
    EXPECT_FALSE(manager.RequestBack(nullptr));
    take = true;
    EXPECT_TRUE(manager.RequestBack(nullptr));
    EXPECT_EQ(senders.size(), 3);
}

TEST_F(WindowBackBarTest, TheArrowStandsAtTheStartOfTheRowInEitherDirection)
{
    manager.SetAppViewBackButtonVisibility(Visibility::Visible);
    EXPECT_FALSE(bar->BackButton->icon().isNull()) << "the packaged arrow stands in for a missing theme icon";
    EXPECT_FALSE(bar->BackButton->toolTip().isEmpty());
    EXPECT_LT(bar->BackButton->geometry().left(), 16);
    EXPECT_EQ(bar->width(), window.width());

    window.setLayoutDirection(Qt::RightToLeft);
    // The change of direction reaches the layouts through posted events. Activating the bar's own
    // layout afterwards settles it at once, so the geometry read below isn't stale.
    QCoreApplication::processEvents();
    bar->layout()->activate();
    // The window is 400 wide, so the button's right edge has to lie beyond 384.
    EXPECT_GT(bar->BackButton->geometry().right(), window.width() - 16);
}

TEST_F(WindowBackBarTest, InARightToLeftLayoutTheArrowPointsRight)
{
    // Without an icon theme, so the packaged arrow is the one drawn.
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QString());
    const WindowBackBar leftToRight(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets/vectors/PWindowBack.svg"),
                                    QString());
    WindowBackBar rightToLeft(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets/vectors/PWindowBack.svg"), QString());
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    const QSize size(40, 40);
    const QImage left = leftToRight.BackButton->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage right = rightToLeft.BackButton->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    // Theme settings hold for the whole process. They are put back before the ASSERT lines,
    // because a failing ASSERT leaves the test at once and would skip the restoring.
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
    ASSERT_FALSE(left.isNull());
    ASSERT_EQ(left.size(), right.size());
    // A picture that is symmetric from left to right would pass the mirror check below without
    // having been turned; this line rules that out.
    EXPECT_NE(left, right) << "the arrow is not turned";
    EXPECT_EQ(left.mirrored(true, false), right);
}

// A picture of its own for each name, so that which one was taken shows.
void WriteIcon(const QString& file, QColor colour)
{
    // A failed ASSERT in here ends only this helper, not the test that called it.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(file));
}

TEST_F(WindowBackBarTest, InARightToLeftLayoutTheThemesArrowToTheRightIsTakenNotItsShorterName)
{
    // A theme of the two arrows only, as most themes are: "go-previous-rtl"
    // missing, which the theme's lookup answers with "go-previous".
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir themes(folder.path());
    ASSERT_TRUE(themes.mkpath(QStringLiteral("arrows/32")));
    QFile index(themes.filePath(QStringLiteral("arrows/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=arrows\nDirectories=32\n\n[32]\nSize=32\nType=Fixed\n");
    // Closing writes the buffered text to disk before the theme is looked up.
    index.close();
    WriteIcon(themes.filePath(QStringLiteral("arrows/32/go-previous.png")), Qt::red);
    WriteIcon(themes.filePath(QStringLiteral("arrows/32/go-next.png")), Qt::green);
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({folder.path()});
    QIcon::setThemeName(QStringLiteral("arrows"));
    // The braces matter: in parentheses, two QString() arguments would declare a function instead
    // of a bar.
    WindowBackBar rightToLeft{QString(), QString()};
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    const QImage shown = rightToLeft.BackButton->icon().pixmap(QSize(32, 32)).toImage();
    WindowBackBar leftToRight{QString(), QString()};
    const QImage left = leftToRight.BackButton->icon().pixmap(QSize(32, 32)).toImage();
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
    ASSERT_FALSE(shown.isNull());
    // Green is go-next and red is go-previous, so one pixel tells which file was used.
    EXPECT_EQ(shown.pixelColor(16, 16), QColor(Qt::green)) << "the theme's arrow to the left was taken";
    EXPECT_EQ(left.pixelColor(16, 16), QColor(Qt::red));
}

} // namespace
} // namespace Quorbel::Platform
