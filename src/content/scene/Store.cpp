// The store's two panels: sky themes and lighters, four entries to a page, paged sideways.
#include <algorithm>
#include <array>
#include <string>

#include "content/pictures/PictureNames.h"
#include "content/scene/GameSceneParts.h"
#include "content/scene/SceneKit.h"
#include "content/scene/UnavailableLook.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/economy/ScrollSnapRect.h"
#include "game/economy/ScrollSnapRect1.h"
#include "game/economy/ScrollSnapRect2.h"
#include "game/economy/StoreItem.h"
#include "game/flow/PreferenceKeys.h"

namespace content {

namespace {

using engine::SceneObject;
using kit::picture;

// What an entry costs: coins, or a number of finished rewarded videos. A level pays 100 coins
// (200 to 500 with a video), so the cheapest coin entries take a few levels and the dearest a
// few dozen; the video entries ask for a handful of videos each.
struct Offer {
  const char* key;   // the store item key: the theme scene or "Lighter" + skin index
  const char* name;  // shown on the card
  int coins;         // 0 for a video entry
  int videos;
};

constexpr std::array<Offer, 9> kThemes{{
    {"Theme1", "Sunny Noon", 0, 0},
    {"Theme2", "Starry Night", 500, 0},
    {"Theme3", "Golden Hour", 0, 3},
    {"Theme4", "Dusk", 1500, 0},
    {"Theme5", "Festival", 0, 5},
    {"Theme6", "Misty Morning", 2500, 0},
    {"Theme7", "Full Moon", 4000, 0},
    {"Theme8", "Aurora", 0, 8},
    {"Theme9", "New Year", 6000, 0},
}};

constexpr std::array<Offer, 8> kLighters{{
    {"Lighter1", "Classic Red", 0, 0},
    {"Lighter2", "Chrome", 300, 0},
    {"Lighter3", "Gold", 0, 2},
    {"Lighter4", "Matte Black", 800, 0},
    {"Lighter5", "Neon Green", 1500, 0},
    {"Lighter6", "Ocean Blue", 0, 4},
    {"Lighter7", "Purple Galaxy", 2500, 0},
    {"Lighter8", "Pink", 3500, 0},
}};
static_assert(kThemes.size() == pic::kThemePreviews && kLighters.size() == pic::kLighterPreviews,
              "one preview picture for each offer");

constexpr int kEntriesPerPage = 4;
constexpr glm::vec2 kViewport{1000, 1080};
constexpr glm::vec2 kCardSize{440, 500};
constexpr int kEntriesPerRow = 2;
constexpr glm::vec2 kCardSpacing{470, 530};
constexpr glm::vec2 kActionSize{340, 100};
constexpr glm::vec2 kActionPlace{0, -180};

// One entry: its four buttons first, in the order the entry reads them, then the look.
void buildEntry(engine::Engine& engine, SceneObject& page, const Offer& offer, glm::vec2 place,
                const char* preview) {
  engine::Image& card = kit::image(
      engine, offer.key, page, place, kCardSize,
      picture(pic::kStoreCard, static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y)));
  SceneObject& entry = card.object();
  engine::Button& buy = kit::button(engine, "CoinBtn", entry, kActionPlace, kActionSize,
                                    picture(pic::kBuy, 340, 100));
  kit::text(engine, "Price", buy.object(), {30, 0}, {220, 80}, "", 44);
  engine::Button& watch = kit::button(engine, "AdBtn", entry, kActionPlace, kActionSize,
                                      picture(pic::kWatchVideo, 340, 100));
  kit::text(engine, "Progress", watch.object(), {30, 0}, {220, 80}, "", 44);
  kit::button(engine, "SelectBtn", entry, kActionPlace, kActionSize,
              picture(pic::kSelect, 340, 100));
  kit::button(engine, "SelectedBtn", entry, kActionPlace, kActionSize,
              picture(pic::kSelected, 340, 100));
  engine::Image& look =
      kit::image(engine, "Preview", entry, {0, 40}, {380, 260}, picture(preview, 380, 260));
  look.setRaycastTarget(false);
  kit::text(engine, "Name", entry, {0, 205}, {400, 60}, offer.name, 40);

