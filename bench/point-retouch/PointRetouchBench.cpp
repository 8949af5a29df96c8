// The point-retouch pages on a 12-megapixel photo (the core tests' rocket.jpg
// enlarged to 4000 x 3000), each page shown offscreen at 1200 x 800 and
// driven as the user does. Prints the median of five runs of:
//   - a red-eye step: the replace press to the result drawn on the canvas;
//   - an undo over ten red-eye steps: the press to the nine remaining
//     replayed and drawn;
//   - a colour-eye re-application with two eyes: a hue slider move to the
//     result drawn.
// Everything it writes goes into a temporary folder.
#include "controls/sliders/SliderControl.h"
#include "effects/point-retouch/ColorEye_Page.h"
#include "effects/point-retouch/RedEye_Page.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ui/ToolCanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace Quorbel;
using namespace Quorbel::Editor::Effects;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool PumpUntil(const std::function<bool()>& done, int limitMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Milliseconds from act to the page's queue drained and the canvas drawn.
double Time(PointRetouchPage& page, const std::function<void()>& act)
{
    QElapsedTimer timer;
    timer.start();
    act();
    PumpUntil([&] { return !page.IsBusy(); });
    page.gridImage->viewport()->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

template <class Page>
void Load(Page& page, const IO::WFile& photo)
{
    page.resize(1200, 800);
    page.show();
    page.LoadPicture(photo);
    if (!PumpUntil([&] { return page.IsLoaded() && !page.PictureRect().isEmpty(); })) {
        std::fprintf(stderr, "the page did not load the photo\n");
        std::exit(1);
    }
}

QPointF CanvasOf(const PointRetouchPage& page, QPointF pixel)
{
    return page.PictureToCanvas().map(pixel * (page.PictureRect().width() / page.EditorBitmapImage.width()));
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    setenv("QUORBEL_HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS, 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const QImage photo = QImage(QStringLiteral(QUORBEL_BENCH_PHOTO))
                             .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (photo.isNull()) {
        std::fprintf(stderr, "the bench photo is missing\n");
        return 1;
    }
    const QString path = home.filePath(QStringLiteral("photo.png"));
    photo.save(path, "PNG");
    const IO::WFile file(path);

    {
        RedEye_Page page;
        Load(page, file);
        std::vector<double> steps;
        for (int i = 0; i < 10; ++i) {
            page.Ring().DragTo(page.Frame(), CanvasOf(page, QPointF(400 + 300 * i, 1500)));
            const double ms = Time(page, [&] { page.replaceBtn_Click_1(); });
            if (i < 5)
                steps.push_back(ms);
        }
        std::vector<double> undos;
        for (int i = 0; i < 5; ++i) {
            undos.push_back(Time(page, [&] { page.UndoBtn2_Click(); }));
            // Back to ten steps for the next undo.
            page.Ring().DragTo(page.Frame(), CanvasOf(page, QPointF(400 + 300 * (9 - i), 1500)));
            Time(page, [&] { page.replaceBtn_Click_1(); });
        }
        std::printf("red-eye step, press to drawn, 12 MP: %.1f ms (median of 5; target < 150)\n", Median(steps));
        std::printf("undo over ten red-eye steps, 12 MP: %.1f ms (median of 5; target < 1000)\n", Median(undos));
    }
    {
        ColorEye_Page page;
        Load(page, file);
        for (const QPointF eye : {QPointF(1500, 1400), QPointF(2500, 1400)}) {
            page.Ring().DragTo(page.Frame(), CanvasOf(page, eye));
            Time(page, [&] { page.replaceBtn_Click_1(); });
        }
        std::vector<double> runs;
        Controls::SliderControl* hue = page.gridSettings->slider.at(0);
        for (int i = 0; i < 5; ++i)
            runs.push_back(Time(page, [&] { hue->PropsSlider->SetValue(100 + 20 * i); }));
        std::printf("colour-eye re-application, two eyes, 12 MP: %.1f ms (median of 5; target < 150)\n",
                    Median(runs));
    }
    return 0;
}
