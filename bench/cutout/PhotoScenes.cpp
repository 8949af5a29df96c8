/*
 * Loads a bench photo with OpenCV and derives two masks of its size from the outline file: the
 * filled polygon becomes the truth, and a closed line as thick as the brush becomes the paint. One
 * factor k scales the picture, the outline points and the brush, so they stay aligned at whatever
 * size is asked for. A photo or outline that can't be read throws std::runtime_error. The
 * working-size arithmetic stands apart and touches no picture.
 */
#include "bench/cutout/PhotoScenes.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Maskwright::Bench {
namespace {

struct PhotoFile {
  const char* name;
  const char* photo;
  const char* outline;
  // The brush along the outline, in the photo's own pixels: about the 30
  // view pixels of the page's brush at the fit of a 1000-pixel wide view.
  int32_t brush;
};

constexpr PhotoFile kPhotos[] = {
    {"coffee", "coffee.png", "coffee.poly", 24},
    {"motorcycle", "motorcycle_left.png", "motorcycle_left.poly", 24},
    {"rocket", "rocket.jpg", "rocket.poly", 14},
};

std::vector<cv::Point2d> read_outline(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("no outline " + path);
  std::vector<cv::Point2d> points;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    double x = 0, y = 0;
    // A line that doesn't start with two numbers adds no point; anything after the second number
    // is ignored.
    if (fields >> x >> y) points.emplace_back(x, y);
  }
  return points;
}

}  // namespace

int photo_count() { return static_cast<int>(std::size(kPhotos)); }

// `index` must lie in 0 .. photo_count() - 1; it goes straight into the table.
PhotoScene load_photo(int index, int64_t pixels) {
  const PhotoFile& file = kPhotos[index];
  const std::string folder = CUTOUT_BENCH_DATA;
  cv::Mat bgr = cv::imread(folder + "/" + file.photo, cv::IMREAD_COLOR);
  if (bgr.empty()) throw std::runtime_error(std::string("no photo ") + file.photo);
  double k = 1;
  if (pixels > 0) {
    // k scales a side, so it is the root of the ratio of areas: a 600 x 400 photo asked for at
    // 960,000 pixels gets k = 2, becomes 1200 x 800, and a brush of 24 becomes 48.
    k = std::sqrt(double(pixels) / (double(bgr.cols) * bgr.rows));
    cv::resize(bgr, bgr, cv::Size(), k, k, cv::INTER_CUBIC);
  }
  PhotoScene scene;
  scene.name = std::string(file.name) + " " + std::to_string(bgr.cols) + "x" + std::to_string(bgr.rows);
  scene.width = bgr.cols;
  scene.height = bgr.rows;
  scene.brush_size = static_cast<int32_t>(std::lround(file.brush * k));
  cv::Mat bgra;
  cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
  // cvtColor allocates bgra as one continuous block, so total() * 4 bytes can be copied without
  // minding row strides. The same holds for the two masks below, at one byte a pixel.
  scene.bgra.assign(bgra.data, bgra.data + bgra.total() * 4);

  std::vector<cv::Point> outline;
  for (const cv::Point2d& p : read_outline(folder + "/" + file.outline))
    outline.emplace_back(static_cast<int>(std::lround(p.x * k)), static_cast<int>(std::lround(p.y * k)));
  const std::vector<std::vector<cv::Point>> polygons{outline};
  cv::Mat truth = cv::Mat::zeros(scene.height, scene.width, CV_8UC1);
  cv::fillPoly(truth, polygons, cv::Scalar(255), cv::LINE_8);
  scene.truth.assign(truth.data, truth.data + truth.total());
  cv::Mat paint = cv::Mat::zeros(scene.height, scene.width, CV_8UC1);
  cv::polylines(paint, polygons, true, cv::Scalar(255), scene.brush_size, cv::LINE_8);
  scene.paint.assign(paint.data, paint.data + paint.total());
  return scene;
}

void working_size(int32_t width, int32_t height, int64_t budget, int32_t& out_width, int32_t& out_height) {
  if (float(width) * float(height) <= float(budget)) {
    out_width = width;
    out_height = height;
    return;
  }
  // Solves w * h = budget with the picture's aspect kept. For 4000 x 3000 and a budget of
  // 4,000,000, h is 1732.05 and the result 2309 x 1732; both sides are cut down, not rounded. The
  // width is taken from the uncut h.
  const float h = std::sqrt(float(budget) * float(height) / float(width));
  out_height = static_cast<int32_t>(h);
  out_width = static_cast<int32_t>(float(budget) / h);
}

}  // namespace Maskwright::Bench