  auto& item = entry.addComponent<game::StoreItem>();
  item.IsAdBased = offer.videos > 0;
  item.RequiredCoinAmount = offer.coins;
  item.RequiredAdsAmount = offer.videos;
  // A price out of reach is drawn faded; a tap on it still says why.
  buy.object().addComponent<UnavailableLook>([&engine,
                                              entryItem = engine::Ref<game::StoreItem>(item)] {
    const game::StoreItem* live = entryItem.get();
    return live != nullptr && engine.prefs().getInt(game::keys::Coins) < live->RequiredCoinAmount;
  });
}

// Where the card in `slot` of a page holding `count` cards sits: two to a row, and a row
// that is not full centred, so that a lone card on the last page does not hang to one side.
glm::vec2 cardPlace(int slot, int count) {
  const int row = slot / kEntriesPerRow;
  const int inRow = std::min(kEntriesPerRow, count - row * kEntriesPerRow);
  const int column = slot % kEntriesPerRow;
  const float x =
      (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5F) * kCardSpacing.x;
  const float y = (0.5F - static_cast<float>(row)) * kCardSpacing.y;
  return {x, y};
}

// A panel's pager: a horizontal scroll view whose content holds the pages, the page dots and
// the arrows, all under the panel (an entry's fourth ancestor).
template <class Pager, std::size_t N>
void buildPages(engine::Engine& engine, SceneObject& panel, const std::array<Offer, N>& offers,
                std::string (*previewOf)(int number)) {
  constexpr int kPages = static_cast<int>((N + kEntriesPerPage - 1) / kEntriesPerPage);
  SceneObject& view = kit::panel(engine, "Pages", panel, {0, 40}, kViewport);
  SceneObject& content =
      kit::panel(engine, "Content", view, {0, 0}, {kViewport.x * kPages, kViewport.y});
  auto& scroll = view.addComponent<engine::ScrollView>();
  scroll.setContent(content.getComponent<engine::RectTransform>());
  scroll.setHorizontal(true);
  scroll.setVertical(false);
  // The pager glides the pages itself; a leftover fling would only push against its glide.
  scroll.setInertia(false);
  // The pages are laid out by the pager; the view only needs to take the drags.
  view.addComponent<engine::Image>().setColor({1, 1, 1, 0});

  for (int p = 0; p < kPages; ++p) {
    SceneObject& page = kit::panel(engine, "Page" + std::to_string(p + 1), content,
                                   {kViewport.x * static_cast<float>(p), 0}, kViewport);
    const int onPage = std::min(kEntriesPerPage, static_cast<int>(N) - p * kEntriesPerPage);
    for (int slot = 0; slot < onPage; ++slot) {
      const std::size_t index = static_cast<std::size_t>(p * kEntriesPerPage + slot);
      const std::string preview = previewOf(static_cast<int>(index) + 1);
      buildEntry(engine, page, offers[index], cardPlace(slot, onPage), preview.c_str());
    }
  }

  SceneObject& dots = kit::panel(engine, "PageIcons", panel, {0, -560}, {60.0F * kPages, 40});
  const auto dot = picture(pic::kPageDot, 28, 28);
  const auto current = picture(pic::kPageDotSelected, 40, 40);
  for (int p = 0; p < kPages; ++p) {
    kit::image(engine, "Dot" + std::to_string(p + 1), dots,
               {60.0F * static_cast<float>(p) - 30.0F * static_cast<float>(kPages - 1), 0},
               {28, 28}, dot)
        .setRaycastTarget(false);
  }
  engine::Button& previous = kit::button(engine, "PrevBtn", panel, {-420, -560}, {110, 110},
                                         picture(pic::kPrevious, 110, 110));
  engine::Button& next =
      kit::button(engine, "NextBtn", panel, {420, -560}, {110, 110}, picture(pic::kNext, 110, 110));

  auto& pager = view.addComponent<Pager>();
  pager.prevButton = &previous.object();
  pager.nextButton = &next.object();
  pager.unselectedPage = dot;
  pager.selectedPage = current;
  pager.pageSelectionIcons = &dots;
  // An arrow with no page left its way is drawn faded; a tap on it still does what it did.
  const engine::Ref<game::ScrollSnapRect> paging(pager);
  previous.object().addComponent<UnavailableLook>([paging] {
    const game::ScrollSnapRect* live = paging.get();
    return live != nullptr && live->_currentPage <= 0;
  });
  next.object().addComponent<UnavailableLook>([paging] {
    const game::ScrollSnapRect* live = paging.get();
    return live != nullptr && live->_currentPage >= kPages - 1;
  });
}

}  // namespace

void buildStorePanels(engine::Engine& engine, SceneObject& themePanel, SceneObject& lighterPanel) {
  buildPages<game::ScrollSnapRect1>(engine, themePanel, kThemes, pic::theme);
  buildPages<game::ScrollSnapRect2>(engine, lighterPanel, kLighters, pic::lighter);
}

}  // namespace content
