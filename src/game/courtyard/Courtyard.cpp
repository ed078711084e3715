/*
 * Runs a free-play square where the player sets out crackers, lights them singly or as a timed
 * chain, and saves or loads the arrangement. Opening records the level's view and settings before
 * changing them, and closing puts them back, so the two must stay mirror images. In between,
 * update() lets the flame light fuses, then reads the finger, then steers the view and the crowd.
 * They share pieces_, whose order is the order of placing, and chainQueue_, which holds the
 * crackers a running chain has yet to light.
 */
#include "game/courtyard/Courtyard.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/ads/BannerView.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/ads/AdBanner.h"
#include "game/audio/SoundManager.h"
#include "game/courtyard/CourtyardFuse.h"
#include "game/courtyard/PlayedSetUps.h"
#include "game/courtyard/SavedShows.h"
#include "game/flow/UIManager.h"
#include "game/play/AudianceController.h"
#include "game/play/FlameReach.h"
#include "game/play/LighterManage.h"
#include "game/play/SetUpParts.h"
#include "game/view/CamRot.h"

namespace game {

namespace {

constexpr glm::vec4 kChosenTint{1, 0.85F, 0.45F, 1};
constexpr glm::vec4 kPlainTint{1, 1, 1, 1};

// An empty reference counts as not shown, and so does an object whose parent is hidden.
bool shown(const Courtyard::ObjectRef& object) {
  return object && object->activeInHierarchy();
}

void setShown(const Courtyard::ObjectRef& object, bool visible) {
  if (object) object->setActive(visible);
}

// The number after a prefix of a tray child's name ("Card-12" gives 12), or -1.
int numberAfter(std::string_view name, std::string_view prefix) {
  // The whole rest of the name must be a number: "Card-12x" and "Card-" both give -1. Callers take
  // any negative answer as "not this kind of child".
  if (!name.starts_with(prefix)) return -1;
  const std::string_view digits = name.substr(prefix.size());
  int value = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc{} && end == digits.data() + digits.size() ? value : -1;
}

// The binary search needs the offered numbers in ascending order; an unsorted list would make
// cards go missing.
bool offers(const std::vector<int>& offered, int setUp) {
  return std::binary_search(offered.begin(), offered.end(), setUp);
}

// Rounds to the nearest tenth through whole numbers: 1.26 becomes 12.6 + 0.5 = 13.1, cut to 13,
// shown as "1.3 s". This holds for spacings of zero or more, and it hides the small float drift
// that repeated steps build up.
std::string spacingLabel(float seconds) {
  const int tenths = static_cast<int>(seconds * 10 + 0.5F);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// The crowd cheers while the courtyard's crackers burn and calms when the last is over, with
// the same animations the levels give it.
void setCrowdCheering(engine::Engine& engine, bool cheering) {
  const UIManager* ui = engine.find<UIManager>();
  if (ui == nullptr) return;
  for (const UIManager::ObjectRef& spectator : ui->Audiance) {
    if (!spectator) continue;
    if (auto* animator = spectator->getComponent<engine::Animator>()) {
      animator->setController(cheering ? ui->OnCheering : ui->OnIdle);
    }
    if (auto* controller = spectator->getComponent<AudianceController>()) {
      // OnChanging runs before the flag is written, so at that call IsForCheering still has its
      // earlier value.
      controller->OnChanging();
      controller->IsForCheering = cheering;
    }
  }
}

// The courtyard shows no adverts: the banner stays loaded but off the screen while it is open.
void setBannerHidden(engine::Engine& engine, bool hidden) {
  const AdBanner* ads = engine.find<AdBanner>();
  if (ads != nullptr && ads->currentBanner()) ads->currentBanner()->setHidden(hidden);
}

// Where the flame lights a fuse: the spark's place at the fuse's free end.
engine::SceneObject* fuseTip(const CourtyardFuse& fuse) {
  // The cord itself stands in when it has no spark. The answer can be null, so the caller checks
  // it.
  engine::SceneObject* cord = fuse.fuse();
  engine::SceneObject* spark = setup::sparkOf(cord);
  return spark != nullptr ? spark : cord;
}

}  // namespace

bool Courtyard::IsOpen(const engine::Engine& engine) {
  const Courtyard* courtyard = engine.find<Courtyard>();
  return courtyard != nullptr && courtyard->open_;
}

// A finger that went down on bare paving is not held, so this stays false for it unless physics
// has a pressed object.
bool Courtyard::HoldsTheFinger(const engine::Engine& engine) {
  const Courtyard* courtyard = engine.find<Courtyard>();
  if (courtyard == nullptr || !courtyard->open_) return false;
  return courtyard->held_ >= 0 || engine.physics().pressedObject() != nullptr;
}

// --- Buttons ---------------------------------------------------------------------------------

void Courtyard::OnFreePlayBtn() {
  // Opening twice would record the courtyard's own view and lighter flag as the level's, and
  // closing would then restore the wrong ones.
  if (open_) return;
  if (SoundManager* sounds = engine().find<SoundManager>()) sounds->OnButtonTap();
  openCourtyard();
}

void Courtyard::OnCourtyardHome() {
  // The back key reaches this as a delayed call, by which time the home button may already have
  // closed the courtyard.
  if (!open_) return;
  if (SoundManager* sounds = engine().find<SoundManager>()) sounds->OnButtonTap();
  closeCourtyard();
}

void Courtyard::OnChainBtn() {
  // Only ignite() reads this switch, when a fuse is lit. A chain already running keeps its queue
  // and burns on after the switch is turned off.
  chain_ = !chain_;
  showChain();
  say(chain_ ? "Chained: the first fuse lights them all in turn"
             : "Each cracker waits for its own flame");
}

void Courtyard::OnSpacingDown() {
  // A running chain picks up the new spacing when chainStep() books its next step; the step
  // already booked keeps its time.
  spacing_ = std::max(courtyard::Show::kShortestSpacing, spacing_ - kSpacingStep);
  showSpacing();
}

void Courtyard::OnSpacingUp() {
  spacing_ = std::min(courtyard::Show::kLongestSpacing, spacing_ + kSpacingStep);
  showSpacing();
}

void Courtyard::OnSaveBtn() {
  // The same slot buttons serve saving and loading; this state tells OnShowSlot() which of the two
  // a tap means.
  slots_ = Slots::Saving;
  if (ShowsTitle) ShowsTitle->setText("Save the show");
  fillSlots();
  setShown(ShowsPanel, true);
}

void Courtyard::OnLoadBtn() {
  slots_ = Slots::Loading;
  if (ShowsTitle) ShowsTitle->setText("Load a show");
  fillSlots();
  setShown(ShowsPanel, true);
}

void Courtyard::OnCloseShows() {
  slots_ = Slots::Closed;
  setShown(ShowsPanel, false);
}

// Made on first use and then kept, so the reference stays good for as long as this component
// lives.
courtyard::SavedShows& Courtyard::savedShows() {
  if (!savedShows_) savedShows_.emplace(engine().prefs(), engine().log());
  return *savedShows_;
}

// A refused tap returns early and leaves the panel open, so the player can read the advice and
// pick another slot.
void Courtyard::OnShowSlot(int slot) {
  courtyard::SavedShows& shows = savedShows();
  if (slots_ == Slots::Saving) {
    if (pieces_.empty()) {
      say("Place a cracker first");
      return;
    }
    courtyard::Show kept = show();
    // Slots count from 0 and names from 1: slot 0 with three pieces is saved as "Show 1: 3
    // crackers".
    kept.name = "Show " + std::to_string(slot + 1) + ": " + std::to_string(pieces_.size()) +
                (pieces_.size() == 1 ? " cracker" : " crackers");
    shows.save(slot, kept);
    say("Saved");
  } else if (slots_ == Slots::Loading) {
    const std::optional<courtyard::Show> loaded = shows.load(slot);
    if (!loaded) {
      say("Nothing to load there");
      return;
    }
    setShow(*loaded);
    say("Loaded: light a fuse");
  }
  OnCloseShows();
}

void Courtyard::OnCard(int setUp) {
  // A number outside the tray's current offer is ignored and the earlier choice stands. The choice
  // also outlives a placing, so several taps on the square set out several of the same cracker.
  if (!offers(offered_, setUp)) return;
  chosen_ = setUp;
  if (Tray) {
    if (engine::RectTransform* content = Tray->content()) {
      const engine::Transform& cards = content->object().transform();
      for (std::size_t i = 0; i < cards.childCount(); ++i) {
        engine::SceneObject& card = cards.child(i).object();
        const int number = numberAfter(card.name(), names::TrayCard);
        // Headings share the row with the cards and give -1 here, so they keep their colour.
        if (number < 0) continue;
        if (auto* image = card.getComponent<engine::Image>()) {
          image->setColor(number == setUp ? kChosenTint : kPlainTint);
        }
      }
    }
  }
  say("Tap the square to place it");
}

// --- Opening and closing ---------------------------------------------------------------------

void Courtyard::openCourtyard() {
  engine::Engine& eng = engine();
  UIManager* ui = eng.find<UIManager>();
  // Taken before the camera is touched below; any later and closing would restore the courtyard's
  // tilt instead of the level's.
  view_ = ViewSnapshot::take(eng);
  if (ui != nullptr) {
    setShown(ui->GamePlayPop, false);
    setShown(ui->BasicUiCanvas, false);
    // Remembered so that closing does not bring up a set-up that was already hidden when the
    // courtyard opened.
    hidLevelSetUp_ = shown(ui->Crackersss);
    setShown(ui->Crackersss, false);
  }
  if (LighterManage* lighter = eng.find<LighterManage>()) {
    lighterMayTurnView_ = lighter->OnCheckRotation;
    lighter->OnCheckRotation = true;
  }
  if (RotateManage* view = eng.find<RotateManage>()) view->CameraResetOn = false;
  // The level's framing looks along the ground at its one cracker; the courtyard looks down on
  // the paving, so that a show of several fills the middle of the screen.
  if (CamRot* tilt = eng.find<CamRot>()) {
    // The angle, the rotation and the transform are written together so that they agree on the
    // opening pitch.
    tilt->rotationXAxis = kOpeningPitch;
    tilt->rotation = engine::eulerDegrees({kOpeningPitch, 0, 0});
    tilt->transform().setLocalRotation(tilt->rotation);
  }
  open_ = true;
  chosen_.reset();
  setShown(CourtyardCanvas, true);
  OnCloseShows();
  // The list of set-ups is read again at each opening, so what was played since the last one is
  // now on offer.
  fillTray();
  showChain();
  showSpacing();
  say("Pick a cracker, then tap the square");
}

void Courtyard::closeCourtyard() {
  engine::Engine& eng = engine();
  // Emptying the pieces and the queue first means a chain step still pending finds nothing to
  // light in the level.
  clear();
  // Must come before the flag is cleared: the crowd is calmed only if the courtyard had set it
  // cheering.
  if (cheering_) setCrowdCheering(eng, false);
  cheering_ = false;
  watching_ = false;
  chosen_.reset();
  fingerDown_ = false;
  held_ = -1;
  OnCloseShows();
  setShown(CourtyardCanvas, false);
  view_.restore(eng);
  if (LighterManage* lighter = eng.find<LighterManage>()) {
    lighter->OnCheckRotation = lighterMayTurnView_;
  }
  if (UIManager* ui = eng.find<UIManager>()) {
    if (hidLevelSetUp_) setShown(ui->Crackersss, true);
    setShown(ui->BasicUiCanvas, true);
    setShown(ui->GamePlayPop, true);
  }
  setBannerHidden(eng, false);
  hidLevelSetUp_ = false;
  open_ = false;
}

void Courtyard::fillTray() {
  offered_ = courtyard::played::list(engine().prefs());
  if (!Tray) return;
  engine::RectTransform* content = Tray->content();
  if (content == nullptr) return;
  const engine::Transform& children = content->object().transform();
  // First what shows, then how wide the row is, then each in its place from the left.
  float width = TrayGap;
  for (std::size_t i = 0; i < children.childCount(); ++i) {
    engine::SceneObject& child = children.child(i).object();
    const int card = numberAfter(child.name(), names::TrayCard);
    const int heading = numberAfter(child.name(), names::TrayHeading);
    // A child that is neither card nor heading stays at false and is hidden.
    bool visible = false;
    if (card >= 0) {
      visible = offers(offered_, card);
      if (auto* image = child.getComponent<engine::Image>()) image->setColor(kPlainTint);
    } else if (heading >= 0) {
      // A heading's number is the value of a group, and it shows as soon as one offered set-up
      // belongs to that group.
      visible = std::any_of(offered_.begin(), offered_.end(), [heading](int setUp) {
        return static_cast<int>(FlameCollide::groupOf(setUp)) == heading;
      });
    }
    child.setActive(visible);
    if (!visible) continue;
    if (const auto* rect = child.getComponent<engine::RectTransform>()) {
      width += rect->sizeDelta().x + TrayGap;
    }
  }
  content->setSizeDelta({width, content->sizeDelta().y});
  // Places are counted from the middle of the content. With a gap of 10 and two cards 100 wide,
  // the width is 10 + 110 + 110 = 230, left starts at -115 + 10 = -105, and the cards are centred
  // at -55 and 55.
  float left = -width / 2 + TrayGap;
  for (std::size_t i = 0; i < children.childCount(); ++i) {
    engine::SceneObject& child = children.child(i).object();
    auto* rect = child.getComponent<engine::RectTransform>();
    // Reads the child's own switch, set in the first pass, so the layout does not depend on
    // whether the tray's parents are showing.
    if (!child.activeSelf() || rect == nullptr) continue;
    const float w = rect->sizeDelta().x;
    rect->setAnchoredPosition({left + w / 2, rect->anchoredPosition().y});
    left += w + TrayGap;
  }
}

void Courtyard::showSpacing() {
  if (SpacingText) SpacingText->setText(spacingLabel(spacing_));
}

void Courtyard::showChain() {
  if (ChainImage) ChainImage->setSprite(chain_ ? ChainOn : ChainOff);
}

void Courtyard::say(const char* advice) {
  if (HintText) HintText->setText(advice);
}

void Courtyard::fillSlots() {
  const courtyard::SavedShows& shows = savedShows();
  for (std::size_t i = 0; i < SlotTexts.size(); ++i) {
    if (!SlotTexts[i]) continue;
    // An empty name stands for a slot with nothing to show; the index here is the slot number
    // OnShowSlot() receives.
    const std::string name = shows.nameIn(static_cast<int>(i));
    SlotTexts[i]->setText(name.empty() ? "Empty" : name);
  }
}

// --- The crackers ----------------------------------------------------------------------------

Courtyard::Placing Courtyard::mayStand(glm::vec2 ground, int ignoring) const {
  // The ground point is world x and z, so its y is the world's z, and the paving is a circle about
  // the world origin. A point exactly on a limit is allowed, both at the paving's edge and at the
  // clearance from another cracker.
  if (glm::length(ground) > PavingRadius) return Placing::OffThePaving;
  for (const KeepOut& keepOut : KeepOuts) {
    if (glm::distance(ground, keepOut.centre) < keepOut.radius) return Placing::Blocked;
  }
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    // A cracker being moved must not count itself, or its own present spot would block each short
    // step of a drag.
    if (static_cast<int>(i) == ignoring) continue;
    const glm::vec2 other{pieces_[i].where.x, pieces_[i].where.z};
    if (glm::distance(ground, other) < kCrackerClearance) return Placing::Blocked;
  }
  return Placing::Placed;
}

Courtyard::Placing Courtyard::place(int setUp, glm::vec2 ground) {
  if (setUp < 0 || setUp > 51) return Placing::NothingChosen;
  // Tested before the spot, so a full square is reported as full wherever the tap lands. Nothing
  // is created until these checks have passed, so a refusal leaves no stray object.
  if (pieces_.size() >= courtyard::Show::kMostCrackers) return Placing::Full;
  const Placing verdict = mayStand(ground);
  if (verdict != Placing::Placed) return verdict;
  engine::SceneObject& cracker = engine().instantiate("Crackers/Cracker-" + std::to_string(setUp));
  // Parented first, so the position and scale set next are the final ones.
  if (engine::SceneObject* stage = Stage.get()) cracker.transform().setParent(&stage->transform());
  cracker.transform().setPosition({ground.x, GroundHeight, ground.y});
  cracker.transform().setLocalScale({1, 1, 1});
  auto& fuse = cracker.addComponent<CourtyardFuse>();
  fuse.setUp = setUp;
  pieces_.push_back({&cracker, &fuse, {setUp, ground.x, ground.y}});
  return Placing::Placed;
}

bool Courtyard::move(int index, glm::vec2 ground) {
  if (index < 0 || static_cast<std::size_t>(index) >= pieces_.size()) return false;
  Piece& piece = pieces_[static_cast<std::size_t>(index)];
  // A lit cracker stays where it is. A refused move changes nothing, so a dragged cracker waits at
  // its last allowed spot until the finger reaches another.
  if ((piece.fuse && piece.fuse->lit()) || !piece.object) return false;
  if (mayStand(ground, index) != Placing::Placed) return false;
  piece.object->transform().setPosition({ground.x, GroundHeight, ground.y});
  // mayStand() and show() read this record and not the object, so the two must change together.
  piece.where.x = ground.x;
  piece.where.z = ground.y;
  return true;
}

void Courtyard::remove(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pieces_.size()) return;
  const auto at = pieces_.begin() + index;
  if (engine::SceneObject* object = at->object.get()) engine().destroy(*object);
  pieces_.erase(at);
  // Erasing shifts later pieces down by one, and the held index has to follow: with 3 held,
  // removing 1 leaves 2 held, and removing 3 leaves none. A removed cracker may still be in the
  // chain queue; chainStep() passes over entries whose object is gone.
  if (held_ == index) held_ = -1;
  if (held_ > index) --held_;
}

