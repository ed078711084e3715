#pragma once

#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace testsupport {

// A picture the game saved, as 8-bit RGB rows from the top-left.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  const unsigned char* at(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                3];
  }

  // The mean colour of a box given in shares of the picture (0..1 from the top-left).
  std::array<double, 3> mean(double left, double top, double right, double bottom) const {
    std::array<double, 3> sum{0, 0, 0};
    long count = 0;
    for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y) {
      for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x) {
        const unsigned char* p = at(x, y);
        for (int c = 0; c < 3; ++c)
          sum[c] += p[c];
        ++count;
      }
    }
    for (double& channel : sum)
      channel /= static_cast<double>(count);
    return sum;
  }
  double brightness(double left, double top, double right, double bottom) const {
    const auto colour = mean(left, top, right, bottom);
    return (colour[0] + colour[1] + colour[2]) / 3;
  }
};

// Empty (no pixels) when the file does not read as a picture.
inline Picture load(const std::filesystem::path& path) {
  Picture picture;
  int channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
  if (pixels == nullptr) return picture;
  picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) *
                                          static_cast<std::size_t>(picture.height) * 3);
  stbi_image_free(pixels);
  return picture;
}

// Mean difference per channel between two pictures of the same size.
inline double difference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i)
    sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  return sum / static_cast<double>(a.rgb.size());
}

}  // namespace testsupport
