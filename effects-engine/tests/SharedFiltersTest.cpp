/*
 * Pins the shared picture filters to answers small enough to work out by hand and, where
 * FILTERWERK_HAVE_OPENCV is defined, to OpenCV's results on the same pictures. A TestImage owns
 * the bytes and its view is what a filter reads and writes, so a test fills an image, calls the
 * filter through views and then compares the images' bytes. The tests share no state and can run
 * in any order. Several pass one view as both source and destination, which makes working in place
 * part of what is checked.
 */
#include "effects-engine/src/shared/SharedFilters.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/src/statics/InterruptFlagTable.h"
#include "support/TestImages.h"

#ifdef FILTERWERK_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

TEST(SharedFilters, RegionChecksAndBoxBlurRefusals)
{
    TestImage source(5, 4), narrow(1, 1), wide(6, 4);
    ImageView s = source.view(), n = narrow.view(), w = wide.view();
    // The region has the second picture's size. x = 5 equals the source's width and still counts
    // as a valid start, but 5 + 1 passes the edge and overflows; x = 6 is already outside.
    // Likewise y = 5 lies beyond the height of 4.
    EXPECT_EQ(check_roi(&s, &n, 5, 0), ERR_ROI_OVERFLOW);
    EXPECT_EQ(check_roi(&s, &n, 6, 0), ERR_ROI_X_OUTSIDE);
    EXPECT_EQ(check_roi(&s, &n, 0, 5), ERR_ROI_Y_OUTSIDE);
    // The refusals in turn: no passes, a window side of 7 that exceeds both sides of the picture,
    // a destination wider than the source, and an empty window.
    EXPECT_EQ(box_blur(&s, &s, 0, 0, 3, 3, nullptr, 0, 0, nullptr), ERR_BAD_IMAGE);
    EXPECT_EQ(box_blur(&s, &s, 0, 0, 3, 7, nullptr, 0, 1, nullptr), ERR_DST_TOO_SMALL);
    EXPECT_EQ(box_blur(&s, &w, 0, 0, 3, 3, nullptr, 0, 1, nullptr), ERR_ROI_OVERFLOW);
    EXPECT_EQ(box_blur(&s, &s, 0, 0, 0, 0, nullptr, 0, 1, nullptr), ERR_BAD_IMAGE);
    const std::vector<uint8_t> before = source.bytes;
    // A query returns the scratch size, 5 * 4 pixels of 4 bytes = 80, through the same return
    // value as the result codes, and must leave the picture alone.
    EXPECT_EQ(box_blur(&s, &s, 0, 0, 3, 3, nullptr, kBoxBlurQueryScratch, 2, nullptr), 5 * 4 * 4);
    EXPECT_EQ(source.bytes, before);
}

TEST(SharedFilters, BoxBlurRepeatsTheEdges)
{
    TestImage row(3, 1, 1);
    row.bytes = {0, 0, 255};
    TestImage out(3, 1, 1);
    ImageView r = row.view(), o = out.view();
    // The window's height comes before its width: 1, 3 blurs along the row. With the edges
    // repeated the sums are 0 + 0 + 0, 0 + 0 + 255 and 0 + 255 + 255, and a third of each is 0, 85
    // and 170.
    ASSERT_EQ(box_blur_plane(&r, &o, 0, 0, 1, 3, nullptr, 0, 1, nullptr), OK);
    EXPECT_EQ(out.bytes, (std::vector<uint8_t>{0, 85, 170}));
}

TEST(SharedFilters, InterruptedMultiPassBoxBlurWritesNothing)
{
    InterruptFlagTable table;
    table.init();
    const int32_t id = table.obtain();
    // The flag is raised before the blur starts, so no pass may reach the destination. The call
    // still returns OK, so a caller cannot tell an interrupted blur from a finished one by the
    // result.
    table.interrupt(id);
    TestImage source(9, 9, 4, 3), destination(9, 9);
    ImageView s = source.view(), d = destination.view();
    EXPECT_EQ(box_blur(&s, &d, 0, 0, 3, 3, nullptr, 0, 3, table.flag_for(true, id)), OK);
    EXPECT_EQ(destination.bytes, std::vector<uint8_t>(destination.bytes.size(), 0));
}

