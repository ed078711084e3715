#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/ui/Text.h"

namespace {

// A controller with one field of its own in the digest.
class Counter : public engine::Component {
 public:
  int count = 0;
  void digest(engine::Digest& out) const override { out.add("count", count); }
};

// Two digests of one world differ exactly where the world changed, under keys that name the
// object by its path, a second child of the same name by its place, and the component by type.
TEST(DigestTest, EachChangeOfTheWorldShowsUnderItsOwnKey) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject& root, engine::SceneObject& twin)> change;
    std::vector<std::string> keys;  // the keys that differ afterwards
  };
  const std::vector<Case> cases = {
      {"nothing", [](engine::SceneObject&, engine::SceneObject&) {}, {}},
      {"the second twin moved",
       [](engine::SceneObject&, engine::SceneObject& twin) {
         twin.transform().setLocalPosition({1, 0, 0});
       },
       {"Root/Twin#1|position"}},
      {"the second twin hidden",
       [](engine::SceneObject&, engine::SceneObject& twin) { twin.setActive(false); },
       {"Root/Twin#1|active"}},
      {"a controller's field",
       [](engine::SceneObject& root, engine::SceneObject&) {
         root.getComponent<Counter>()->count = 3;
       },
       {"Root|Counter.count"}},
      {"a controller switched off",
       [](engine::SceneObject& root, engine::SceneObject&) {
         root.getComponent<Counter>()->setEnabled(false);
       },
       {"Root|Counter.enabled"}},
      {"a label's text",
       [](engine::SceneObject&, engine::SceneObject& twin) {
         twin.getComponent<engine::Text>()->setText(std::string(20, 'x'));
       },
       {"Root/Twin#1|Text.text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::EngineHarness harness;
    engine::Engine& engine = harness.engine();
    engine::SceneObject& root = engine.createObject("Root");
    root.addComponent<Counter>();
    engine.createObject("Twin", &root.transform()).addComponent<engine::Text>();
    engine::SceneObject& twin = engine.createObject("Twin", &root.transform());
    twin.addComponent<engine::Text>();
    harness.step();

    engine::Digest before;
    before.takeOf(engine);
    EXPECT_EQ(before.entries().count("Root/Twin|position"), 1U);
    c.change(root, twin);
    engine::Digest after;
    after.takeOf(engine);
    std::vector<std::string> differing;
    for (const auto& [key, value] : after.entries()) {
      const auto was = before.entries().find(key);
      if (was == before.entries().end() || was->second != value) differing.push_back(key);
    }
    EXPECT_EQ(differing, c.keys);
    EXPECT_EQ(after.entries().size(), before.entries().size());
  }
}

// The engine's own state is part of it: a frame more, or one number more drawn, shows.
TEST(DigestTest, TheClockAndTheRandomSourceShow) {
  enginetest::EngineHarness one(5);
  enginetest::EngineHarness other(5);
  one.step(3);
  other.step(3);
  engine::Digest a;
  engine::Digest b;
  a.takeOf(one.engine());
  b.takeOf(other.engine());
  EXPECT_EQ(a.entries(), b.entries());
  other.engine().random().next();
  b.takeOf(other.engine());
  EXPECT_NE(a.entries().at("engine|random"), b.entries().at("engine|random"));
  other.step();
  b.takeOf(other.engine());
  EXPECT_EQ(b.entries().at("engine|frame"), "4");
  EXPECT_NE(a.entries().at("engine|time"), b.entries().at("engine|time"));
}

}  // namespace
