// The row forms of the looks that make every output row from the whole
// source (the cartoon look's with the range its levels static takes from the
// whole picture, the motion blur's from the rows its samples reach, the tone
// mapper's with the plane its solve makes of the whole picture at its working
// size, the pencil's from the field and strokes its other row forms make of
// the whole picture, in bands of their own): any cut of a picture into bands
// of rows, each made into an array
// of its own, gives the one call's bytes (bands of one row, bands at the
// picture's edges, the centre off the middle); rows beyond the picture or a
// destination of another width are refused without a write; a destination
// over the source still reads the source as it was. The resampler's row form
// likewise for a destination of another size.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/statics/EffectsWrapperStatics.h"

namespace Filterwerk {
namespace {

using Bytes = std::vector<uint8_t>;

// One look: its one-call form and its row form, the settings bound.
struct RowForm {
    std::string name;
    std::function<int32_t(IEffectsWrapperStatics&, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst)> whole;
    std::function<int32_t(IEffectsWrapperStatics&, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst,
                          int32_t dst_w, int32_t rows, int32_t first)>
        rows;
};

uint32_t Length(int32_t w, int32_t h) { return static_cast<uint32_t>(w) * static_cast<uint32_t>(h) * 4; }

std::vector<RowForm> AllRowForms()
{
    using S = IEffectsWrapperStatics;
    // The settings of each look after the common six, with the row form's
    // first row before the interruption settings.
    auto pair = [](std::string name, auto whole, auto row_form, auto... settings) {
        return RowForm{
            std::move(name),
            [=](S& s, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst) {
                return (s.*whole)(Length(w, h), src, w, h, Length(w, h), dst, w, h, settings..., false, -1);
            },
            [=](S& s, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst, int32_t dst_w, int32_t rows,
                int32_t first) {
                return (s.*row_form)(Length(w, h), src, w, h, Length(dst_w, rows), dst, dst_w, rows, settings...,
                                     first, false, -1);
            }};
    };
    // The cartoon look's row form takes the range of the whole picture's
    // line plane, which its levels static gives, before its first row.
    auto cartoon = [](std::string name, int32_t fade) {
        const int32_t dog1 = 100, dog2 = 30, lower = 150, upper = 240, median = 100;
        return RowForm{
            std::move(name),
            [=](S& s, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst) {
                return s.effect_cartoonizer(Length(w, h), src, w, h, Length(w, h), dst, w, h, dog1, dog2, lower,
                                            upper, median, fade, false, -1);
            },
            [=](S& s, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst, int32_t dst_w, int32_t rows,
                int32_t first) {
                // The whole picture's range from bands of their own (a band
                // of one row among them), not the ones being made.
                int32_t low = 255, high = 0;
                for (const auto& [top, count] : {std::pair{0, 5}, std::pair{5, 1}, std::pair{6, h - 6}}) {
                    Bytes levels(Length(w, count), 0);
                    if (const int32_t code = s.effect_cartoonizer_levels(Length(w, h), src, w, h, Length(w, count),
                                                                         levels.data(), w, count, dog1, dog2, top,
                                                                         false, -1);
                        code != OK) {
                        return code;
                    }
                    low = std::min<int32_t>(low, levels[0]);
                    high = std::max<int32_t>(high, levels[1]);
                }
                return s.effect_cartoonizer_rows(Length(w, h), src, w, h, Length(dst_w, rows), dst, dst_w, rows,
                                                 dog1, dog2, lower, upper, median, fade, low, high, first, false,
                                                 -1);
            }};
    };
    // The tone mapper's row form takes the plane its working size's solve
    // writes from the whole picture, before its first row: at a working size
    // below the picture's, one above it, in either mode, with a fade.
    auto tone = [](std::string name, int32_t mode, int32_t working_w, int32_t working_h, int32_t fade) {
        const float alfa = 0.1f, beta = 0.85f, saturation = 1.0f, noise = 0.0f;
        return RowForm{
            std::move(name),
            [=](S& s, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst) {
                return s.effect_fattal(Length(w, h), src, w, h, Length(w, h), dst, w, h, alfa, beta, saturation, noise,
                                       mode, working_w, working_h, fade, false, -1);
            },
            [=](S& s, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst, int32_t dst_w, int32_t rows,
                int32_t first) {
                Bytes plane(Length(working_w, working_h), 0);
                if (const int32_t code = s.effect_fattal_luminance(Length(w, h), src, w, h, Length(working_w, working_h),
                                                                   plane.data(), working_w, working_h, alfa, beta,
                                                                   noise, mode, false, -1);
                    code != OK) {
                    return code;
                }
                return s.effect_fattal_rows(Length(w, h), src, w, h, Length(dst_w, rows), dst, dst_w, rows, saturation,
                                            fade, Length(working_w, working_h), plane.data(), working_w, working_h,
                                            first, false, -1);
            }};
    };
    // The pencil's rows take the strokes of the whole picture, which come
    // from its field: both made here in bands of their own (one of one row,
    // one at each edge), cut elsewhere than the rows being made.
    auto pencil = [](std::string name, float amount, float length, float details, int32_t fade) {
        return RowForm{
            std::move(name),
            [=](S& s, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst) {
                return s.effect_pencil(Length(w, h), src, w, h, Length(w, h), dst, w, h, amount, length, details,
                                       fade, false, -1);
            },
            [=](S& s, const uint8_t* src, int32_t w, int32_t h, uint8_t* dst, int32_t dst_w, int32_t rows,
                int32_t first) {
                const int32_t field_w = 2 * w + 2, strokes_w = field_w;
                Bytes field(Length(field_w, h), 0x5A), strokes(Length(strokes_w, h), 0x5A);
                const std::vector<int32_t> cut = {0, 3, 4, 30, h - 2, h};
                for (size_t band = 0; band + 1 < cut.size(); ++band) {
                    const int32_t top = cut[band], count = cut[band + 1] - top;
                    if (const int32_t code =
                            s.effect_pencil_field(Length(w, h), src, w, h, Length(field_w, count),
                                                  field.data() + Length(field_w, top), field_w, count, top, false, -1);
                        code != OK) {
                        return code;
                    }
                }
                for (size_t band = cut.size() - 1; band > 0; --band) {
                    const int32_t top = cut[band - 1], count = cut[band] - top;
                    if (const int32_t code = s.effect_pencil_strokes(
                            Length(field_w, h), field.data(), field_w, h, Length(strokes_w, count),
                            strokes.data() + Length(strokes_w, top), strokes_w, count, length, details, top, false, -1);
                        code != OK) {
                        return code;
                    }
                }
                return s.effect_pencil_rows(Length(w, h), src, w, h, Length(dst_w, rows), dst, dst_w, rows,
                                            Length(strokes_w, h), strokes.data(), strokes_w, h, amount, fade, first,
                                            false, -1);
            }};
    };
    return {
        tone("fattalSmaller", 1, 40, 20, 0),
        tone("fattalLargerFaded", 2, 200, 97, 37),
        pencil("pencil", 0.15f, 0.15f, 0.5f, 0),
        pencil("pencilFaded", 0.15f, 0.15f, 0.5f, 37),
        // Long strokes (across the picture), dark from few of them.
        pencil("pencilLong", 40.0f, 2.0f, -0.5f, 0),
        cartoon("cartoonizer", 0),
        cartoon("cartoonizerFaded", 37),
        pair("RadialBlur", &S::effect_RadialBlur, &S::effect_RadialBlur_rows, 4.8f, 1.0f, 20.0f, 30.0f, 70.0f),
        pair("fishEye", &S::effect_fishEye, &S::effect_fishEye_rows, 30.0f, 70.0f, 90.0f),
        pair("caricature", &S::effect_caricature, &S::effect_caricature_rows, 30.0f, 70.0f, 90.0f),
        pair("bathroom2", &S::effect_bathroom2, &S::effect_bathroom2_rows, 30.0f, 70.0f, 60.0f),
        pair("swirled", &S::effect_swirled, &S::effect_swirled_rows, 30.0f, 70.0f, 90.0f, 0.45f),
        // The motion blur reads the rows its samples reach: 6 above and 5
        // below at 40 degrees, 8 above and 9 below at 250 (colourised and
        // faded); with noise, a band starts the generator where the one call
        // is at the band's first row.
        pair("motionblur", &S::effect_motionblur, &S::effect_motionblur_rows, 300, 40, false, 100, 30, 50, 0, 0),
        pair("motionblurColourisedFaded", &S::effect_motionblur, &S::effect_motionblur_rows, 300, 250, true, 100, 30,
             50, 0, 37),
        pair("motionblurNoisy", &S::effect_motionblur, &S::effect_motionblur_rows, 300, 40, false, 100, 30, 50, 20, 0),
    };
}

void PrintTo(const RowForm& form, std::ostream* out) { *out << form.name; }

class RowForms : public ::testing::TestWithParam<RowForm> {
protected:
    // An odd width, so that the vector loops run their tails in every band.
    static constexpr int32_t kWidth = 131, kHeight = 67;

