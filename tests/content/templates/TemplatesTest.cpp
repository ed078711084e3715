/*
 * Checks the coin and notice templates by instantiating them in a headless engine harness and
 * reading back the components on the new objects. The fixture registers the templates first,
 * because instantiate looks them up by path. Two tests inspect freshly made objects; a third
 * parents a coin under a popup, aims it and steps the engine until it has paid into the store. The
 * last one works without the fixture, to see what the full content registration provides.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "content/Content.h"
#include "content/templates/Templates.h"
#include "engine/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/demoads.h"
#include "game/economy/CoinMover.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using engine::SceneObject;

// GoogleTest builds a new fixture for each test, so scene objects and stored coins never carry
// over from one test to the next.
class TemplatesTest : public testing::Test {
 protected:
  // harness_ is declared last but is still constructed before this body runs, so engine() is
  // usable here.
  TemplatesTest() { content::registerTemplates(engine()); }

  engine::Engine& engine() { return harness_.engine(); }
  enginetest::EngineHarness& harness() { return harness_; }

  // An object without a RectTransform yields (-1, -1), which matches no expected size, so the
  // comparison fails with a readable value instead of dereferencing null.
  static glm::vec2 sizeOf(const SceneObject& object) {
    const auto* rect = object.getComponent<engine::RectTransform>();
    return rect != nullptr ? rect->sizeDelta() : glm::vec2(-1);
  }

 private:
  enginetest::EngineHarness harness_;
};

TEST_F(TemplatesTest, ACoinIsAnUnaimedCoinPictureThatLetsTapsThrough) {
  SceneObject& coin = engine().instantiate(content::templates::kCoin);
  EXPECT_EQ(coin.name(), "Coin");
  EXPECT_EQ(coin.transform().parent(), nullptr);
  EXPECT_EQ(sizeOf(coin), glm::vec2(90, 90));

  const auto* face = coin.getComponent<engine::Image>();
  // ASSERT rather than EXPECT, since the lines below dereference the pointer and must not run on
  // null.
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->sprite(), nullptr);
  EXPECT_GT(face->sprite()->width, 0);
  EXPECT_GT(face->sprite()->height, 0);
  EXPECT_FALSE(face->raycastTarget());

  const auto* mover = coin.getComponent<game::CoinMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->isActiveAndEnabled());
  // A new coin has no destination and is worth nothing; whoever launches it sets both fields, as
  // the flight test below does.
  EXPECT_EQ(mover->TargetPos, glm::vec3(0));
  EXPECT_EQ(mover->IncreaseVal, 0);

  // Every instance is a coin of its own.
  SceneObject& second = engine().instantiate(content::templates::kCoin);
  // The first coin is still alive here, so different addresses really mean two separate objects.
  EXPECT_NE(&second, &coin);
  EXPECT_NE(second.getComponent<game::CoinMover>(), mover);
}

TEST_F(TemplatesTest, EachNoticeIsAPanelWithItsMessageInside) {
  const struct {
    // Serves both as the lookup key and as the name the instantiated object must carry.
    std::string_view path;
    const char* message;
    glm::vec3 placed;  // where the popup or the store puts it
  } notices[] = {
      {content::templates::kNoInternet, "No internet connection", {0, -245, 0}},
      {content::templates::kNoEnoughCoin, "Not enough coins", {0, -245, -240}},
      {content::templates::kVideoNotReady, "Video not ready", {0, -245, 0}},
  };
  for (const auto& expected : notices) {
    SCOPED_TRACE(std::string(expected.path));
    SceneObject& notice = engine().instantiate(expected.path);
    EXPECT_EQ(notice.name(), expected.path);
    EXPECT_EQ(sizeOf(notice), glm::vec2(700, 120));
    const auto* backing = notice.getComponent<engine::Image>();
    ASSERT_NE(backing, nullptr);
    EXPECT_NE(backing->sprite(), nullptr);
    EXPECT_FALSE(backing->raycastTarget());

    const auto* message = notice.getComponentInChildren<engine::Text>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), expected.message);
    EXPECT_TRUE(message->object().activeInHierarchy());
    // The notice is moved before the rectangles are read, because worldRect() is compared in world
    // space at the spot where the notice is really shown.
    notice.transform().setPosition(expected.placed);
    const auto panel = notice.getComponent<engine::RectTransform>()->worldRect();
    const auto* messageRect = message->rectTransform();
    ASSERT_NE(messageRect, nullptr);
    const auto inside = messageRect->worldRect();
    // For upright rectangles it is enough that two opposite corners of the message lie within the
    // panel; the rest then does too.
    EXPECT_TRUE(panel.contains(inside.min) && panel.contains(inside.max));
  }
}

TEST_F(TemplatesTest, ACoinLaunchedInAPopupFliesToTheCounterAndPays) {
  SceneObject& canvas = engine().createObject("UICanvas");
  canvas.addComponent<engine::Canvas>();
  SceneObject& popup = engine().createObject("CompletePopup", &canvas.transform());
  popup.transform().setLocalPosition({0, 40, 0});
  harness().store().setInt(game::keys::Coins, 30);

  SceneObject& coin = engine().instantiate(content::templates::kCoin);
  coin.transform().setParent(&popup.transform(), false);
  // Set after parenting, so this position is what counts, whatever setParent did to the coin's
  // placement.
  coin.transform().setPosition({-170, -20, 0});
  auto& mover = *coin.getComponent<game::CoinMover>();
  mover.TargetPos = {330, 860, 0};
  mover.IncreaseVal = 4;
  // Tells later whether the coin still exists. The plain references coin and mover must not be
  // used after the steps below, since the coin is expected to be gone by then.
  const engine::Ref<SceneObject> flying = &coin;

  harness().step(60);
  // The 30 coins stored beforehand plus this coin's 4 make 34, so the amount is added once and
  // does not replace the balance.
  EXPECT_EQ(harness().store().getInt(game::keys::Coins), 34);
  EXPECT_FALSE(flying);
}

// A plain TEST on purpose: the TemplatesTest fixture registers the templates itself, which would
// hide it if registerAll left them out.
TEST(TemplatesRegistration, TheGameContentIncludesEveryTemplate) {
  enginetest::EngineHarness harness;
  content::registerAll(harness.engine());
  // The game asks for the not-ready notice by its own name.
  for (std::string_view path : {content::templates::kCoin, content::templates::kNoInternet,
                                content::templates::kNoEnoughCoin, game::kVideoNotReadyNotice}) {
    EXPECT_TRUE(harness.engine().resources().hasTemplate(path)) << path;
  }
}

}  // namespace
