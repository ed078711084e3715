/*
 * Turns a quality level into its drawing settings and into its name, and finds the level again
 * from that name.
 */
#include "platform/render/RenderQuality.h"

namespace platform {

RenderQuality RenderQuality::of(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      // Values fill the struct's fields in declaration order, so reordering those fields changes
      // what they mean.
      return {level, 0.6F, 1, 1024, 512, false, 0.5F, false, false, 3, 1};
    case QualityLevel::Medium:
      return {level, 0.8F, 2, 1024, 512, true, 0.75F, true, false, 4, 2};
    case QualityLevel::High:
      break;
  }
  // High is the struct's own defaults.
  return {};
}

std::string_view toString(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      return "low";
    case QualityLevel::Medium:
      return "medium";
    case QualityLevel::High:
      break;
  }
  return "high";
}

std::optional<QualityLevel> qualityLevelNamed(std::string_view name) {
  for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
    if (name == toString(level)) return level;
  }
  return std::nullopt;
}

}  // namespace platform