void Courtyard::clear() {
  while (!pieces_.empty()) {
    remove(static_cast<int>(pieces_.size()) - 1);
  }
  chainQueue_.clear();
}

void Courtyard::ignite(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pieces_.size()) return;
  CourtyardFuse* fuse = pieces_[static_cast<std::size_t>(index)].fuse.get();
  if (fuse == nullptr || fuse->lit()) return;
  // Read before anything is queued: while a chain is running, a fuse lit by hand burns on its own
  // and does not start a second chain.
  const bool startsAChain = chain_ && chainQueue_.empty();
  fuse->Light();
  if (!cheering_) setCrowdCheering(engine(), true);
  cheering_ = true;
  if (!startsAChain) return;
  // The queue follows the order of placing, not distance. Lighting piece 1 of 0, 1 and 2 queues 0
  // and then 2, one spacing apart; piece 1 is left out because it is already lit.
  for (const Piece& piece : pieces_) {
    if (piece.fuse && !piece.fuse->lit()) chainQueue_.push_back(piece.object);
  }
  if (chainQueue_.empty()) return;
  chainDueAt_ = engine().time().time() + spacing_;
  FS_INVOKE(chainStep, spacing_);
}

// Delayed calls are never cancelled: a step that a closed courtyard or an earlier chain left
// pending finds nothing due and does nothing.
void Courtyard::chainStep() {
  // The due time tells calls apart. With a spacing of 1 s, a chain begun at 10.0 and dropped
  // leaves a call for 11.0; a new one begun at 10.5 is due at 11.5, so the old call returns here.
  // The tolerance accepts a call that rounding brings slightly early, since refusing it would end
  // the chain.
  if (chainQueue_.empty() || engine().time().time() + engine::kTimeTolerance < chainDueAt_) {
    return;
  }
  // Lights one cracker per step. Those removed or already lit are dropped in the same step, so
  // they leave no gap in the rhythm.
  while (!chainQueue_.empty()) {
    engine::SceneObject* next = chainQueue_.front().get();
    chainQueue_.erase(chainQueue_.begin());
    auto* fuse = next != nullptr ? next->getComponent<CourtyardFuse>() : nullptr;
    if (fuse == nullptr || fuse->lit()) continue;
    fuse->Light();
    break;
  }
  if (chainQueue_.empty()) return;
  chainDueAt_ = engine().time().time() + spacing_;
  FS_INVOKE(chainStep, spacing_);
}

