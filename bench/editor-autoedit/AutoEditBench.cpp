// The auto-edit page on a 12-megapixel photo, as the user meets it: from the
// page's opening to each variant in its list, in the order they come (the
// picture itself, the automatic adjustment and colour splash, then the four
// engine effects). Prints, per variant, the median of three openings of the
// time since the page opened, and the picture size the variants have. The
// page opens on the editor's file, which the editor has already scaled to
// its editing size; that scaling is timed apart.
//
// The photo is the core tests' rocket.jpg enlarged to 4000 x 3000; the page
// runs offscreen in a temporary QUORBEL_HOME with the real effects engine.
#include "bench/support/PumpUntil.h"
#include "core/files/WFile.h"
#include "editor/autoedit/AutoEditPage.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace Quorbel;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    setenv("QUORBEL_HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS, 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Quorbel::Testing::LaunchedApp shell;
    Platform::PageRegistry::Register<Editor::AutoEditPage>("AutoEditPage");

    const QImage photo = QImage(QStringLiteral(QUORBEL_BENCH_PHOTO))
                             .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    if (photo.isNull()) {
        std::fprintf(stderr, "the bench photo is missing\n");
        return 1;
    }
    const IO::WFile source(QStringLiteral("Photos/auto-edit-bench.bmp"));
    QDir().mkpath(QFileInfo(source.FileFullPath()).absolutePath());
    photo.save(source.FileFullPath(), "BMP");

    // The editor scales a picture above its editing size when it opens it
    // (decode, scale, write) and hands the tools that file: timed apart, and
    // the pages below open on the editor's file, as on the program's road.
    std::vector<double> scaling;
    IO::WFile edited = source;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        std::optional<IO::WFile> checked;
        bool done = false;
        auto resizing = [](IO::WFile file, std::optional<IO::WFile>& out, bool& flag) -> QCoro::Task<void> {
            auto task = Editor::EditorComponent::ResizeImageIfLarge(std::move(file));
            out = co_await task;
            flag = true;
        }(source, checked, done);
        Bench::PumpUntil([&] { return done; });
        scaling.push_back(clock.nsecsElapsed() / 1e6);
        if (checked)
            edited = *checked;
    }

    constexpr int Variants = 7;
    std::vector<std::vector<double>> times(Variants);
    QStringList titles;
    QSize size;
    for (int run = 0; run < 3; ++run) {
        Platform::Frame& frame = *AppModel::CurrentModel().RootFrame();
        QElapsedTimer clock;
        clock.start();
        frame.Navigate(QStringLiteral("AutoEditPage"),
                       QVariantMap{{QStringLiteral("SourceImageFile"), Editor::EditorComponent::FileToParameter(edited)},
                                   {QStringLiteral("DestinationPipe"), QStringLiteral("auto edit bench pipe")}});
        auto* page = qobject_cast<Editor::AutoEditPage*>(frame.Content());
        if (!page) {
            std::fprintf(stderr, "the page did not open\n");
            return 1;
        }
        std::vector<double> seen(Variants, -1);
        while (!page->IsBuilt() && clock.elapsed() < 60000) {
            app.processEvents(QEventLoop::AllEvents, 2);
            for (int i = 0; i < Variants; ++i)
                if (seen[i] < 0 && !page->Variant(i).isNull())
                    seen[i] = clock.nsecsElapsed() / 1e6;
        }
        titles = page->Titles();
        size = page->Variant(0).size();
        for (int i = 0; i < Variants; ++i)
            times[i].push_back(seen[i]);
        frame.Navigate(QStringLiteral("AutoEditPage"), QVariant()); // drops the page and its variants
        app.processEvents();
    }
    std::printf("auto edit variants of a 4000 x 3000 photo, made at %d x %d; ms since the page opened (median of 3)\n",
                size.width(), size.height());
    std::printf("  (the editor's own scaling of the photo when it opens it, before: %.0f ms)\n", Median(scaling));
    for (int i = 0; i < Variants && i < titles.size(); ++i)
        std::printf("  %-14s %8.0f\n", qPrintable(titles[i]), Median(times[i]));
    return 0;
}
