// The photo-source popup with the device's chooser inside, painted as the
// window paints it: opening it, the header arrow's pulse, the source list and
// closing it again draw everything and make Qt complain about nothing.
#include "controls/popups/ChoosePicNew.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "shell/tests/window/ShellTestApp.h"
#include "core/tests/support/QtWarnings.h"
#include "tests/support/TextContrast.h"

#include <QAbstractAnimation>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStringList>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

using Testing::QtWarnings;

// Paints the whole window into its backing store and answers what the
// screen shows of it.
QImage PaintWindow(QWidget* window)
{
    window->repaint();
    return window->screen()->grabWindow(window->winId()).toImage();
}

// The label's text in its font and colour on the given background.
QImage DrawnAlone(const QLabel& label, const QColor& background)
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(QPalette::WindowText));
    painter.drawText(image.rect(), Qt::AlignCenter, label.text());
    return image;
}

TEST(PhotoSourcePopupTest, OpensPulsesAndClosesWithoutPainterWarningsAndShowsItsHeader)
{
    // The popup's buttons draw the program's packaged icons where the test
    // machine's theme has none.
    qputenv("QUORBEL_ASSETS", QByteArrayLiteral(QUORBEL_SOURCE_ASSETS));
    const auto assets = qScopeGuard([] { qunsetenv("QUORBEL_ASSETS"); });
    Controls::InstallPhotoChooser();
    const LaunchedApp launched;
    QWidget* window = launched.app->Window();
    window->resize(1000, 800);
    PumpShell();
    const IO::Pipe<IO::WFile> pictures(QStringLiteral("photo source paint Pipe"));
    const QtWarnings warnings;

    const QPointer<ChoosePicNew> popup = ChoosePicNew::ChooseSingleImage(pictures);
    ASSERT_TRUE(popup);
    PumpShell(100);
    // The first opening pulses the header arrow; paint it at several steps.
    ASSERT_EQ(popup->ScaleArrowSB->state(), QAbstractAnimation::Running);
    QImage shown;
    for (int frame = 0; frame < 6; ++frame) {
        PumpShell(120);
        shown = PaintWindow(window);
    }
    // The window shows the whole header text: as many glyph pixels as the
    // text drawn in the label's font and colour on the same background.
    const QLabel& title = *popup->headerLabel;
    const Testing::TextContrast header = Testing::MeasureTextContrast(shown, Testing::AreaInWindow(title));
    const int whole = Testing::MeasureTextContrast(DrawnAlone(title, header.background), QRect(0, 0, 400, 60))
                          .pixelsAtRatio;
    EXPECT_GE(whole, 20);
    EXPECT_GE(header.pixelsAtRatio, whole * 9 / 10)
        << "the header's text is not drawn whole: best contrast " << header.bestRatio;

    // The source list opens and closes under the header.
    popup->HeaderBtn->click();
    PumpShell(200);
    PaintWindow(window);
    popup->HeaderBtn->click();
    PumpShell(200);
    PaintWindow(window);

    popup->CloseButton->click();
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    PaintWindow(window);
    EXPECT_TRUE(QtWarnings::Collected().isEmpty()) << QtWarnings::Collected().join(u'\n').toStdString();
    IPhotoChooser::SetFactory({});
}

} // namespace
} // namespace Quorbel