// Like the two lookups below, this answers an index out of range with an empty value. Indices
// shift when an earlier piece is removed, so do not keep them across frames.
courtyard::PlacedCracker Courtyard::placedAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pieces_.size()) return {};
  return pieces_[static_cast<std::size_t>(index)].where;
}

const CourtyardFuse* Courtyard::fuseAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pieces_.size()) return nullptr;
  return pieces_[static_cast<std::size_t>(index)].fuse.get();
}

engine::SceneObject* Courtyard::pieceAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pieces_.size()) return nullptr;
  return pieces_[static_cast<std::size_t>(index)].object.get();
}

courtyard::Show Courtyard::show() const {
  courtyard::Show current;
  current.chain = chain_;
  current.spacing = spacing_;
  for (const Piece& piece : pieces_) {
    current.crackers.push_back(piece.where);
  }
  return current;
}

void Courtyard::setShow(const courtyard::Show& show) {
  // The old crackers must go first, or they would block the spots of the new ones.
  clear();
  chain_ = show.chain;
  spacing_ =
      std::clamp(show.spacing, courtyard::Show::kShortestSpacing, courtyard::Show::kLongestSpacing);
  for (const courtyard::PlacedCracker& cracker : show.crackers) {
    // The verdict is not used: a cracker that breaks the placing rules, or comes after the square
    // is full, is left out and the rest still load.
    place(cracker.setUp, {cracker.x, cracker.z});
  }
  showChain();
  showSpacing();
}

