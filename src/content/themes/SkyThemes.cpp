#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/Content.h"
#include "content/scene/SceneKit.h"
#include "content/themes/FireworkShow.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Environment.h"

namespace content {

namespace {

using engine::Primitive;
using engine::SceneObject;

// Build indices of Theme1..Theme9. The sound manager starts the day music in scenes 2 and 5, so
// the day themes Theme1 and Theme3 take those two; the loading screen is 0, the game scene 1.
constexpr std::array<int, 9> kThemeBuildIndices{2, 3, 5, 4, 6, 7, 8, 9, 10};

using Horizon = engine::Backdrop;
enum class Extra { None, Aurora, Lanterns };

// Everything that makes one sky theme: the light, the far scenery and, at night, the show.
struct ThemeLook {
  std::string name;
  bool night = false;
  glm::vec3 skyTop{0};
  glm::vec3 skyHorizon{0};
  glm::vec3 ground{0};
  glm::vec3 lightDirection{0, -1, 0};
  glm::vec3 lightColor{1};
  glm::vec3 ambient{0.3F};
  float stars = 0;
  glm::vec3 moonDirection{0.3F, 0.6F, -1};
  float moonRadius = 0;  // radians; 0: no moon
  float moonPhase = 0;   // 0 full .. 1 a thin crescent
  float cloudCover = 0;
  glm::vec4 cloudColor{1};
  Horizon horizon = Horizon::Hills;
  glm::vec3 horizonColor{0};
  glm::vec3 windowGlow{0};  // lit windows of a night skyline
  Extra extra = Extra::None;
  glm::vec3 extraGlow{0};
  std::optional<FireworkShow> show;
};

// Scenery placement must not draw from the game's random source: a theme load would change
// which set-up comes next. A fixed hash gives every theme its own, repeatable variation.
float jitter(std::uint32_t theme, std::uint32_t item, std::uint32_t salt) {
  std::uint32_t h = theme * 0x9E3779B1U ^ item * 0x85EBCA77U ^ salt * 0xC2B2AE3DU;
  h ^= h >> 16;
  h *= 0x7FEB352DU;
  h ^= h >> 15;
  h *= 0x846CA68BU;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFU) / 16777216.0F;
}

float between(float lo, float hi, float t) {
  return lo + (hi - lo) * t;
}

glm::vec3 onRing(float degrees, float radius, float height) {
  const float a = glm::radians(degrees);
  return {std::sin(a) * radius, height, -std::cos(a) * radius};
}

void addEnvironment(SceneObject& sky, const ThemeLook& look) {
  auto& environment = sky.addComponent<engine::Environment>();
  // Above any fallback the game scene may carry.
  environment.priority = 1;
  environment.skyTop = look.skyTop;
  environment.skyHorizon = look.skyHorizon;
  environment.ground = look.ground;
  environment.lightDirection = look.lightDirection;
  environment.lightColor = look.lightColor;
  environment.ambient = look.ambient;
  environment.night = look.night;
  environment.starDensity = look.stars;
  environment.moonDirection = look.moonDirection;
  environment.moonRadius = look.moonRadius;
  environment.moonPhase = look.moonPhase;
  // The sky paints the far land itself, beyond every house: it stays on the horizon from
  // anywhere in the square and costs no draw.
  environment.backdrop = look.horizon;
  environment.backdropColor = look.horizonColor;
  environment.windowGlow = look.windowGlow;
  environment.cloudCover = look.cloudCover;
  if (look.extra == Extra::Aurora) {
    environment.aurora = 1;
    environment.auroraColor = look.extraGlow;
  }
}

void buildClouds(engine::Engine& engine, SceneObject& sky, const ThemeLook& look,
                 std::uint32_t theme) {
  if (look.cloudCover <= 0) return;
  SceneObject& clouds = kit::object(engine, "Clouds", &sky);
  const auto puff = kit::material(look.name + " cloud", look.cloudColor);
  const int count = 3 + static_cast<int>(look.cloudCover * 10);
  for (int i = 0; i < count; ++i) {
    const auto item = static_cast<std::uint32_t>(i);
    const float degrees = between(-150, 150, jitter(theme, item, 5));
    SceneObject& cloud = kit::object(engine, "Cloud", &clouds,
                                     onRing(degrees, between(130, 220, jitter(theme, item, 6)),
                                            between(70, 110, jitter(theme, item, 7))));
    cloud.transform().setLocalRotation(engine::eulerDegrees({0, -degrees, 0}));
    for (int p = 0; p < 3; ++p) {
      const float x = (static_cast<float>(p) - 1) * 14;
      const float s = p == 1 ? 1.0F : 0.75F;
      kit::mesh(engine, "Puff", cloud, Primitive::Sphere, {x, p == 1 ? 3.0F : 0.0F, 0},
                glm::vec3(26, 10, 14) * s, puff);
    }
  }
}

void buildExtra(engine::Engine& engine, SceneObject& sky, const ThemeLook& look,
                std::uint32_t theme) {
  switch (look.extra) {
    case Extra::None:
      return;
    case Extra::Aurora:
      // Drawn by the sky itself, as ribbons that move (see addEnvironment).
      return;
    case Extra::Lanterns: {
      // Paper lanterns drifting far beyond the houses.
      SceneObject& lanterns = kit::object(engine, "Lanterns", &sky);
      const auto paper =
          kit::material(look.name + " lantern", glm::vec4(look.extraGlow, 1), look.extraGlow);
      for (int i = 0; i < 16; ++i) {
        const auto item = static_cast<std::uint32_t>(i);
        kit::mesh(engine, "Lantern", lanterns, Primitive::Cylinder,
                  onRing(between(-120, 120, jitter(theme, item, 11)),
                         between(80, 150, jitter(theme, item, 12)),
                         between(28, 75, jitter(theme, item, 13))),
                  {1.4F, 1.8F, 1.4F}, paper);
      }
      return;
    }
  }
}

void buildTheme(engine::Engine& engine, const ThemeLook& look, std::uint32_t theme) {
  SceneObject& sky = kit::object(engine, "Sky");
  addEnvironment(sky, look);
  buildClouds(engine, sky, look, theme);
  buildExtra(engine, sky, look, theme);
  if (look.show) buildFireworkShow(engine, sky, *look.show, look.name);
}

constexpr glm::vec4 kGold{1.0F, 0.78F, 0.35F, 1};
constexpr glm::vec4 kWhite{1, 0.97F, 0.9F, 1};

std::vector<ThemeLook> themeLooks() {
  std::vector<ThemeLook> looks(9);

  ThemeLook& noon = looks[0];
  noon.name = "Theme1";
  noon.skyTop = {0.08F, 0.33F, 0.86F};
  noon.skyHorizon = {0.42F, 0.66F, 0.97F};
  // Summer fields beyond the houses.
  noon.ground = {0.34F, 0.42F, 0.24F};
  noon.lightDirection = {-0.2F, -1, 0.35F};
  noon.lightColor = {1, 0.97F, 0.9F};
  noon.ambient = {0.42F, 0.45F, 0.52F};
  noon.cloudCover = 0.25F;
  noon.cloudColor = {1, 1, 1, 1};
  noon.horizon = Horizon::Hills;
  noon.horizonColor = {0.30F, 0.52F, 0.27F};

  ThemeLook& starry = looks[1];
  starry.name = "Theme2";
  starry.night = true;
  starry.skyTop = {0.01F, 0.02F, 0.08F};
  starry.skyHorizon = {0.06F, 0.09F, 0.20F};
  starry.ground = {0.08F, 0.08F, 0.10F};
  starry.lightDirection = {0.3F, -1, 0.4F};
  starry.lightColor = {0.45F, 0.52F, 0.75F};
  starry.ambient = {0.12F, 0.13F, 0.20F};
  starry.stars = 0.9F;
  starry.moonDirection = {-0.5F, 0.45F, -1};
  // A crescent just above the title of the home panel, left of the coin counter.
  starry.moonDirection = {-0.1F, 0.5F, -1};
  starry.moonRadius = 0.02F;
  starry.moonPhase = 0.6F;
  starry.horizon = Horizon::Hills;
  starry.horizonColor = {0.05F, 0.07F, 0.12F};
  starry.show = FireworkShow{{{-18, 38, -30}, {0, 46, -36}, {18, 38, -30}},
                             {0, 0, -62},
                             kWhite,
                             {{BurstKind::Peony, {0.55F, 0.75F, 1, 1}, kWhite},
                              {BurstKind::Chrysanthemum, {0.8F, 0.6F, 1, 1}, kWhite},
                              {BurstKind::Willow, kGold, kGold}},
                             4,
                             3.0F};

  ThemeLook& golden = looks[2];
  golden.name = "Theme3";
  golden.skyTop = {0.18F, 0.36F, 0.80F};
  golden.skyHorizon = {1.0F, 0.70F, 0.36F};
  // Sand and dry grass in the low sun.
  golden.ground = {0.55F, 0.41F, 0.24F};
  golden.lightDirection = {0.7F, -0.35F, 0.6F};
  golden.lightColor = {1, 0.80F, 0.50F};
  golden.ambient = {0.45F, 0.38F, 0.32F};
  golden.cloudCover = 0.35F;
  golden.cloudColor = {1, 0.88F, 0.72F, 1};
  golden.horizon = Horizon::Mountains;
  golden.horizonColor = {0.52F, 0.36F, 0.34F};

  ThemeLook& dusk = looks[3];
  dusk.name = "Theme4";
  dusk.night = true;
  dusk.skyTop = {0.16F, 0.08F, 0.32F};
  dusk.skyHorizon = {0.85F, 0.42F, 0.50F};
  dusk.ground = {0.20F, 0.15F, 0.22F};
  dusk.lightDirection = {0.6F, -0.25F, 0.7F};
  dusk.lightColor = {0.90F, 0.55F, 0.60F};
  dusk.ambient = {0.25F, 0.18F, 0.30F};
  dusk.stars = 0.3F;
  // A large moon rising low behind the towers: seen over the roofs from the far view, where the
  // houses hide it at the start of a level.
  dusk.moonDirection = {-0.25F, 0.17F, -1};
  dusk.moonRadius = 0.034F;
  dusk.cloudCover = 0.3F;
  dusk.cloudColor = {0.55F, 0.35F, 0.55F, 1};
  dusk.horizon = Horizon::Skyline;
  dusk.horizonColor = {0.13F, 0.07F, 0.19F};
  dusk.windowGlow = {1.0F, 0.70F, 0.35F};
  dusk.show = FireworkShow{{{-24, 36, -26}, {-8, 44, -38}, {8, 44, -38}, {24, 36, -26}},
                           {-10, 0, -64},
                           {1, 0.8F, 0.9F, 1},
                           {{BurstKind::DoubleShell, {1, 0.45F, 0.75F, 1}, kWhite},
                            {BurstKind::Peony, {0.75F, 0.5F, 1, 1}, kWhite},
                            {BurstKind::Palm, kGold, kWhite}},
                           5,
                           3.2F};

  ThemeLook& festival = looks[4];
  festival.name = "Theme5";
  festival.night = true;
  festival.skyTop = {0.0F, 0.03F, 0.18F};
  festival.skyHorizon = {0.05F, 0.18F, 0.45F};
  festival.ground = {0.10F, 0.10F, 0.16F};
  festival.lightDirection = {-0.3F, -1, -0.2F};
  festival.lightColor = {0.55F, 0.60F, 0.90F};
  festival.ambient = {0.16F, 0.18F, 0.30F};
  festival.stars = 0.5F;
  festival.horizon = Horizon::Skyline;
  festival.horizonColor = {0.04F, 0.06F, 0.14F};
  festival.windowGlow = {1.0F, 0.85F, 0.45F};
  festival.extra = Extra::Lanterns;
  festival.extraGlow = {1.0F, 0.55F, 0.15F};
  festival.show =
      FireworkShow{{{-30, 34, -24}, {-15, 42, -34}, {0, 50, -40}, {15, 42, -34}, {30, 34, -24}},
                   {0, 0, -66},
                   kGold,
                   {{BurstKind::Crackle, {0.3F, 0.6F, 1, 1}, kWhite},
                    {BurstKind::Chrysanthemum, {1, 0.3F, 0.3F, 1}, kGold},
                    {BurstKind::Peony, {0.3F, 1, 0.5F, 1}, kWhite},
                    {BurstKind::Willow, kGold, kGold}},
                   6,
                   3.0F};

  ThemeLook& morning = looks[5];
  morning.name = "Theme6";
  morning.skyTop = {0.26F, 0.50F, 0.94F};
  morning.skyHorizon = {1.0F, 0.76F, 0.78F};
  // The town's grey streets in a rosy light.
  morning.ground = {0.50F, 0.45F, 0.47F};
  morning.lightDirection = {-0.6F, -0.3F, 0.7F};
  morning.lightColor = {1, 0.88F, 0.82F};
  morning.ambient = {0.50F, 0.47F, 0.55F};
  morning.cloudCover = 0.45F;
  morning.cloudColor = {1, 0.90F, 0.93F, 1};
  // The town by day: towers plain, their windows only a little darker than the walls.
  morning.horizon = Horizon::Skyline;
  morning.horizonColor = {0.62F, 0.56F, 0.70F};

  ThemeLook& fullMoon = looks[6];
  fullMoon.name = "Theme7";
  fullMoon.night = true;
  fullMoon.skyTop = {0.03F, 0.05F, 0.14F};
  fullMoon.skyHorizon = {0.15F, 0.20F, 0.32F};
  fullMoon.ground = {0.14F, 0.15F, 0.18F};
  // High on the left of the level-start view: clear of the coin counter on the right and above
  // the title of the home panel.
  fullMoon.moonDirection = {-0.088F, 0.49F, -1};
  fullMoon.lightDirection = {-0.2F, -0.5F, 1};
  fullMoon.lightColor = {0.70F, 0.78F, 0.95F};
  fullMoon.ambient = {0.18F, 0.20F, 0.28F};
  fullMoon.stars = 0.4F;
  fullMoon.moonRadius = 0.031F;
  fullMoon.cloudCover = 0.2F;
  fullMoon.cloudColor = {0.35F, 0.38F, 0.48F, 1};
  fullMoon.horizon = Horizon::Mountains;
  fullMoon.horizonColor = {0.07F, 0.08F, 0.14F};
  // Kept off the moon's side of the sky so the bursts do not wash it out.
  fullMoon.show = FireworkShow{{{26, 40, -30}, {8, 48, -36}, {30, 52, -12}},
                               {16, 0, -60},
                               {0.85F, 0.9F, 1, 1},
                               {{BurstKind::Willow, {0.9F, 0.92F, 1, 1}, kWhite},
                                {BurstKind::Peony, {0.5F, 0.8F, 1, 1}, kWhite}},
                               3,
                               3.5F};

  ThemeLook& aurora = looks[7];
  aurora.name = "Theme8";
  aurora.night = true;
  aurora.skyTop = {0.0F, 0.06F, 0.08F};
  aurora.skyHorizon = {0.05F, 0.28F, 0.22F};
  aurora.ground = {0.08F, 0.12F, 0.12F};
  aurora.lightDirection = {0.1F, -1, 0.3F};
  aurora.lightColor = {0.50F, 0.90F, 0.75F};
  aurora.ambient = {0.12F, 0.20F, 0.18F};
  aurora.stars = 0.75F;
  aurora.horizon = Horizon::Mountains;
  aurora.horizonColor = {0.03F, 0.07F, 0.08F};
  aurora.extra = Extra::Aurora;
  aurora.extraGlow = {0.25F, 1.0F, 0.6F};
  aurora.show = FireworkShow{{{-20, 36, -28}, {0, 44, -34}, {20, 36, -28}, {0, 54, -20}},
                             {0, 0, -58},
                             {0.7F, 1, 0.85F, 1},
                             {{BurstKind::Chrysanthemum, {0.3F, 1, 0.6F, 1}, kWhite},
                              {BurstKind::Crackle, {0.2F, 0.8F, 1, 1}, {0.8F, 1, 0.9F, 1}}},
                             5,
                             2.8F};

  ThemeLook& newYear = looks[8];
  newYear.name = "Theme9";
  newYear.night = true;
  newYear.skyTop = {0.12F, 0.0F, 0.04F};
  newYear.skyHorizon = {0.55F, 0.08F, 0.12F};
  newYear.ground = {0.16F, 0.07F, 0.08F};
  newYear.lightDirection = {-0.2F, -1, 0.1F};
  newYear.lightColor = {1, 0.55F, 0.45F};
  newYear.ambient = {0.28F, 0.12F, 0.14F};
  newYear.stars = 0.35F;
  newYear.horizon = Horizon::Skyline;
  newYear.horizonColor = {0.12F, 0.03F, 0.05F};
  newYear.windowGlow = {1.0F, 0.80F, 0.40F};
  newYear.extra = Extra::Lanterns;
  newYear.extraGlow = {1.0F, 0.20F, 0.10F};
  newYear.show = FireworkShow{
      {{-32, 36, -22}, {-20, 46, -32}, {-6, 52, -40}, {6, 52, -40}, {20, 46, -32}, {32, 36, -22}},
      {0, 0, -68},
      {1, 0.85F, 0.5F, 1},
      {{BurstKind::Palm, {1, 0.25F, 0.15F, 1}, kGold},
       {BurstKind::DoubleShell, kGold, {1, 0.2F, 0.2F, 1}},
       {BurstKind::Crackle, {1, 0.2F, 0.3F, 1}, kWhite},
       {BurstKind::Willow, kGold, kGold}},
      8,
      3.4F};

  return looks;
}

}  // namespace

void registerThemes(engine::Engine& engine) {
  const std::vector<ThemeLook> looks = themeLooks();
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const ThemeLook& look = looks[i];
    // Faults surface at start-up rather than at the first load of the broken theme.
    if (look.night && !look.show) {
      throw engine::ConfigurationFault(look.name + ": a night theme needs a firework show");
    }
    if (look.show) checkFireworkShow(*look.show, look.name);
    const auto theme = static_cast<std::uint32_t>(i + 1);
    engine.scenes().add(look.name, kThemeBuildIndices.at(i),
                        [look, theme](engine::Engine& target) { buildTheme(target, look, theme); });
  }
}

}  // namespace content
