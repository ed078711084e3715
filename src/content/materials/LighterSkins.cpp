/*
 * Builds the materials the lighter can wear, each from a name, a colour and an optional glow.
 * lighterSkins() makes new materials on each call, so a caller that compares pointers should keep
 * one list.
 */
#include "content/materials/LighterSkins.h"

#include <string>

namespace content {

namespace {

std::shared_ptr<const engine::Material> skin(std::string name, glm::vec3 colour,
                                             glm::vec3 emission = {0, 0, 0}) {
  auto made = std::make_shared<engine::Material>();
  made->name = std::move(name);
  made->color = glm::vec4(colour, 1);
  made->emission = emission;
  return made;
}

}  // namespace

std::vector<std::shared_ptr<const engine::Material>> lighterSkins() {
  // The position in this list is the skin's number, so reordering changes what a key selects; the
  // length has to match kLighterSkinCount.
  return {
      skin("Plain", {0.80F, 0.80F, 0.78F}),
      skin("Classic Red", {0.80F, 0.08F, 0.08F}),
      skin("Chrome", {0.88F, 0.90F, 0.94F}, {0.06F, 0.06F, 0.07F}),
      skin("Gold", {0.95F, 0.72F, 0.25F}, {0.08F, 0.05F, 0.0F}),
      skin("Matte Black", {0.07F, 0.07F, 0.08F}),
      // Neon and galaxy glow a little so they read at night too.
      skin("Neon Green", {0.30F, 1.00F, 0.20F}, {0.15F, 0.55F, 0.08F}),
      skin("Ocean Blue", {0.08F, 0.35F, 0.75F}),
      skin("Purple Galaxy", {0.35F, 0.12F, 0.55F}, {0.12F, 0.04F, 0.22F}),
      skin("Pink", {0.98F, 0.50F, 0.72F}),
  };
}

}  // namespace content
