// The free-play courtyard: its controller, its own canvas (the top bar, a line of advice, the
// tray of cards, the panel of save slots) and where on the square its crackers may stand.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/pictures/PictureNames.h"
#include "content/scene/Bind.h"
#include "content/scene/GameSceneParts.h"
#include "content/scene/GroundOutline.h"
#include "content/scene/SceneKit.h"
#include "content/setups/SetUpTable.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/courtyard/Courtyard.h"
#include "game/courtyard/SavedShows.h"

namespace content {

namespace {

using engine::SceneObject;
using kit::bind;
using kit::picture;

// Above the interface and the store, below the photo mode's 2000 and the adverts' overlay, which
// the courtyard never shows.
constexpr int kCourtyardSortOrder = 100;
// Where the level cycle stands every set-up: the courtyard's crackers stand as high.
constexpr float kSetUpGround = -0.4162235F;
// How far a cracker keeps from a spectator's or a piece of furniture's outline: a bang's flash
// and a fountain's sparks stay off people and things.
constexpr float kKeepClear = 1.0F;

constexpr int kGroups = 6;
constexpr std::array<const char*, kGroups> kGroupNames{"Ground bangs", "Sutli bombs", "Fountains",
                                                       "Sky shots",    "Multi-shots", "Wheels"};
constexpr glm::vec2 kTrayViewport{1080, 290};
constexpr glm::vec2 kCardSize{180, 230};
constexpr glm::vec2 kHeadingSize{140, 230};

// The top bar: home at the left, the show's slots at the right, and under home the chain switch
// with the spacing of its ignitions. No coins are shown in the courtyard, so the bar takes the
// whole top.
void buildTopBar(engine::Engine& engine, game::Courtyard& courtyard, SceneObject& canvas) {
  bind(kit::button(engine, "CourtyardHomeBtn", canvas, {-430, 840}, {140, 140},
                   picture(pic::kHome, 140, 140)),
       courtyard, &game::Courtyard::OnCourtyardHome);
  bind(
      kit::button(engine, "SaveBtn", canvas, {165, 840}, {220, 110}, picture(pic::kSave, 220, 110)),
      courtyard, &game::Courtyard::OnSaveBtn);
  bind(
      kit::button(engine, "LoadBtn", canvas, {400, 840}, {220, 110}, picture(pic::kLoad, 220, 110)),
      courtyard, &game::Courtyard::OnLoadBtn);

  courtyard.ChainOn = picture(pic::kChainOn, 130, 130);
  courtyard.ChainOff = picture(pic::kChainOff, 130, 130);
  engine::Button& chain =
      kit::button(engine, "ChainBtn", canvas, {-430, 680}, {130, 130}, courtyard.ChainOff);
  bind(chain, courtyard, &game::Courtyard::OnChainBtn);
  courtyard.ChainImage = chain.object().getComponent<engine::Image>();
  bind(kit::button(engine, "SpacingDownBtn", canvas, {-290, 680}, {110, 110},
                   picture(pic::kMinus, 110, 110)),
       courtyard, &game::Courtyard::OnSpacingDown);
  engine::Image& spacing =
      kit::image(engine, "Spacing", canvas, {-165, 680}, {140, 84}, picture(pic::kNotice, 140, 84));
  spacing.setRaycastTarget(false);
  courtyard.SpacingText =
      &kit::text(engine, "SpacingText", spacing.object(), {0, 0}, {120, 64}, "1.0 s", 44);
  bind(kit::button(engine, "SpacingUpBtn", canvas, {-40, 680}, {110, 110},
                   picture(pic::kPlus, 110, 110)),
       courtyard, &game::Courtyard::OnSpacingUp);
}

// The tray along the bottom: a heading before each group's cards, every set-up's card built and
// laid out left to right; the courtyard shows and packs the ones it offers.
void buildTray(engine::Engine& engine, game::Courtyard& courtyard, SceneObject& canvas) {
  engine::Image& view = kit::image(engine, "Tray", canvas, {0, -810}, kTrayViewport,
                                   picture(pic::kNotice, 1080, 290));
  SceneObject& content = kit::panel(engine, "Content", view.object(), {0, 0}, kTrayViewport);
  auto& scroll = view.object().addComponent<engine::ScrollView>();
  scroll.setContent(content.getComponent<engine::RectTransform>());
  scroll.setHorizontal(true);
  scroll.setVertical(false);
  courtyard.Tray = &scroll;
  courtyard.TrayGap = 24;

  std::vector<std::pair<SceneObject*, float>> laidOut;
  for (int group = 0; group < kGroups; ++group) {
    engine::Image& heading =
        kit::image(engine, std::string(game::names::TrayHeading) + std::to_string(group), content,
                   {0, 0}, kHeadingSize, picture(pic::kTrayHeading, 140, 230));
    kit::text(engine, "Label", heading.object(), {0, 0}, {116, 200},
              kGroupNames[static_cast<std::size_t>(group)], 34);
    laidOut.emplace_back(&heading.object(), kHeadingSize.x);
    for (const SetUpRow& row : setUpTable()) {
      if (static_cast<int>(row.group) != group) continue;
      engine::Button& card =
          kit::button(engine, std::string(game::names::TrayCard) + std::to_string(row.number),
                      content, {0, 0}, kCardSize, picture(pic::card(row.number), 180, 230));
      kit::bind(card, courtyard, &game::Courtyard::OnCard, row.number);
      laidOut.emplace_back(&card.object(), kCardSize.x);
    }
  }
  float width = courtyard.TrayGap;
  for (const auto& item : laidOut)
    width += item.second + courtyard.TrayGap;
  auto* contentRect = content.getComponent<engine::RectTransform>();
  contentRect->setSizeDelta({width, kTrayViewport.y});
  float left = -width / 2 + courtyard.TrayGap;
  for (const auto& [object, itemWidth] : laidOut) {
    object->getComponent<engine::RectTransform>()->setAnchoredPosition({left + itemWidth / 2, 0});
    left += itemWidth + courtyard.TrayGap;
  }
  // The first cards at the tray's left end.
  contentRect->setAnchoredPosition({(width - kTrayViewport.x) / 2, 0});
}

// The ten save slots on a dimmed panel, two to a row, with the panel's way out.
void buildShowsPanel(engine::Engine& engine, game::Courtyard& courtyard, SceneObject& canvas) {
  engine::Image& shade =
      kit::image(engine, "ShowsPanel", canvas, {0, 0}, kFullScreen, nullptr, kDim);
  shade.object().setActive(false);
  courtyard.ShowsPanel = &shade.object();
  SceneObject& panel = shade.object();
  kit::image(engine, "Panel", panel, {0, 40}, {900, 1240}, picture(pic::kShowsPanel, 900, 1240))
      .setRaycastTarget(false);
  courtyard.ShowsTitle = &kit::text(engine, "ShowsTitle", panel, {0, 440}, {780, 70}, "", 44);
  for (int slot = 0; slot < game::courtyard::SavedShows::kSlots; ++slot) {
    const glm::vec2 at{slot % 2 == 0 ? -200.0F : 200.0F,
                       300.0F - 165.0F * static_cast<float>(slot / 2)};
    engine::Button& button = kit::button(engine, "Slot-" + std::to_string(slot), panel, at,
                                         {370, 120}, picture(pic::kShowSlot, 370, 120));
    kit::bind(button, courtyard, &game::Courtyard::OnShowSlot, slot);
    courtyard.SlotTexts.emplace_back(
        &kit::text(engine, "Label", button.object(), {0, 5}, {320, 80}, "Empty", 40));
  }
  bind(kit::button(engine, "CloseShowsBtn", panel, {390, 610}, {110, 110},
                   picture(pic::kClose, 110, 110)),
       courtyard, &game::Courtyard::OnCloseShows);
}

// Where the crackers stand: on the set-ups' ground under the scenery, inside the paving, and
// clear of every spectator and piece of furniture.
void placeTheGround(game::Courtyard& courtyard, const SquareObjects& square) {
  courtyard.Stage = square.city;
  courtyard.GroundHeight = kSetUpGround;
  courtyard.PavingRadius = square.pavingRadius;
  courtyard.KeepOuts.clear();
  for (const auto* pieces : {&square.spectators, &square.furniture}) {
    for (const engine::Ref<SceneObject>& piece : *pieces) {
      if (piece) courtyard.KeepOuts.push_back(keepOutAround(*piece, kKeepClear));
    }
  }
}

}  // namespace

game::Courtyard& addCourtyard(engine::Engine& engine, SceneObject& main) {
  return kit::object(engine, "Courtyard", &main).addComponent<game::Courtyard>();
}

void buildCourtyard(engine::Engine& engine, game::Courtyard& courtyard,
                    const SquareObjects& square) {
  SceneObject& canvasObject = kit::object(engine, "CourtyardCanvas", &courtyard.object());
  canvasObject.addComponent<engine::Canvas>().setSortOrder(kCourtyardSortOrder);
  courtyard.CourtyardCanvas = &canvasObject;
  buildTopBar(engine, courtyard, canvasObject);
  engine::Image& hint = kit::image(engine, "Hint", canvasObject, {0, -600}, {940, 90},
                                   picture(pic::kNotice, 940, 90));
  hint.setRaycastTarget(false);
  courtyard.HintText = &kit::text(engine, "HintText", hint.object(), {0, 0}, {880, 70},
                                  "Pick a cracker, then tap the square", 40);
  buildTray(engine, courtyard, canvasObject);
  buildShowsPanel(engine, courtyard, canvasObject);
  canvasObject.setActive(false);
  placeTheGround(courtyard, square);
}

}  // namespace content
