/*
 * Checks that PaintInBands splits a rectangle, clipped to the image, into bands that reach each
 * pixel once, and that its threads outlive a single band. Bands may run at the same time, so both
 * tests keep their shared lists and counters behind a mutex, while pixels are written unlocked
 * because no two bands share a row.
 */
#include "platform/drawing/ImageBands.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <mutex>
#include <set>
#include <thread>

namespace LumetraC {
namespace {

TEST(ImageBands, BandsCoverTheRectangleOnceAndPaintTheImageItself)
{
    for (const QRect rect : {QRect(0, 0, 1200, 900), QRect(37, 11, 1003, 701), QRect(5, 5, 100, 100),
                             QRect(900, 800, 600, 600)}) {
        QImage image(1200, 900, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        std::mutex guard;
        std::vector<QRect> parts;
        PaintInBands(image, rect, [&](QImage& band, int top, const QRect& part) {
            // Each band adds one to its own rows, through a view of the image.
            for (int y = part.top(); y <= part.bottom(); ++y) {
                // Row 0 of the view is row top of the image, hence y - top; columns are not
                // shifted.
                auto* row = reinterpret_cast<QRgb*>(band.scanLine(y - top));
                for (int x = part.left(); x <= part.right(); ++x)
                    row[x] += 1;
            }
            const std::lock_guard lock(guard);
            parts.push_back(part);
        });
        const QRect area = rect.intersected(image.rect());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), area.contains(x, y) ? 1u : 0u) << x << "," << y << " of " << rect.x();
        // The 100 by 100 rectangle and the last one, clipped to 300 by 100, come here; the two
        // larger ones may be split freely.
        if (qsizetype(area.width()) * area.height() < 250000) {
            EXPECT_EQ(parts.size(), 1u) << "a small area stays one band";
        }
    }
}

// The frames of a drag compose a dozen layers each; bands that started
// threads of their own for every layer spent more than they painted.
TEST(ImageBands, BandsRunOnStandingThreads)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one core: one band";
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex guard;
    int reused = 0;
    int others = 0;
    for (int call = 0; call < 5; ++call) {
        PaintInBands(image, image.rect(), [&](QImage&, int, const QRect&) {
            // Lives as long as its thread, so it passes 1 only when that thread gets a further
            // band.
            thread_local int bandsOnThisThread = 0;
            ++bandsOnThisThread;
            // The caller outlives each call and would look reused in any case, so its bands are
            // not counted.
            if (std::this_thread::get_id() == caller)
                return;
            const std::lock_guard lock(guard);
            ++others;
            if (bandsOnThisThread > 1)
                ++reused;
        });
    }
    ASSERT_GT(others, 0) << "a megapixel is painted on more than one thread";
    EXPECT_GT(reused, 0) << "no thread ever painted a second band";
}

} // namespace
} // namespace LumetraC