std::optional<glm::vec2> Courtyard::groundUnder(glm::vec2 screenPoint) const {
  const engine::Camera* camera = engine().mainCamera();
  if (camera == nullptr) return std::nullopt;
  const engine::Ray ray = camera->screenPointToRay(screenPoint);
  if (ray.direction.y >= -1e-4F) return std::nullopt;  // level with or above the horizon
  // Distance along the ray to the ground's height: from 2 above the ground with direction.y at
  // -0.5, it is -2 / -0.5 = 4. A camera at or below the ground gives zero or less, which counts as
  // no hit.
  const float along = (GroundHeight - ray.origin.y) / ray.direction.y;
  if (along <= 0) return std::nullopt;
  const glm::vec3 hit = ray.origin + ray.direction * along;
  return glm::vec2{hit.x, hit.z};
}

// --- Each frame ------------------------------------------------------------------------------

void Courtyard::update() {
  if (!open_) return;
  engine::Engine& eng = engine();
  // Closed after the frame's updates, so the level cycle does not take the same release of the
  // back key for one on the home panel, which would quit.
  if (eng.input().backWentUp()) {
    // The back key first closes the list of shows; it takes another press to leave the courtyard.
    if (slots_ != Slots::Closed) {
      OnCloseShows();
    } else {
      FS_INVOKE(OnCourtyardHome, 0.0);
    }
  }
  // Each frame: the banner may come in while the courtyard is open.
  setBannerHidden(eng, true);
  lightWhatTheFlameTouches();
  followTheFinger();
  // Runs after the flame and the finger, so it sees crackers lit or taken away in this same frame.
  watchTheShow();
  // The queue must be empty too, or the pause between two chained crackers could pass for the end.
  // Unlit crackers do not hold the end back, and a square emptied while the crowd cheers also
  // counts as over.
  if (cheering_ && chainQueue_.empty() &&
      std::all_of(pieces_.begin(), pieces_.end(), [](const Piece& piece) {
        return !piece.fuse || !piece.fuse->lit() || piece.fuse->over();
      })) {
    // The show is over: the crowd applauds and calms, as at the end of a level.
    if (SoundManager* sounds = eng.find<SoundManager>()) sounds->OnCrowd();
    setCrowdCheering(eng, false);
    cheering_ = false;
  }
}

