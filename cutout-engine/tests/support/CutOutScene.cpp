/*
 * Synthesises cut-out test pictures whose correct answer is known. A filled shape drawn into a
 * one-channel mask decides, pixel by pixel, which tinted texture goes into the BGRA picture and
 * whether the truth mask is set; the same shape, grown by a margin, becomes the paint. Lengths are
 * written for a shorter side of 1024 pixels and scaled from it, so a scene keeps its proportions
 * at other sizes. The overlap ratio at the end scores one mask against another.
 */
#include "cutout-engine/tests/support/CutOutScene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace Maskwright::Testing {
namespace {

cv::Mat load_texture(const std::string& file, int32_t width, int32_t height) {
  const std::string path = texture_folder() + "/" + file;
  cv::Mat grey = cv::imread(path, cv::IMREAD_GRAYSCALE);
  if (grey.empty()) throw std::runtime_error("cannot read " + path);
  cv::Mat tiled;
  // Integer division rounds down, so the extra tile covers the remainder: a width of 1000 from a
  // 512-pixel texture gives 1 + 1 tiles, 1024 columns, enough to crop from.
  cv::repeat(grey, height / grey.rows + 1, width / grey.cols + 1, tiled);
  return tiled(cv::Rect(0, 0, width, height)).clone();
}

// The texture's light and dark spread around a colour (blue, green, red).
cv::Vec3b tint(uint8_t texture, const cv::Vec3f& colour) {
  // The factor runs from 0.4 for black to 1.6 for white. A bright texture can push a channel past
  // 255, as 190 * 1.6 = 304 does, hence the saturating cast below.
  const float f = 0.4f + 1.2f * texture / 255.0f;
  cv::Vec3b out;
  for (int c = 0; c < 3; ++c) out[c] = cv::saturate_cast<uint8_t>(colour[c] * f);
  return out;
}

}  // namespace

std::string texture_folder() { return MASKWRIGHT_TEST_DATA; }

std::vector<SceneKind> all_scene_kinds() {
  return {SceneKind::DiscOnTexture, SceneKind::TwoColourSubject, SceneKind::ThinPart, SceneKind::TouchingBorder};
}

CutOutScene make_scene(SceneKind kind, int32_t width, int32_t height) {
  const float unit = std::min(width, height) / 1024.0f;
  cv::Mat subject(height, width, CV_8UC1, cv::Scalar(0));
  cv::Mat second_colour(height, width, CV_8UC1, cv::Scalar(0));
  const cv::Point centre(width / 2, height / 2);
  const auto radius = static_cast<int>(300 * unit);
  CutOutScene scene;
  switch (kind) {
    case SceneKind::DiscOnTexture:
      scene.name = "disc on texture";
      cv::circle(subject, centre, radius, cv::Scalar(255), cv::FILLED);
      break;
    case SceneKind::TwoColourSubject:
      scene.name = "two-colour subject";
      cv::circle(subject, centre, radius, cv::Scalar(255), cv::FILLED);
      // Marks the upper half of the whole picture, not just of the disc; the pixel loop looks at
      // this mask only inside the subject.
      cv::rectangle(second_colour, cv::Rect(0, 0, width, centre.y), cv::Scalar(255), cv::FILLED);
      break;
    case SceneKind::ThinPart:
      scene.name = "thin part";
      cv::circle(subject, centre, static_cast<int>(220 * unit), cv::Scalar(255), cv::FILLED);
      // The bar starts at the disc's centre, so the two always join. At 1024 it reaches 420 pixels
      // to the right, 200 beyond the disc. At 128 its height would come to 1 pixel, and the
      // minimum makes it 2.
      cv::rectangle(subject, cv::Rect(centre.x, centre.y - static_cast<int>(6 * unit), static_cast<int>(420 * unit),
                                      std::max(2, static_cast<int>(12 * unit))),
                    cv::Scalar(255), cv::FILLED);
      break;
    case SceneKind::TouchingBorder:
      scene.name = "subject touching the border";
      // The centre lies on the bottom edge, so the lower half of the ellipse is clipped away and
      // the subject runs out of the picture.
      cv::ellipse(subject, cv::Point(centre.x, height), cv::Size(radius, static_cast<int>(500 * unit)), 0, 0, 360,
                  cv::Scalar(255), cv::FILLED);
      break;
  }

  const cv::Mat background_texture = load_texture("gravel.png", width, height);
  const cv::Mat subject_texture = load_texture("brick.png", width, height);
  const cv::Mat second_texture = load_texture("grass.png", width, height);
  scene.name += " " + std::to_string(width) + "x" + std::to_string(height);
  scene.width = width;
  scene.height = height;
  scene.bgra.resize(static_cast<size_t>(width) * height * 4);
  scene.truth.resize(static_cast<size_t>(width) * height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const bool in_subject = subject.at<uint8_t>(y, x) != 0;
      cv::Vec3b c;
      if (!in_subject) {
        c = tint(background_texture.at<uint8_t>(y, x), {90, 130, 140});
      } else if (second_colour.at<uint8_t>(y, x) != 0) {
        c = tint(second_texture.at<uint8_t>(y, x), {70, 160, 190});
      } else {
        c = tint(subject_texture.at<uint8_t>(y, x), {150, 100, 80});
      }
      const size_t i = static_cast<size_t>(y) * width + x;
      scene.bgra[4 * i] = c[0];
      scene.bgra[4 * i + 1] = c[1];
      scene.bgra[4 * i + 2] = c[2];
      scene.bgra[4 * i + 3] = 255;
      scene.truth[i] = in_subject ? 255 : 0;
    }
  }

  // The brush runs 60 picture pixels wide at 1024; the paint reaches 20 of
  // them past the subject, inside the band of half the brush width.
  scene.brush_size = std::max(4, static_cast<int>(60 * unit));
  const int margin = std::max(1, static_cast<int>(20 * unit));
  cv::Mat paint;
  // An odd kernel has a true centre and grows the shape equally on each side: a margin of 20 gives
  // 41 by 41.
  cv::dilate(subject, paint, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * margin + 1, 2 * margin + 1)));
  // Copying the raw range is right only because dilate has just allocated this matrix without row
  // padding; a view into a larger matrix would bring in foreign bytes.
  scene.paint.assign(paint.datastart, paint.dataend);
  return scene;
}

// The loop runs over the length of a, so b must be at least as long.
double intersection_over_union(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int64_t both = 0;
  int64_t either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const bool in_a = a[i] >= 128;
    const bool in_b = b[i] >= 128;
    both += in_a && in_b;
    either += in_a || in_b;
  }
  // Two empty masks agree completely and score 1, which also avoids dividing zero by zero.
  return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

}  // namespace Maskwright::Testing
