/*
 * Checks which Environment decides the sky when a scene holds none, one or several. Among
 * components that are enabled and sit on active objects the highest priority wins, and a default
 * Environment stands in when there is none. One engine is used throughout and environments are
 * added or switched off step by step, so each expectation depends on the steps before it and on
 * the order of creation.
 */
#include "platform/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/Environment.h"

namespace {

// A theme's environment must win over the fallback the game scene may carry, and a hidden one
// (a theme being replaced) must not light the square.
TEST(SceneRendererTest, TheSkyComesFromTheActiveEnvironmentOfHighestPriority) {
  enginetest::EngineHarness harness;
  engine::Engine& engine = harness.engine();
  const engine::Environment& fallback = platform::SceneRenderer::environmentOf(engine);
  EXPECT_EQ(fallback.skyTop, engine::Environment().skyTop) << "the default sky without any";

  auto add = [&](const char* name, int priority) -> engine::Environment& {
    auto& environment = engine.createObject(name).addComponent<engine::Environment>();
    environment.priority = priority;
    return environment;
  };
  engine::Environment& base = add("base", 0);
  EXPECT_EQ(&platform::SceneRenderer::environmentOf(engine), &base);
  engine::Environment& theme = add("theme", 1);
  engine::Environment& tie = add("tie", 1);
  EXPECT_EQ(&platform::SceneRenderer::environmentOf(engine), &theme) << "the first of equals";
  engine::Environment& hidden = add("hidden", 5);
  hidden.object().setActive(false);
  engine::Environment& switchedOff = add("switched off", 6);
  switchedOff.setEnabled(false);
  EXPECT_EQ(&platform::SceneRenderer::environmentOf(engine), &theme);
  // The priorities 5 and 6 still don't count, so the choice falls to tie at 1, not to base at 0.
  theme.object().setActive(false);
  EXPECT_EQ(&platform::SceneRenderer::environmentOf(engine), &tie);
}

}  // namespace