// Close by, a show's smoke and flashes fill the screen: once nothing is left for the lighter,
// the view pulls back to the far view as a level's does after its ignition, and comes near
// again when the last cracker is over, for the next show.
void Courtyard::watchTheShow() {
  RotateManage* view = engine().find<RotateManage>();
  if (view == nullptr) return;
  bool burning = false;
  bool leftToLight = false;
  // Starts at the present moment, so with nothing lit the elapsed time is zero.
  double firstLit = engine().time().time();
  for (const Piece& piece : pieces_) {
    const CourtyardFuse* fuse = piece.fuse.get();
    if (fuse == nullptr) continue;
    if (!fuse->lit()) {
      // A cracker waiting in the chain needs no lighter, so it does not keep the view close; one
      // outside the queue does.
      leftToLight = leftToLight || std::find(chainQueue_.begin(), chainQueue_.end(),
                                             piece.object) == chainQueue_.end();
      continue;
    }
    firstLit = std::min(firstLit, fuse->litAt());
    burning = burning || !fuse->over();
  }
  const bool settled = engine().time().time() - firstLit >= kPullBack;
  // The flag gives one pull-back per show, so a player who changes the distance while it burns is
  // not overruled on the next frame.
  if (!watching_ && burning && !leftToLight && settled) {
    watching_ = true;
    if (!view->IsFar) view->CheckDistance();
  } else if (watching_ && !burning && chainQueue_.empty()) {
    watching_ = false;
    if (view->IsFar) view->CheckDistance();
  }
}