    RowForms() : source(Length(kWidth, kHeight))
    {
        std::mt19937 random(7);
        for (uint8_t& byte : source) {
            byte = static_cast<uint8_t>(random());
        }
    }

    Bytes OneCall() const
    {
        Bytes out(source.size(), 0);
        EXPECT_EQ(GetParam().whole(effects_wrapper_statics(), source.data(), kWidth, kHeight, out.data()), OK);
        return out;
    }

    Bytes source;
};

TEST_P(RowForms, AnyCutIntoBandsGivesTheOneCallsBytes)
{
    const Bytes one = OneCall();
    const std::vector<std::vector<int32_t>> cuts = {
        {0, kHeight}, {0, 1, kHeight}, {0, kHeight - 1, kHeight}, {0, 20, 21, 47, kHeight}, {0, 33, 34, 35, kHeight}};
    for (const std::vector<int32_t>& cut : cuts) {
        Bytes joined;
        for (size_t band = 0; band + 1 < cut.size(); ++band) {
            const int32_t rows = cut[band + 1] - cut[band];
            Bytes out(Length(kWidth, rows), 0x5A);
            EXPECT_EQ(GetParam().rows(effects_wrapper_statics(), source.data(), kWidth, kHeight, out.data(), kWidth,
                                      rows, cut[band]),
                      OK);
            joined.insert(joined.end(), out.begin(), out.end());
        }
        EXPECT_TRUE(joined == one) << "cut at " << ::testing::PrintToString(cut);
    }
}

TEST_P(RowForms, RowsBeyondThePictureOrAnotherWidthAreRefusedWithoutAWrite)
{
    struct Bad {
        int32_t width, rows, first;
    };
    for (const Bad bad : {Bad{kWidth, 10, -1}, Bad{kWidth, 10, kHeight - 9}, Bad{kWidth, kHeight + 1, 0},
                          Bad{kWidth - 1, 10, 0}}) {
        Bytes out(Length(bad.width, bad.rows), 0x5A);
        const Bytes before = out;
        EXPECT_EQ(GetParam().rows(effects_wrapper_statics(), source.data(), kWidth, kHeight, out.data(), bad.width,
                                  bad.rows, bad.first),
                  ERR_SIZE_MISMATCH)
            << bad.width << " x " << bad.rows << " from " << bad.first;
        EXPECT_EQ(out, before);
    }
}

TEST_P(RowForms, ADestinationOverTheSourceReadsTheSourceAsItWas)
{
    const Bytes one = OneCall();
    // The rows from 20 on written over the picture's own rows 20 on, and the
    // whole picture in place.
    Bytes picture = source;
    const size_t row = Length(kWidth, 1);
    EXPECT_EQ(GetParam().rows(effects_wrapper_statics(), picture.data(), kWidth, kHeight, picture.data() + 20 * row,
                              kWidth, kHeight - 20, 20),
              OK);
    EXPECT_TRUE(std::equal(picture.begin() + 20 * row, picture.end(), one.begin() + 20 * row));
    picture = source;
    EXPECT_EQ(GetParam().whole(effects_wrapper_statics(), picture.data(), kWidth, kHeight, picture.data()), OK);
    EXPECT_TRUE(picture == one);
}

// The cartoon look's levels: the range over each band of a cut, merged,
// is the range over the whole picture, for bands of one row each too; only
// the first pixel of a band is written.
TEST(CartoonLevels, TheRangesOfAnyCutMergeToTheWholePicturesRange)
{
    // Light grey with a dark square well inside: the plane's extremes lie
    // around the square, in a few rows far from the picture's edges.
    constexpr int32_t w = 131, h = 67;
    Bytes source(Length(w, h));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool square = y >= 30 && y < 36 && x >= 60 && x < 70;
            const auto v = static_cast<uint8_t>(square ? 30 : 180 + (x + y) % 8);
            uint8_t* pixel = source.data() + Length(w, y) + 4 * static_cast<size_t>(x);
            pixel[0] = pixel[1] = pixel[2] = v;
            pixel[3] = 255;
        }
    }
    IEffectsWrapperStatics& s = effects_wrapper_statics();
    const auto range = [&](int32_t first, int32_t rows) {
        Bytes out(Length(w, rows), 0x5A);
        EXPECT_EQ(s.effect_cartoonizer_levels(Length(w, h), source.data(), w, h, Length(w, rows), out.data(), w, rows,
                                              100, 30, first, false, -1),
                  OK);
        EXPECT_TRUE(std::all_of(out.begin() + 4, out.end(), [](uint8_t b) { return b == 0x5A; }));
        return std::pair<int32_t, int32_t>{out[0], out[1]};
    };
    const std::pair<int32_t, int32_t> whole = range(0, h);
    ASSERT_LT(whole.first, whole.second) << "the picture's line plane is flat";
    std::vector<std::vector<int32_t>> cuts = {{0, 5, 6, 40, h}, {0, h - 1, h}};
    cuts.emplace_back();
    for (int32_t y = 0; y <= h; ++y) {
        cuts.back().push_back(y);
    }
    for (const std::vector<int32_t>& cut : cuts) {
        int32_t low = 255, high = 0;
        for (size_t band = 0; band + 1 < cut.size(); ++band) {
            const auto [lo, hi] = range(cut[band], cut[band + 1] - cut[band]);
            low = std::min(low, lo);
            high = std::max(high, hi);
        }
        EXPECT_EQ(low, whole.first) << cut.size() - 1 << " bands";
        EXPECT_EQ(high, whole.second) << cut.size() - 1 << " bands";
    }
}

