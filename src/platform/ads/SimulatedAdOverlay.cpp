/*
 * Builds the advert UI once, then polls the simulated networks on every update and makes the
 * objects match what they report. The buttons and the end of the countdown do not hide the advert
 * themselves: they resolve the pending show, and a later update takes the advert down once
 * pendingShow returns null. The banner strip is worked out separately on each update, so it does
 * not depend on whether a full-screen advert is up.
 */
#include "platform/ads/SimulatedAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/SimulatedAds.h"

namespace platform {

namespace {

// Above every canvas of the game.
constexpr int kOverlaySortOrder = 1000;
// Layout positions are offsets from the centre, so the bottom edge is at y = -960. The 140-high
// banner is centred at -960 + 70 = -890, which rests it on that edge.
constexpr glm::vec2 kFullScreen{1080, 1920};

engine::SceneObject& uiObject(engine::Engine& engine, const char* name, engine::SceneObject& parent,
                              glm::vec2 position, glm::vec2 size) {
  engine::SceneObject& made = engine.createObject(name, &parent.transform());
  made.transform().setLocalPosition({position, 0});
  made.addComponent<engine::RectTransform>().setSizeDelta(size);
  return made;
}

engine::Image& image(engine::Engine& engine, const char* name, engine::SceneObject& parent,
                     glm::vec2 position, glm::vec2 size,
                     std::shared_ptr<const engine::Sprite> sprite, glm::vec4 color = {1, 1, 1, 1}) {
  auto& shown = uiObject(engine, name, parent, position, size).addComponent<engine::Image>();
  shown.setSprite(std::move(sprite));
  shown.setColor(color);
  return shown;
}

engine::Text& label(engine::Engine& engine, const char* name, engine::SceneObject& parent,
                    glm::vec2 position, glm::vec2 size, int fontSize) {
  auto& text = uiObject(engine, name, parent, position, size).addComponent<engine::Text>();
  text.setFontSize(fontSize);
  // Labels take no part in raycasts, so the text does not catch a press meant for what lies around
  // it.
  text.setRaycastTarget(false);
  return text;
}

}  // namespace

SimulatedAdOverlay& SimulatedAdOverlay::build(engine::Engine& engine, SimulatedAds& ads,
                                              const AdOverlayLooks& looks) {
  engine::SceneObject& root = engine.createObject("AdOverlay");
  root.addComponent<engine::Canvas>().setSortOrder(kOverlaySortOrder);
  auto& overlay = root.addComponent<SimulatedAdOverlay>();
  overlay.ads_ = &ads;

  // The banner strip: full width, at the bottom edge, under any full-screen advert (made
  // first, so drawn first).
  engine::Image& banner = image(engine, "Banner", root, {0, -kFullScreen.y / 2 + 70},
                                {kFullScreen.x, 140}, looks.banner);
  // The strip is display only and lets presses through to whatever is under it.
  banner.setRaycastTarget(false);
  banner.object().setActive(false);
  overlay.banner_ = &banner.object();

  // The dim backdrop takes every press, so nothing of the game under the advert reacts.
  engine::Image& backdrop = image(engine, "FullScreenAd", root, {0, 0}, kFullScreen, nullptr,
                                  {0.02F, 0.02F, 0.05F, 0.92F});
  overlay.fullScreen_ = &backdrop.object();
  image(engine, "Card", backdrop.object(), {0, 60}, {900, 1300}, looks.card);
  overlay.caption_ = &label(engine, "Caption", backdrop.object(), {0, 820}, {900, 90}, 48);
  overlay.countdown_ = &label(engine, "Countdown", backdrop.object(), {0, -700}, {700, 90}, 52);
  // The listeners hold a Ref and test it before use, so a press does nothing once the overlay is
  // gone.
  const engine::Ref<SimulatedAdOverlay> self(overlay);
  engine::SceneObject& close =
      image(engine, "CloseBtn", backdrop.object(), {440, 860}, {120, 120}, looks.close).object();
  close.addComponent<engine::Button>().onClick().addListener([self] {
    if (self) self->close();
  });
  overlay.closeButton_ = &close;
  engine::SceneObject& skip =
      image(engine, "SkipBtn", backdrop.object(), {0, -840}, {360, 120}, looks.skip).object();
  skip.addComponent<engine::Button>().onClick().addListener([self] {
    if (self) self->skip();
  });
  overlay.skipButton_ = &skip;
  // Starts hidden to agree with showing_ being false; update switches the advert on only when it
  // sees that flag unset.
  backdrop.object().setActive(false);

  engine.keepOnLoad(root);
  return overlay;
}

void SimulatedAdOverlay::update() {
  if (ads_ == nullptr) return;
  const PendingShow* pending = ads_->pendingShow();
  if (pending == nullptr) {
    if (showing_) showFullScreen(false);
  } else {
    if (!showing_) {
      showFullScreen(true);
      shownAt_ = engine().time().unscaledTime();
      // -1 matches no countdown value, so the first update of this show writes or clears the text
      // whatever the last show left there.
      shownSeconds_ = -1;
    }
    // A second that is due by a hair still counts.
    const double elapsed = engine().time().unscaledTime() - shownAt_ + engine::kTimeTolerance;
    // A rewarded interstitial takes the other path with plain interstitials: no countdown, and a
    // close button instead of a skip button.
    const bool video = pending->kind == FullScreenKind::RewardedVideo;
    if (caption_) caption_->setText(video ? "Rewarded video" : "Advertisement");
    if (closeButton_) closeButton_->setActive(!video && elapsed >= kCloseAfterSeconds);
    if (skipButton_) skipButton_->setActive(video);
    if (video) {
      // Rounds up so that 0 appears only at the end: 0.2 s in, 4.8 s remain and the label says 5;
      // at 4.5 s it says 1. The lower bound of 0 covers a frame that lands past the end.
      const int left = static_cast<int>(std::ceil(std::max(0.0, kVideoSeconds - elapsed)));
      // The text is rewritten only when the whole second changes, not on every frame.
      if (left != shownSeconds_ && countdown_) {
        shownSeconds_ = left;
        countdown_->setText("Reward in " + std::to_string(left));
      }
      // The whole video was watched.
      if (elapsed >= kVideoSeconds) ads_->resolvePendingShow(engine::ShowResult::Finished);
    } else if (countdown_ && shownSeconds_ != 0) {
      // 0 marks the countdown as already cleared, so the empty text is set once per show.
      shownSeconds_ = 0;
      countdown_->setText("");
    }
  }

  // One strip stands for all banners: it is up while at least one of them is loaded, not destroyed
  // and not hidden.
  bool bannerUp = false;
  for (const auto& banner : ads_->mobileAds().banners())
    bannerUp = bannerUp || (banner->isLoaded() && !banner->isDestroyed() && !banner->isHidden());
  if (banner_ && banner_->activeSelf() != bannerUp) banner_->setActive(bannerUp);
}

void SimulatedAdOverlay::showFullScreen(bool visible) {
  showing_ = visible;
  if (fullScreen_) fullScreen_->setActive(visible);
}

void SimulatedAdOverlay::close() {
  const PendingShow* pending = ads_ != nullptr ? ads_->pendingShow() : nullptr;
  // close is public, so the kind is checked here as well as by hiding the button; a rewarded video
  // can be left early only through skip.
  if (pending == nullptr || pending->kind == FullScreenKind::RewardedVideo) return;
  // Closing an interstitial is its normal end; a rewarded interstitial closed early is skipped.
  ads_->resolvePendingShow(pending->kind == FullScreenKind::Interstitial
                               ? engine::ShowResult::Finished
                               : engine::ShowResult::Skipped);
}

void SimulatedAdOverlay::skip() {
  const PendingShow* pending = ads_ != nullptr ? ads_->pendingShow() : nullptr;
  // The mirror of the check in close: anything but a rewarded video is ignored.
  if (pending == nullptr || pending->kind != FullScreenKind::RewardedVideo) return;
  ads_->resolvePendingShow(engine::ShowResult::Skipped);
}

}  // namespace platform
