/*
 * Plays one show in the free-play courtyard: opens it, places the wanted number of crackers at
 * places drawn from the seed, chains them, has the lighter finger light a fuse and waits until
 * every cracker is over. beforeFrame() is called once per frame and moves through the steps in
 * that order, going back only when the tap that opens the courtyard missed. A failure is kept as
 * text in stuck_, which stops the bot for good, and a full show ends in one report per cracker.
 */
#include "app/CourtyardBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/AutoplayBot.h"
#include "app/UiFinger.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/courtyard/Courtyard.h"
#include "game/courtyard/CourtyardFuse.h"
#include "game/play/FlameCollide.h"
#include "game/play/SetUpParts.h"

namespace app {

namespace {

constexpr int kFramesAfterTap = 3;

// Where the flame lights a fuse: the spark at its free end.
engine::SceneObject* tipOf(const game::CourtyardFuse& fuse) {
  // Falls back to the fuse itself when it has no spark.
  engine::SceneObject* spark = game::setup::sparkOf(fuse.fuse());
  return spark != nullptr ? spark : fuse.fuse();
}
constexpr int kTriesPerCracker = 60;

}  // namespace

// One line without a newline, cut at 159 characters; the last number is in seconds after the
// show's first ignition.
std::string formatReport(const CourtyardReport& report) {
  char line[160];
  std::snprintf(line, sizeof line, "courtyard %d setup %d group %s placed %.2f %.2f detonate %.2f",
                report.index, report.setUp, report.group.c_str(), report.x, report.z,
                report.detonate);
  return line;
}

// The two functions given to the finger hold this object's address, so the bot must stay where it
// was built while the finger is in use. They look the courtyard up on each call and cope with
// there being none, since it need not exist yet when the bot is made.
CourtyardBot::CourtyardBot(engine::Engine& engine, engine::ScriptedInput& input, int crackers,
                           std::uint64_t seed)
    : engine_(engine),
      input_(input),
      finger_(engine, input,
              {.target = [this]() -> engine::SceneObject* {
                 const game::Courtyard* yard = courtyard();
                 const game::CourtyardFuse* fuse = yard ? yard->fuseAt(0) : nullptr;
                 if (fuse == nullptr) return nullptr;
                 engine::SceneObject* spark = game::setup::sparkOf(fuse->fuse());
                 return spark != nullptr ? spark : fuse->fuse();
               },
               .caught =
                   [this] {
                     const game::Courtyard* yard = courtyard();
                     const game::CourtyardFuse* fuse = yard ? yard->fuseAt(0) : nullptr;
                     return fuse != nullptr && fuse->lit();
                   }}),
      places_(seed),
      wanted_(crackers) {}

game::Courtyard* CourtyardBot::courtyard() const {
  return engine_.find<game::Courtyard>();
}

bool CourtyardBot::failed() const {
  return !stuck_.empty();
}

std::string CourtyardBot::stuck() const {
  return stuck_;
}

void CourtyardBot::beforeFrame() {
  if (step_ == Step::Done || failed()) return;
  // Counted before the wait below, so the frames spent waiting after taps also use up the limits
  // of Home and Placing.
  ++frames_;
  if (wait_ > 0) {
    --wait_;
    return;
  }
  game::Courtyard* yard = courtyard();
  switch (step_) {
    case Step::Home: {
      engine::SceneObject* button = tappable(engine_, "GamePlayPop/FreePlayBtn");
      if (button == nullptr || yard == nullptr) {
        // The count is not reset when a missed tap leads back here, so the limit covers all tries
        // at opening together.
        if (frames_ > kPlacingFrames) stuck_ = "courtyard: the home panel's Free play never showed";
        return;
      }
      glm::vec2 pixel;
      if (screenPointOf(engine_, *button, pixel)) engine::FingerDriver(input_).tap(pixel);
      wait_ = kFramesAfterTap;
      step_ = Step::Opening;
      break;
    }
    case Step::Opening:
      if (yard == nullptr || !yard->open()) {
        step_ = Step::Home;  // the tap missed: a player taps again
        return;
      }
      // OnChainBtn() is pressed only when the chain is off, because the button may be left on from
      // before.
      if (!yard->chain()) yard->OnChainBtn();
      frames_ = 0;
      step_ = Step::Placing;
      break;
    case Step::Placing:
      if (yard == nullptr) return;
      // The count is read afresh each frame, so a tap the square did not accept is simply followed
      // by another attempt.
      if (yard->placedCount() >= static_cast<std::size_t>(wanted_)) {
        aim_ = nearestToTheFlame();
        finger_.begin();
        frames_ = 0;
        step_ = Step::Lighting;
        return;
      }
      // Two limits, as tries_ counts only attempts that ended without a tap: with 3 crackers
      // wanted, more than 180 of those give up. Taps that never place anything are stopped by the
      // frame count.
      if (frames_ > kPlacingFrames || tries_ > kTriesPerCracker * wanted_) {
        stuck_ = "courtyard: placed " + std::to_string(yard->placedCount()) + " of " +
                 std::to_string(wanted_) + " crackers; the square refused the rest";
        return;
      }
      if (!placeNext()) ++tries_;
      break;
    case Step::Lighting:
      if (yard == nullptr) return;
      finger_.beforeFrame();
      // lit() is asked only once the finger has finished, so a fuse that is still being approached
      // is not reported as a failure.
      if (finger_.busy()) return;
      if (!finger_.lit()) {
        stuck_ = "courtyard: the lighter did not light the first cracker's fuse";
        return;
      }
      frames_ = 0;
      step_ = Step::Burning;
      break;
    case Step::Burning: {
      if (yard == nullptr) return;
      // Before anything is lit the current time stands in for the ignition, so the elapsed time is
      // 0 and the timeout cannot strike.
      const double since = engine_.time().time() - firstIgnition().value_or(engine_.time().time());
      bool allOver = true;
      for (std::size_t i = 0; i < yard->placedCount(); ++i) {
        const game::CourtyardFuse* fuse = yard->fuseAt(static_cast<int>(i));
        if (fuse == nullptr || !fuse->over()) allOver = false;
      }
      if (allOver) {
        report();
        step_ = Step::Done;
        return;
      }
      if (since > kShowTimeout) {
        // Names the first cracker that is not over, numbered from 1. One is sure to be found,
        // since allOver was false, and the words tell how far its fuse got.
        for (std::size_t i = 0; i < yard->placedCount(); ++i) {
          const game::CourtyardFuse* fuse = yard->fuseAt(static_cast<int>(i));
          if (fuse != nullptr && fuse->over()) continue;
          const int setUp = yard->placedAt(static_cast<int>(i)).setUp;
          stuck_ = "courtyard: cracker " + std::to_string(i + 1) + " (setup " +
                   std::to_string(setUp) + ") " +
                   (fuse == nullptr || !fuse->lit() ? "was never lit"
                    : !fuse->detonated()            ? "was lit but never went off"
                                                    : "went off but never finished");
          return;
        }
      }
      break;
    }
    case Step::Done:
      break;
  }
}

// One attempt: the next cracker's card, then a tap on a drawn place of the paving that the
// courtyard would take and the screen shows. The count tells on the next attempt whether the
// tap placed it.
bool CourtyardBot::placeNext() {
  game::Courtyard* yard = courtyard();
  const engine::Camera* camera = engine_.mainCamera();
  if (yard == nullptr || camera == nullptr || yard->offered().empty()) return false;
  const std::size_t next = yard->placedCount();
  const std::vector<int>& offered = yard->offered();
  // Goes round the offered set-ups in order: with 3 on offer, five crackers take entries 0, 1, 2,
  // 0 and 1.
  const int setUp = offered[next % offered.size()];
  const auto width = static_cast<float>(engine_.screen().width);
  const auto height = static_cast<float>(engine_.screen().height);
  const float angle = places_.range(0.0F, 6.2831853F);
  // The square root spreads the places evenly over the disc's area; without it they would crowd at
  // the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the area.
  const float distance = kPlacingRadius * std::sqrt(places_.range(0.0F, 1.0F));
  const glm::vec2 ground{distance * std::sin(angle), distance * std::cos(angle)};
  // Asked before the card is touched, so a refused place costs one try and no taps. The two random
  // draws are already spent, so the next attempt gets a new place.
  if (yard->mayStand(ground) != game::Courtyard::Placing::Placed) return false;
  const glm::vec3 onScreen = camera->worldToScreenPoint({ground.x, yard->GroundHeight, ground.y});
  // The place must lie ahead of the camera and in the middle of the picture: on a screen of 1000
  // by 1000, x between 120 and 880 and y between 300 and 700.
  const bool inSight = onScreen.z > 0 && onScreen.x > 0.12F * width && onScreen.x < 0.88F * width &&
                       onScreen.y > 0.3F * height && onScreen.y < 0.7F * height;
  if (!inSight) return false;
  yard->OnCard(setUp);
  engine::FingerDriver(input_).tap(glm::vec2(onScreen));
  wait_ = kFramesAfterTap;
  return true;
}

// Gives the earliest ignition of all placed crackers, or nothing while none is lit. It marks the
// start of the show for both the timeout and the report.
std::optional<double> CourtyardBot::firstIgnition() const {
  const game::Courtyard* yard = courtyard();
  std::optional<double> first;
  for (std::size_t i = 0; yard != nullptr && i < yard->placedCount(); ++i) {
    const game::CourtyardFuse* fuse = yard->fuseAt(static_cast<int>(i));
    if (fuse != nullptr && fuse->lit())
      first = std::min(first.value_or(fuse->litAt()), fuse->litAt());
  }
  return first;
}

// The flame lights whatever fuse it passes: the bot aims at the one it reaches first.
int CourtyardBot::nearestToTheFlame() const {
  const game::Courtyard* yard = courtyard();
  const auto* flame = engine_.find<game::FlameCollide>();
  const engine::Camera* camera = engine_.mainCamera();
  if (yard == nullptr || flame == nullptr || camera == nullptr) return 0;
  // Distances are compared in screen pixels, not in the world.
  const glm::vec2 from(camera->worldToScreenPoint(flame->transform().position()));
  int nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < yard->placedCount(); ++i) {
    const game::CourtyardFuse* fuse = yard->fuseAt(static_cast<int>(i));
    const engine::SceneObject* tip = fuse != nullptr ? tipOf(*fuse) : nullptr;
    if (tip == nullptr) continue;
    const float distance =
        glm::distance(glm::vec2(camera->worldToScreenPoint(tip->transform().position())), from);
    // On a tie the lower index stays. If no cracker has a tip the answer is 0.
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void CourtyardBot::report() {
  const game::Courtyard* yard = courtyard();
  if (yard == nullptr || !onCracker) return;
  const double start = firstIgnition().value_or(0);
  for (std::size_t i = 0; i < yard->placedCount(); ++i) {
    const auto index = static_cast<int>(i);
    const game::CourtyardFuse* fuse = yard->fuseAt(index);
    const game::courtyard::PlacedCracker where = yard->placedAt(index);
    // A cracker without a detonation time is given the start, which prints as 0.00. With the first
    // ignition at 10.0 and a detonation at 12.5 the report says 2.50, whichever fuse was lit
    // first.
    const double detonated = fuse != nullptr ? fuse->detonatedAt().value_or(start) : start;
    onCracker({index + 1, where.setUp, groupName(game::FlameCollide::groupOf(where.setUp)), where.x,
               where.z, detonated - start});
  }
}

}  // namespace app