// The resampler's bands: every cut of the destination's rows, each band made
// into an array of its own, gives resizeImage_8888's bytes, reducing and
// enlarging, to one row and from one row; rows beyond the picture and a band
// over its source are refused without a write.
TEST(ResizeRows, AnyCutOfTheDestinationGivesTheOneCallsBytes)
{
    struct Case {
        int32_t sw, sh, dw, dh;
    };
    IEffectsWrapperStatics& s = effects_wrapper_statics();
    std::mt19937 random(11);
    for (const Case c : {Case{131, 67, 41, 23}, Case{37, 11, 301, 97}, Case{64, 64, 64, 64}, Case{9, 1, 17, 5},
                         Case{17, 9, 5, 1}}) {
        Bytes source(Length(c.sw, c.sh));
        for (uint8_t& byte : source) {
            byte = static_cast<uint8_t>(random());
        }
        Bytes one(Length(c.dw, c.dh), 0);
        ASSERT_EQ(s.resizeImage_8888(Length(c.sw, c.sh), source.data(), c.sw, c.sh, Length(c.dw, c.dh), one.data(),
                                     c.dw, c.dh),
                  OK);
        std::vector<std::vector<int32_t>> cuts = {{0, c.dh}, {0, c.dh / 2, c.dh}, {0, 1, c.dh}};
        cuts.emplace_back();
        for (int32_t y = 0; y <= c.dh; ++y) {
            cuts.back().push_back(y);
        }
        for (std::vector<int32_t> cut : cuts) {
            cut.erase(std::unique(cut.begin(), cut.end()), cut.end());
            Bytes joined;
            for (size_t band = 0; band + 1 < cut.size(); ++band) {
                const int32_t rows = cut[band + 1] - cut[band];
                Bytes out(Length(c.dw, rows), 0x5A);
                EXPECT_EQ(s.resizeImage_8888_rows(Length(c.sw, c.sh), source.data(), c.sw, c.sh, Length(c.dw, rows),
                                                  out.data(), c.dw, rows, c.dh, cut[band]),
                          OK);
                joined.insert(joined.end(), out.begin(), out.end());
            }
            EXPECT_TRUE(joined == one) << c.sw << " x " << c.sh << " to " << c.dw << " x " << c.dh << ", "
                                       << cut.size() - 1 << " bands";
        }
    }

    constexpr int32_t w = 40, h = 30, dw = 20, dh = 15;
    Bytes source(Length(w, h), 7);
    struct Bad {
        int32_t rows, picture, first;
    };
    for (const Bad bad : {Bad{5, dh, -1}, Bad{5, dh, dh - 4}, Bad{dh + 1, dh, 0}, Bad{1, 0, 0}, Bad{1, dh, dh}}) {
        Bytes out(Length(dw, bad.rows), 0x5A);
        const Bytes before = out;
        EXPECT_EQ(s.resizeImage_8888_rows(Length(w, h), source.data(), w, h, Length(dw, bad.rows), out.data(), dw,
                                          bad.rows, bad.picture, bad.first),
                  ERR_SIZE_MISMATCH)
            << bad.rows << " rows of " << bad.picture << " from " << bad.first;
        EXPECT_EQ(out, before);
    }
    Bytes picture = source;
    EXPECT_EQ(s.resizeImage_8888_rows(Length(w, h), picture.data(), w, h, Length(dw, 5), picture.data() + 8, dw, 5, dh,
                                      3),
              ERR_SIZE_MISMATCH);
    EXPECT_EQ(picture, source);
    // The last row of the tallest picture: the band needs nothing sized by
    // the picture's height.
    Bytes last(Length(dw, 1), 0x5A);
    EXPECT_EQ(s.resizeImage_8888_rows(Length(w, h), source.data(), w, h, Length(dw, 1), last.data(), dw, 1, INT32_MAX,
                                      INT32_MAX - 1),
              OK);
}

