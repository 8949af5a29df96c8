// From a slider's release to the preview on screen, as the effect page runs
// it on a 12-megapixel photo: the settings row reports the release, the
// parameter set takes the value, the preview pipeline runs the levels
// smallest first on the thread pool, and each finished level is blended
// into the preview's scene and drawn. Prints, per effect, the median of
// five releases: time to the first level drawn and to the whole preview
// drawn. With --all it tables every look of the catalogue instead, the
// median of three releases each (the run takes minutes); --only=A,B,C
// tables the named looks alone, the same way.
//
// The photo is the core tests' rocket.jpg enlarged by the engine to
// 4000 x 3000, as the effect core's bench does; the overlays are the
// program's own assets.
#include "controls/sliders/SliderControl.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "effects-core/Mipmap.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/WorkingImage.h"
#include "effects-core/WorkingImageScaler.h"
#include "effects/page/EffectPreviewPipeline.h"
#include "effects/page/EffectSettingsBinding.h"
#include "effects/preview/EffectPreview.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ui/Slider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Quorbel;
using namespace Quorbel::Editor::Effects;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS, 1);
    if (!getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    bool all = app.arguments().contains(QStringLiteral("--all"));
    std::vector<QString> titles;
    for (const QString& argument : app.arguments()) {
        if (argument.startsWith(QStringLiteral("--only="))) {
            for (const QString& title : argument.mid(7).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                titles.push_back(title);
            }
            all = true;
        }
    }
    if (all && titles.empty()) {
        for (const auto& category : EfectCategoris::Categories()) {
            for (const auto& entry : category) {
                if (std::find(titles.begin(), titles.end(), entry.Key) == titles.end()) {
                    titles.push_back(entry.Key);
                }
            }
        }
    } else if (titles.empty()) {
        titles = {QStringLiteral("Sepia"), QStringLiteral("Old Paper"), QStringLiteral("Orton")};
    }
    const int releases = all ? 3 : 5;

    QFile photoFile(QStringLiteral(QUORBEL_BENCH_PHOTO));
    if (!photoFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the bench photo is missing\n");
        return 1;
    }
    const auto photo = WorkingImage::Decode(photoFile.readAll());
    const auto large = WorkingImageScaler::Resample(*photo, 4000, 3000);
    const Mipmap mipmap(large);
    const Mipmap::Levels results = Mipmap::CopyListBuffers(mipmap.BufersList);

    EffectPreview preview;
    preview.resize(1280, 800);
    preview.show();
    preview.Drawing(*large, *large);
    EffectSettingsControl panel;
    // The page state the parameter table changes, as the effect core's tests keep it.
    Tests::TestPage page;
    page.source = large;
    PackageOverlayTextureLoader overlays;
    EffectParameterTable table(page, overlays);
    EffectPreviewPipeline pipeline;

    std::printf("levels:");
    for (const auto& level : mipmap.BufersList) {
        std::printf(" %dx%d", level->PixelWidth(), level->PixelHeight());
    }
    std::printf("\n%-16s %-8s %18s %18s %18s\n", "effect", "from", "first ready (ms)", "first drawn (ms)",
                "all drawn (ms)");

    for (const QString& title : titles) {
        const QByteArray name = title.toUtf8();
        Parametrs& parametrs = page.pageParametrs;
        parametrs = Parametrs();
        const auto [menu, item] = EfectCategoris::GetEffectIndex(title);
        try {
            table.InitializeEffectsParams(menu, item, parametrs);
        } catch (const std::exception& error) {
            std::printf("%-16s %s\n", name.constData(), error.what());
            continue;
        }

        QElapsedTimer clock;
        double firstReady = 0;
        double firstDrawn = 0;
        double allDrawn = 0;
        bool running = false;
        const std::function<void()> recompute = [&] {
            EffectPreviewPipeline::Request request;
            request.menuIndex = menu;
            request.itemIndex = item;
            request.sources = mipmap.BufersList;
            request.results = results;
            request.parametrs = parametrs.Clone();
            request.shown = [&](std::size_t level, const std::shared_ptr<MyImage>& result) {
                if (level == 0) {
                    firstReady = clock.nsecsElapsed() / 1e6;
                }
                preview.Blending(*result);
                preview.CompositionTarget_Rendering();
                const double at = clock.nsecsElapsed() / 1e6;
                if (level == 0) {
                    firstDrawn = at;
                }
                if (level + 1 == mipmap.BufersList.size()) {
                    allDrawn = at;
                }
            };
            running = true;
            auto run = pipeline.RunAsync(std::move(request));
            // Ends the loop below once the run is over.
            [](QCoro::Task<bool> t, bool& flag) -> QCoro::Task<void> {
                try {
                    co_await t;
                } catch (...) {
                }
                flag = false;
            }(std::move(run), running);
        };
        EffectSettingsBinding::Page hooks;
        hooks.Recompute = recompute;
        EffectSettingsBinding binding(panel, parametrs, std::move(hooks));
        binding.PanelSetingsEffectSlider({}, nullptr);
        // An effect without a slider is timed from its choice instead.
        Quorbel::Controls::SliderControl* row = panel.slider.empty() ? nullptr : panel.slider.front();
        std::vector<double> ready;
        std::vector<double> first;
        std::vector<double> drawn;
        for (int repeat = 0; repeat <= releases; ++repeat) {
            clock.start();
            if (row) {
                // What a release does: the value reaches the row, the row reports.
                const double low = row->PropsSlider->Minimum();
                const double high = row->PropsSlider->Maximum();
                {
                    const QSignalBlocker quiet(row->PropsSlider);
                    row->PropsSlider->SetValue(low + (high - low) * (repeat % 2 == 0 ? 0.3 : 0.6));
                }
                binding.Effect_PointerReleased(row);
            } else {
                recompute();
            }
            while (running) {
                app.processEvents(QEventLoop::AllEvents, 5);
            }
            if (repeat == 0) {
                continue;  // warm-up: overlays decoded, caches filled
            }
            ready.push_back(firstReady);
            first.push_back(firstDrawn);
            drawn.push_back(allDrawn);
        }
        std::printf("%-16s %-8s %18.1f %18.1f %18.1f\n", name.constData(), row ? "release" : "choice",
                    Median(ready), Median(first), Median(drawn));
        std::fflush(stdout);
    }
    return 0;
}
