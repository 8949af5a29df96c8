#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Maskwright::Testing {

// A synthetic cut-out task: a textured subject on a textured background, the
// true subject mask, and a rough paint around the subject as a user would
// brush it (the subject grown by a margin narrower than half the brush).
struct CutOutScene {
  std::string name;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bgra;    // the picture as the program hands it over
  std::vector<uint8_t> truth;   // 255 subject, 0 background
  std::vector<uint8_t> paint;   // 255 painted, 0 not
  int32_t brush_size = 0;       // in the picture's pixels
};

enum class SceneKind { DiscOnTexture, TwoColourSubject, ThinPart, TouchingBorder };

// The folder of the test textures (set by the build).
std::string texture_folder();

// Builds the scene at the given size from the textures in texture_folder();
// throws std::runtime_error when a texture cannot be read.
CutOutScene make_scene(SceneKind kind, int32_t width, int32_t height);

std::vector<SceneKind> all_scene_kinds();

// Intersection over union of two masks, a pixel counting as set from 128.
double intersection_over_union(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

}  // namespace Maskwright::Testing