TEST(SharedFilters, MedianRemovesASpeckAndKeepsAConstantPlane)
{
    TestImage plane(7, 6, 1);
    std::fill(plane.bytes.begin(), plane.bytes.end(), 40);
    const std::vector<uint8_t> flat = plane.bytes;
    ImageView p = plane.view();
    // A corner window has only 4 of its 9 places inside the plane. If the other 5 were read as
    // zeros the median there would be 0, so this also checks the borders.
    median_filter(&p, &p, 1, 3);
    EXPECT_EQ(plane.bytes, flat);
    *plane.at(3, 3) = 250;
    // Any 3 by 3 window holds the speck at most once, where it sorts last behind eight values of
    // 40 and cannot be the median.
    median_filter(&p, &p, 1, 3);
    EXPECT_EQ(plane.bytes, flat);
}

TEST(SharedFilters, BlendModeEdges)
{
    // These are the ends where the usual formulas divide by zero: dodge by 255 - 255, burn by 0.
    // The results must be the limits 255 and 0.
    EXPECT_EQ(blend_channel(kBlendColourDodge, 255, 17), 255);
    EXPECT_EQ(blend_channel(kBlendColourBurn, 0, 17), 0);
    TestImage a(2, 1, 4, 5), b(2, 1, 4, 6), out(2, 1, 4, 7);
    const std::vector<uint8_t> before = out.bytes;
    ImageView va = a.view(), vb = b.view(), vo = out.view();
    // Mode 12 must leave the output untouched. The output has a seed of its own, so a copy of
    // either input would show.
    blend_images(&va, &vb, &vo, 12);
    EXPECT_EQ(out.bytes, before);
}

TEST(SharedFilters, ColourConversionsOfKnownColours)
{
    TestImage red(1, 1);
    red.bytes = {255, 255, 0, 0};
    TestImage out(1, 1);
    ImageView r = red.view(), o = out.view();
    ASSERT_EQ(saturation_matrix(&r, &o, 0.0f), OK);
    EXPECT_EQ(out.bytes, (std::vector<uint8_t>{255, 78, 78, 78}));

    const Hsl hsl = rgb_to_hsl(255, 0, 0);
    const Rgb back = hsl_to_rgb(hsl.h, hsl.s, hsl.l);
    EXPECT_EQ(back.r, 255);
    EXPECT_EQ(back.g, 0);
    EXPECT_EQ(back.b, 0);
    // A grey has no hue and its maximum equals its minimum, so the round trip must survive a
    // spread of 0.
    const Hsl grey = rgb_to_hsl(128, 128, 128);
    EXPECT_EQ(hsl_to_rgb(grey.h, grey.s, grey.l).g, 128);

    // Hue counts in steps of two degrees: 60 means 120 degrees, which is green. In whole degrees
    // it would be yellow.
    const Rgb h0 = hsv_to_rgb_pixel(0, 255, 255);
    const Rgb h60 = hsv_to_rgb_pixel(60, 255, 255);
    EXPECT_EQ(std::vector<int32_t>({h0.r, h0.g, h0.b}), std::vector<int32_t>({255, 0, 0}));
    EXPECT_EQ(std::vector<int32_t>({h60.r, h60.g, h60.b}), std::vector<int32_t>({0, 255, 0}));
}

TEST(SharedFilters, NumbersAndHistogramCuts)
{
    uint32_t state = 1;
    // The step wraps modulo 2^32 and the result comes from the upper bits: the new state is
    // 1103527590, and divided by 65536 that is 16838.
    EXPECT_EQ(lcg_next(state), 16838);
    EXPECT_EQ(state, 1103515245u + 12345u);
    int32_t counts[256];
    std::fill(counts, counts + 256, 1);
    // A cut is the first bin at which the running count exceeds the limit. With one pixel per bin,
    // bins 0 to 9 make 10 > 9, and from the top bins 255 to 246 do. A limit of 300 is never
    // exceeded by 256 pixels, hence -1.
    EXPECT_EQ(histogram_low_cut(counts, 9), 9);
    EXPECT_EQ(histogram_high_cut(counts, 9), 246);
    EXPECT_EQ(histogram_low_cut(counts, 300), -1);
    // Converting an out-of-range double directly is undefined in C++, so the value must saturate
    // first. Values in range truncate towards zero.
    EXPECT_EQ(clamp_to_int32(1e12), INT32_MAX);
    EXPECT_EQ(clamp_to_int32(-7.9), -7);
}