void Courtyard::lightWhatTheFlameTouches() {
  engine::Engine& eng = engine();
  const LighterManage* lighter = eng.find<LighterManage>();
  const engine::Camera* camera = eng.mainCamera();
  if (lighter == nullptr || !lighter->Flame || !lighter->Flame->isEmitting() || camera == nullptr) {
    return;
  }
  const glm::vec3 flame = camera->worldToScreenPoint(lighter->Flame->transform().position());
  // Behind the camera the projected x and y mean nothing; the fuse tips get the same test below.
  if (flame.z <= 0) return;
  // In pixels, so the flame reaches equally far on any resolution: a share of 0.05 would give 100
  // pixels on a height of 2000. Depth is not compared, so a flame in front of a fuse on the screen
  // lights it.
  const float reach = FlameReach::kShareOfScreenHeight * static_cast<float>(eng.screen().height);
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const CourtyardFuse* fuse = pieces_[i].fuse.get();
    if (fuse == nullptr || fuse->lit()) continue;
    const engine::SceneObject* tip = fuseTip(*fuse);
    if (tip == nullptr) continue;
    const glm::vec3 onScreen = camera->worldToScreenPoint(tip->transform().position());
    if (onScreen.z <= 0) continue;
    if (glm::distance(glm::vec2(onScreen), glm::vec2(flame)) <= reach) {
      // ignite() neither adds nor removes pieces, so the loop may go on. Other fuses within reach
      // are lit in the same frame, and a chain just begun skips them later.
      ignite(static_cast<int>(i));
    }
  }
}

