#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/courtyard/Show.h"

namespace engine {
class Engine;
class Image;
class ScrollView;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CourtyardFuse;

// Free play: the square as a courtyard where the player sets up a show of their own. The home
// panel's "Free play" button opens it over the level that waits there; the courtyard hides that
// level's set-up, and nothing of the level cycle runs while it is open: no popup, no adverts, no
// coins, and no key of the cycle, the economy or the adverts is written. Closing it (its home
// button or the back key) puts the level, the view and the home panel back as they were.
//
// While open:
// - the tray offers a card per set-up the player has completed a level with; a tap on a card
//   chooses it, and the next tap on the square places it there (on the paving, clear of the
//   houses, the crowd and the square's furniture, at most twelve at once);
// - a placed cracker is dragged to move it and held still for a long press to take it away;
// - the lighter lights any fuse its flame comes within a finger's width of on screen; with the
//   chain on, the first ignition also lights every other placed cracker one after another, in
//   the order they were placed, `spacing` seconds apart;
// - each cracker goes off on its own set-up's timeline, through the set-up's own controllers;
// - a drag on the empty square turns the view, and two fingers pinch it, as in a level.
// Shows are saved to and loaded from ten slots (SavedShows).
class Courtyard : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using Picture = std::shared_ptr<const engine::Sprite>;

  enum class Placing { Placed, NothingChosen, Full, OffThePaving, Blocked };

  // A circle of the ground that no cracker may stand in (a spectator, a lamp, a tree).
  struct KeepOut {
    glm::vec2 centre{0, 0};  // world x and z
    float radius = 0;
  };

  static constexpr double kLongPress = 0.6;          // seconds held still that take a cracker away
  static constexpr float kTapSlop = 14;              // pixels a tap or a long press may wander
  static constexpr float kGrabReach = 70;            // pixels from a cracker's foot that pick it up
  static constexpr float kSpacingStep = 0.5F;        // the spacing buttons' step, in seconds
  static constexpr float kCrackerClearance = 0.35F;  // how close two crackers may stand

  // Scene-configured: the courtyard's own canvas, shown while it is open; the tray (a scroll
  // view whose content holds, in order, a heading "Heading-<group>" before each group's cards
  // "Card-<set-up>", each card carrying a button); the gap the tray keeps between what it shows.
  ObjectRef CourtyardCanvas;
  engine::Ref<engine::ScrollView> Tray;
  float TrayGap = 24;
  // The chain switch and its two pictures; the spacing's label; a line of advice to the player.
  engine::Ref<engine::Image> ChainImage;
  Picture ChainOn, ChainOff;
  engine::Ref<engine::Text> SpacingText;
  engine::Ref<engine::Text> HintText;
  // The panel of the ten save slots, its title, and each slot's label.
  ObjectRef ShowsPanel;
  engine::Ref<engine::Text> ShowsTitle;
  std::vector<engine::Ref<engine::Text>> SlotTexts;
  // Where placed crackers stand: under this object, on the ground at this height, within this
  // distance of the square's middle, and outside every keep-out circle.
  ObjectRef Stage;
  float GroundHeight = -0.4162235F;
  float PavingRadius = 20;
  std::vector<KeepOut> KeepOuts;

  // Whether the courtyard is open in this engine's scene.
  static bool IsOpen(const engine::Engine& engine);
  // Whether a finger holds the lighter or a placed cracker in the open courtyard: the view must
  // not turn under it.
  static bool HoldsTheFinger(const engine::Engine& engine);

  // Buttons.
  void OnFreePlayBtn();
  void OnCourtyardHome();
  void OnChainBtn();
  void OnSpacingDown();
  void OnSpacingUp();
  void OnSaveBtn();
  void OnLoadBtn();
  void OnCloseShows();
  void OnShowSlot(int slot);
  void OnCard(int setUp);

  // What the buttons, the fingers and the bot act through.
  bool open() const { return open_; }
  std::optional<int> chosen() const { return chosen_; }
  Placing place(int setUp, glm::vec2 ground);
  // Where a cracker may stand, leaving out the placed cracker `ignoring` (its own old place).
  Placing mayStand(glm::vec2 ground, int ignoring = -1) const;
  bool move(int index, glm::vec2 ground);
  void remove(int index);
  void clear();
  // Lights the placed cracker as the flame would; with the chain on, the first ignition of the
  // show lights the rest in turn.
  void ignite(int index);
  std::size_t placedCount() const { return pieces_.size(); }
  courtyard::PlacedCracker placedAt(int index) const;
  const CourtyardFuse* fuseAt(int index) const;
  engine::SceneObject* pieceAt(int index) const;
  courtyard::Show show() const;
  void setShow(const courtyard::Show& show);
  bool chain() const { return chain_; }
  float spacing() const { return spacing_; }
  // The ground point under a screen point (pixels from the bottom left), if the ray meets it.
  std::optional<glm::vec2> groundUnder(glm::vec2 screenPoint) const;
  // The set-ups the tray offers now, in its order.
  const std::vector<int>& offered() const { return offered_; }

 protected:
  void update() override;

 private:
  struct Piece {
    ObjectRef object;
    engine::Ref<CourtyardFuse> fuse;
    courtyard::PlacedCracker where;
  };
  enum class Slots { Closed, Saving, Loading };

  void openCourtyard();
  void closeCourtyard();
  void fillTray();
  void showSpacing();
  void showChain();
  void say(const char* advice);
  void lightWhatTheFlameTouches();
  void followTheFinger();
  void chainStep();
  void fillSlots();

  bool open_ = false;
  std::optional<int> chosen_;
  std::vector<Piece> pieces_;
  std::vector<int> offered_;
  bool chain_ = false;
  float spacing_ = 1.0F;
  Slots slots_ = Slots::Closed;
  // The chain in flight: the pieces still to light, in order, by their objects.
  std::vector<ObjectRef> chainQueue_;
  // A finger on the square: where it went down, when, and the piece it holds (or -1).
  bool fingerDown_ = false;
  glm::vec2 fingerStart_{0, 0};
  double fingerSince_ = 0;
  int held_ = -1;
  bool wandered_ = false;
  // What the courtyard hid or changed on opening, to put back on closing.
  bool hidLevelSetUp_ = false;
  bool lighterMayTurnView_ = false;
  glm::vec3 rigPosition_{0, 0, 0};
  glm::quat rigRotation_{1, 0, 0, 0};

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("open", open_);
    out.add("placed", pieces_.size());
    out.add("chain", chain_);
    out.add("spacing", spacing_);
    out.add("held", held_);
  }
};

}  // namespace game