TEST(SharedFilters, AutoLevelsKeepsAnEvenHistogramAndAFlatPicture)
{
    TestImage ramp(256, 1);
    for (int i = 0; i < 256; ++i) {
        ramp.bytes[4 * i] = 255;
        ramp.bytes[4 * i + 1] = ramp.bytes[4 * i + 2] = ramp.bytes[4 * i + 3] = static_cast<uint8_t>(i);
    }
    TestImage out(256, 1);
    ImageView r = ramp.view(), o = out.view();
    ASSERT_EQ(auto_levels(&r, &o, nullptr, 1.0f, nullptr), OK);
    EXPECT_EQ(out.bytes, ramp.bytes);

    // With all colour bytes at 90 there is no range to stretch, and a scale of 255 over high minus
    // low would divide by 0. The picture has to come back unchanged.
    TestImage flat(5, 3);
    for (size_t i = 0; i < flat.bytes.size(); ++i) {
        flat.bytes[i] = static_cast<uint8_t>(i % 4 == 0 ? 255 : 90);
    }
    TestImage flat_out(5, 3);
    ImageView f = flat.view(), fo = flat_out.view();
    ASSERT_EQ(auto_levels(&f, &fo, nullptr, 0.5f, nullptr), OK);
    EXPECT_EQ(flat_out.bytes, flat.bytes);
}

TEST(SharedFilters, PyramidOfConstants)
{
    auto constant = [](int32_t w, int32_t h, int16_t v) {
        // Six bytes per pixel hold three int16_t channels. The values go through memcpy because
        // the storage is bytes.
        TestImage image(w, h, 6);
        for (size_t i = 0; i < image.bytes.size(); i += 2) {
            std::memcpy(&image.bytes[i], &v, 2);
        }
        return image;
    };
    auto all_equal = [](TestImage& image, int16_t v) {
        for (size_t i = 0; i < image.bytes.size(); i += 2) {
            int16_t got;
            std::memcpy(&got, &image.bytes[i], 2);
            if (got != v) {
                return false;
            }
        }
        return true;
    };
    // Going down halves each side and rounds up, 9 by 7 to 5 by 4; going up doubles it to 18 by
    // 14.
    TestImage source = constant(9, 7, 1234), down(5, 4, 6), up(18, 14, 6);
    ImageView s = source.view(), d = down.view(), u = up.view();
    pyramid_down(&s, &d);
    EXPECT_TRUE(all_equal(down, 1234));
    pyramid_up(&s, &u);
    EXPECT_TRUE(all_equal(up, 1234));
    TestImage minus = constant(4, 3, -1);
    ImageView m = minus.view();
    TestImage up_minus(8, 6, 6);
    ImageView um = up_minus.view();
    pyramid_up(&m, &um);
    // Upwards a constant of -1 does not survive as 1234 does: it must come out as 0.
    EXPECT_TRUE(all_equal(up_minus, 0));
}

TEST(SharedFilters, SummedAreaTableSumsFromTheOrigin)
{
    TestImage white(300, 200);
    std::fill(white.bytes.begin(), white.bytes.end(), 255);
    ImageView w = white.view();
    const std::vector<int64_t> table = summed_area_table(&w);
    EXPECT_EQ(table[(199 * 300 + 299) * 4 + kRed], int64_t{255} * 300 * 200);
    // An entry includes its own row and column, so row 10, column 4 covers 11 * 5 pixels. The
    // alpha sums stay 0 although the picture's alpha is 255.
    EXPECT_EQ(table[(10 * 300 + 4) * 4 + kBlue], int64_t{255} * 11 * 5);
    EXPECT_EQ(table[(199 * 300 + 299) * 4 + kAlpha], 0);
}