void Courtyard::followTheFinger() {
  engine::Engine& eng = engine();
  const engine::Input& input = eng.input();
  const glm::vec2 pointer = input.pointerPosition();
  if (input.touchCount() >= 2) {  // a pinch is the view's
    // Lifting one finger of a pinch does not resume the drag; a new press is needed.
    fingerDown_ = false;
    held_ = -1;
    return;
  }
  if (input.pointerWentDown()) {
    // A press on the interface or on a physics object is not the courtyard's, and it stays ignored
    // until the next press.
    fingerDown_ = !eng.events().isPointerOverUi() && eng.physics().pressedObject() == nullptr;
    fingerStart_ = pointer;
    // Unscaled, so a long press takes the same real time whatever the game's time scale.
    fingerSince_ = eng.time().unscaledTime();
    wandered_ = false;
    held_ = -1;
    if (fingerDown_) held_ = pieceNear(pointer);
  }
  if (!fingerDown_) return;
  // Stays set until the next press, so coming back to the start turns a drag into neither a tap
  // nor a long press.
  if (glm::distance(pointer, fingerStart_) > kTapSlop) wandered_ = true;
  if (input.pointerHeld()) {
    if (held_ < 0) return;
    if (wandered_) {
      if (const auto ground = groundUnder(pointer)) move(held_, *ground);
    } else if (eng.time().unscaledTime() - fingerSince_ >= kLongPress) {
      remove(held_);
      // Without this the release would look like a tap on the empty square, since remove() has let
      // go of the piece, and would place the chosen cracker right there.
      fingerDown_ = false;
      say("Taken away");
    }
    return;
  }
  // Let go: a tap on the empty square places the chosen cracker there.
  const bool tapped = held_ < 0 && !wandered_;
  fingerDown_ = false;
  held_ = -1;
  if (!tapped) return;
  if (!chosen_) {
    say("Pick a cracker from the tray first");
    return;
  }
  const std::optional<glm::vec2> ground = groundUnder(pointer);
  // A tap that meets no ground, such as one on the sky, gets the same advice as one beyond the
  // paving.
  switch (ground ? place(*chosen_, *ground) : Placing::OffThePaving) {
    case Placing::Placed:
      say("Drag to move, hold to take away, light with the lighter");
      break;
    case Placing::Full:
      // The number is spelled out here, so it has to change along with
      // courtyard::Show::kMostCrackers.
      say("Twelve crackers is the most");
      break;
    case Placing::OffThePaving:
      say("Place it on the paving");
      break;
    case Placing::Blocked:
      say("Too close to something: try another spot");
      break;
    case Placing::NothingChosen:
      break;
  }
}

// Finds the piece closest to the finger in screen pixels, no farther than kGrabReach, or -1. Lit
// crackers are found as well: they cannot be dragged, but a long press takes them away.
int Courtyard::pieceNear(glm::vec2 pointer) const {
  const engine::Camera* camera = engine().mainCamera();
  if (camera == nullptr) return -1;
  int nearest = -1;
  float best = kGrabReach;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const engine::SceneObject* object = pieces_[i].object.get();
    if (object == nullptr) continue;
    const glm::vec3 onScreen = camera->worldToScreenPoint(object->transform().position());
    if (onScreen.z <= 0) continue;
    const float distance = glm::distance(glm::vec2(onScreen), pointer);
    if (distance <= best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

}  // namespace game
