#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/audio/SoundBank.h"
#include "content/pictures/Pictures.h"
#include "engine/EngineFixture.h"
#include "engine/ui/Image.h"
#include "game/ClassWideState.h"
#include "game/audio/SoundManager.h"
#include "game/flow/Loader.h"

namespace {

// More work than the bar's own two seconds and more: the bar has to wait for it.
class SlowWork : public engine::PreparationTask {
 public:
  explicit SlowWork(int slices) : slices_(slices) {}
  int slices() const override { return slices_; }
  int slicesLeft() const override { return slices_ - done_; }
  void runSlice() override { ++done_; }

 private:
  int slices_;
  int done_ = 0;
};

struct Opening {
  int framesToHandOver = -1;  // loading frames before the one that builds the game scene
  int mostSlicesInAFrame = 0;
  int soundFrames = 0;  // loading frames that made a clip
  bool fullBeforeDone = false;
  bool handedOverBeforeDone = false;
  // The pictures the loading screen showed, by name.
  std::vector<std::pair<std::string, std::weak_ptr<const engine::Sprite>>> loadingPictures;
};

std::vector<const engine::Image*> shownImages(engine::Engine& engine) {
  std::vector<const engine::Image*> shown;
  for (engine::Component* component : engine.world().componentsOf<engine::Image>()) {
    const auto* image = static_cast<const engine::Image*>(component);
    if (image->isActiveAndEnabled() && image->sprite()) shown.push_back(image);
  }
  return shown;
}

// The app's start from a fresh process: the loading screen, then the game scene, the sounds and
// `extra` work queued as the window queues its own.
Opening openTheGame(enginetest::EngineHarness& harness, engine::PreparationTask* extra) {
  game::resetClassWideState();
  content::sharedSoundBank().restart();
  engine::Engine& engine = harness.engine();
  content::registerAll(engine);
  if (extra != nullptr) engine.preparation().add(*extra);
  engine.scenes().load(content::kLoadingSceneBuildIndex);
  harness.step();
  const engine::Ref<engine::Image> fill = engine.find("LoadingBar")->getComponent<engine::Image>();

  Opening run;
  for (const engine::Image* image : shownImages(engine))
    run.loadingPictures.emplace_back(image->sprite()->name, image->sprite());
  const content::SoundBankMaker& bank = content::sharedSoundBank();
  for (int frame = 0; frame < 60 * 30 && run.framesToHandOver < 0; ++frame) {
    const bool doneBefore = engine.preparation().done();
    const int slicesBefore = engine.preparation().slicesRun();
    const int clipsBefore = bank.slicesLeft();
    harness.step();
    run.mostSlicesInAFrame =
        std::max(run.mostSlicesInAFrame, engine.preparation().slicesRun() - slicesBefore);
    if (bank.slicesLeft() < clipsBefore) ++run.soundFrames;
    if (fill && fill->fillAmount() == 1.0F && !engine.preparation().done())
      run.fullBeforeDone = true;
    if (engine.find<game::SoundManager>() != nullptr) {
      run.framesToHandOver = frame;
      run.handedOverBeforeDone = !doneBefore;
    }
  }
  return run;
}

TEST(LoadingWorkTest, TheBarMakesEverySoundASliceAFrameAndHandsOverOnlyWhenAllIsMade) {
  enginetest::EngineHarness harness(12);
  const Opening run = openTheGame(harness, nullptr);
  ASSERT_GE(run.framesToHandOver, 0) << "the game scene never opened";
  EXPECT_FALSE(run.handedOverBeforeDone);
  EXPECT_FALSE(run.fullBeforeDone);
  EXPECT_EQ(run.mostSlicesInAFrame, game::Loader::kSlicesPerFrame);
  EXPECT_EQ(run.soundFrames, content::sharedSoundBank().slices())
      << "one clip, or one layer of a long one, a frame";
  // The clips the game scene's manager was given are the ones the bar made, every one of them.
  const game::SoundManager* sound = harness.engine().find<game::SoundManager>();
  const content::SoundBank& made = content::sharedSoundBank().bank();
#define FS_EXPECT_CLIP(field)               \
  EXPECT_NE(made.field, nullptr) << #field; \
  EXPECT_EQ(sound->field, made.field) << #field;
#define FS_EXPECT_CLIP_SET(field)             \
  EXPECT_FALSE(made.field.empty()) << #field; \
  for (const auto& clip : made.field)         \
    EXPECT_NE(clip, nullptr) << #field;       \
  EXPECT_EQ(sound->field, made.field) << #field;
  FS_SOUND_CLIPS(FS_EXPECT_CLIP, FS_EXPECT_CLIP_SET)
#undef FS_EXPECT_CLIP
#undef FS_EXPECT_CLIP_SET
}

TEST(LoadingWorkTest, WorkSlowerThanTheBarHoldsItBackUntilTheLastSlice) {
  // The bar alone takes about 160 frames with this seed: the work takes longer.
  constexpr int kSlices = 400;
  enginetest::EngineHarness quick(12);
  const Opening alone = openTheGame(quick, nullptr);
  enginetest::EngineHarness slow(12);
  SlowWork work(kSlices);
  const Opening held = openTheGame(slow, &work);
  ASSERT_LT(alone.framesToHandOver, kSlices);
  EXPECT_GE(held.framesToHandOver, kSlices + content::sharedSoundBank().slices() - 1);
  EXPECT_EQ(work.slicesLeft(), 0);
  EXPECT_FALSE(held.handedOverBeforeDone);
  EXPECT_FALSE(held.fullBeforeDone);
}

TEST(LoadingWorkTest, AWindowsBarPaintsThePicturesTheGameOpensWith) {
  enginetest::EngineHarness harness(12);
  content::preparePictures(harness.engine());
  const Opening run = openTheGame(harness, nullptr);
  ASSERT_GE(run.framesToHandOver, 0);
  EXPECT_FALSE(run.handedOverBeforeDone);
  harness.step();
  // Every picture shown when the game scene opens is painted already: drawing it paints nothing.
  std::vector<std::string> unpainted;
  for (const engine::Image* image : shownImages(harness.engine())) {
    if (image->sprite()->pixels.empty() && image->sprite()->painter)
      unpainted.push_back(image->sprite()->name);
  }
  EXPECT_TRUE(unpainted.empty()) << "unpainted: " << testing::PrintToString(unpainted);
}

// The loading screen's backdrop is the largest picture the game paints, and nothing shows it
// again: its pictures go with the loading screen, pixels, texture and all.
TEST(LoadingWorkTest, TheLoadingScreensPicturesGoWithIt) {
  enginetest::EngineHarness harness(12);
  const Opening run = openTheGame(harness, nullptr);
  ASSERT_GE(run.framesToHandOver, 0);
  harness.step();
  ASSERT_GE(run.loadingPictures.size(), 3U) << "the backdrop, the bar and its frame";
  for (const auto& [name, picture] : run.loadingPictures)
    EXPECT_TRUE(picture.expired()) << name << " is still held";
  // The home panel's pictures, by contrast, are the process's: asked for again, the same ones.
  const std::vector<const engine::Image*> home = shownImages(harness.engine());
  ASSERT_FALSE(home.empty());
  for (const engine::Image* image : home) {
    const engine::Sprite& shown = *image->sprite();
    if (!content::isKnownPicture(shown.name)) continue;
    EXPECT_EQ(content::paintedPicture(shown.name, shown.width, shown.height), image->sprite())
        << shown.name;
  }
}

}  // namespace