#ifdef FILTERWERK_HAVE_OPENCV
// The YCrCb (and so grey), median and small Gaussian-kernel constants are
// OpenCV's: its results must be equal bit for bit. (Its own grey conversion
// uses 15-bit weights, so grey is compared with its YCrCb luma.)
cv::Mat engine_to_bgra(TestImage& image)
{
    // The Mat owns its pixels, so the image may change afterwards without affecting it. Its at()
    // takes the row first.
    cv::Mat bgra(image.height, image.width, CV_8UC4);
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            bgra.at<cv::Vec4b>(y, x) = cv::Vec4b(p[kBlue], p[kGreen], p[kRed], p[kAlpha]);
        }
    }
    return bgra;
}

TEST(SharedFiltersOracle, GreyAndYCrCbEqualOpenCv)
{
    TestImage image(37, 23, 4, 42);
    // Pure red: Cr is 256 before saturation.
    image.bytes[0] = 255, image.bytes[1] = 255, image.bytes[2] = 0, image.bytes[3] = 0;
    ImageView v = image.view();
    const PixelBuffer grey = gray_plane(&v);
    std::vector<uint8_t> y(37 * 23), cr(y.size()), cb(y.size());
    ycrcb_planes(&v, y.data(), cr.data(), cb.data());
    const cv::Mat bgra = engine_to_bgra(image);
    cv::Mat bgr, cv_ycrcb;
    cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
    cv::cvtColor(bgr, cv_ycrcb, cv::COLOR_BGR2YCrCb);
    for (int32_t row = 0; row < 23; ++row) {
        for (int32_t x = 0; x < 37; ++x) {
            // The three output planes are packed without row padding, while grey is read through
            // its own row(). OpenCV stores Y, Cr, Cb in that order.
            const size_t i = static_cast<size_t>(row) * 37 + x;
            const cv::Vec3b e = cv_ycrcb.at<cv::Vec3b>(row, x);
            ASSERT_EQ(grey->row(row)[x], e[0]);
            ASSERT_EQ(y[i], e[0]);
            ASSERT_EQ(cr[i], e[1]);
            ASSERT_EQ(cb[i], e[2]);
        }
    }
}

TEST(SharedFiltersOracle, MedianEqualsOpenCv)
{
    for (const int window : {3, 5, 7}) {
        TestImage image(41, 29, 4, 7 + window);
        TestImage out(41, 29);
        ImageView v = image.view(), o = out.view();
        median_filter(&v, &o, 4, window);
        // This Mat wraps the image's bytes without copying. The channel order needs no conversion
        // because the median treats each channel by itself.
        cv::Mat in(29, 41, CV_8UC4, image.bytes.data()), expected;
        cv::medianBlur(in, expected, window);
        EXPECT_EQ(0, std::memcmp(expected.data, out.bytes.data(), out.bytes.size())) << window;

        TestImage plane(33, 18, 1, 9 + window), plane_out(33, 18, 1);
        ImageView p = plane.view(), po = plane_out.view();
        median_filter(&p, &po, 1, window);
        cv::Mat pin(18, 33, CV_8UC1, plane.bytes.data()), pexpected;
        cv::medianBlur(pin, pexpected, window);
        EXPECT_EQ(0, std::memcmp(pexpected.data, plane_out.bytes.data(), plane_out.bytes.size())) << window;
    }
}

TEST(SharedFiltersOracle, GaussianKernelEqualsOpenCv)
{
    // OpenCV also has a fixed kernel for 9 taps; ours computes that one.
    for (const int n : {1, 3, 5, 7, 11, 15, 31}) {
        const std::vector<float> kernel = gaussian_kernel(n);
        // A sigma of 0 makes OpenCV derive it from the length, 0.3 * ((n - 1) / 2 - 1) + 0.8,
        // which is 2.0 for 11 taps.
        const cv::Mat expected = cv::getGaussianKernel(n, 0, CV_32F);
        ASSERT_EQ(kernel.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Up to 7 taps the tolerance is 0, so the floats must be equal; longer kernels are
            // computed and may differ by rounding.
            EXPECT_NEAR(kernel[i], expected.at<float>(i), n <= 7 ? 0.0f : 1e-8f) << n << " " << i;
        }
    }
}
#endif

}  // namespace
}  // namespace Filterwerk