// The tone mapper's working plane is the caller's array of floats at any
// address: one a byte off their alignment gives the same plane and the same
// rows as one on it.
TEST(FattalWorkingPlane, AtAnyAddressGivesTheSameBytes)
{
    constexpr int32_t w = 131, h = 67, pw = 40, ph = 20;
    Bytes source(Length(w, h));
    std::mt19937 random(11);
    for (uint8_t& byte : source) {
        byte = static_cast<uint8_t>(random());
    }
    IEffectsWrapperStatics& s = effects_wrapper_statics();
    const uint32_t plane_length = Length(pw, ph);
    // The plane at the array's start and one byte on; the rows from it.
    const auto run = [&](size_t offset, Bytes& plane, Bytes& rows) {
        Bytes held(plane_length + offset, 0);
        EXPECT_EQ(s.effect_fattal_luminance(Length(w, h), source.data(), w, h, plane_length, held.data() + offset, pw,
                                            ph, 0.1f, 0.85f, 0.0f, 1, false, -1),
                  OK);
        plane.assign(held.begin() + static_cast<std::ptrdiff_t>(offset), held.end());
        rows.assign(Length(w, 30), 0);
        EXPECT_EQ(s.effect_fattal_rows(Length(w, h), source.data(), w, h, Length(w, 30), rows.data(), w, 30, 1.0f, 0,
                                       plane_length, held.data() + offset, pw, ph, 20, false, -1),
                  OK);
    };
    Bytes plane, rows, shifted_plane, shifted_rows;
    run(0, plane, rows);
    run(1, shifted_plane, shifted_rows);
    EXPECT_TRUE(shifted_plane == plane);
    EXPECT_TRUE(shifted_rows == rows);
}

INSTANTIATE_TEST_SUITE_P(Looks, RowForms, ::testing::ValuesIn(AllRowForms()),
                         [](const ::testing::TestParamInfo<RowForm>& info) { return info.param.name; });

}  // namespace
}  // namespace Filterwerk
