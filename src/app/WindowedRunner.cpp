#include "app/WindowedRunner.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <ctime>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/RunSetup.h"
#include "content/Content.h"
#include "content/scene/SceneKit.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/DesktopAppServices.h"
#include "platform/SimulatedAds.h"
#include "platform/SqlitePreferenceBackend.h"
#include "platform/StoragePaths.h"
#include "platform/UtcStamp.h"
#include "platform/ads/SimulatedAdOverlay.h"
#include "platform/audio/OpenAlAudioOutput.h"
#include "platform/haptics/RumbleHaptics.h"
#include "platform/input/Letterbox.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ui/UiRenderer.h"
#include "platform/window/SdlWindow.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFixedFrameSeconds = 1.0 / 60.0;
// The cap when the game has not asked for a frame rate.
constexpr int kDefaultFrameRate = 60;
// A longer pause (the window dragged, the machine asleep) is not played as game time.
constexpr double kLongestFrameSeconds = 0.25;

const char* milestoneName(Milestone milestone) {
  switch (milestone) {
    case Milestone::HomePanel:
      return "home";
    case Milestone::Detonation:
      return "detonation";
    case Milestone::SkyBurst:
      return "burst";
    case Milestone::Popup:
      return "popup";
  }
  return "moment";
}

// The simulated networks' adverts in the game's own pictures.
platform::AdOverlayLooks adLooks() {
  return {content::kit::picture("ad card", 900, 1300), content::kit::picture("close", 120, 120),
          content::kit::picture("skip", 360, 120), content::kit::picture("banner", 1080, 140)};
}

// Everything the window's loop keeps from frame to frame.
class WindowedGame {
 public:
  WindowedGame(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err) {}

  int run();

 private:
  void handleEvents();
  // False while the window has no area (minimised).
  bool layOut();
  void present(engine::Engine& engine, platform::SceneRenderer& scene, platform::UiRenderer& ui);
  void saveRequestedScreenshot(engine::Engine& engine);
  void pace(Clock::time_point frameStart, const engine::AppServices& services) const;

  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  engine::Log log_;
  std::filesystem::path prefsPath_;
  std::unique_ptr<platform::SdlWindow> window_;
  platform::SdlInputSource mouse_;
  platform::RumbleHaptics* haptics_ = nullptr;
  platform::Viewport viewport_{0, 0, platform::SdlWindow::Options{}.width,
                               platform::SdlWindow::Options{}.height};
  bool running_ = true;
  bool screenshotRequested_ = false;
  std::string milestoneShot_;  // where this frame's picture of a milestone goes, if any
  std::set<std::string> shotsTaken_;
};

void WindowedGame::handleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      running_ = false;
      continue;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12) {
      if (event.key.repeat == 0) screenshotRequested_ = true;
      continue;
    }
    // The bot's script is the only input while it plays.
    if (!options_.autoplay) mouse_.handle(event);
    haptics_->handle(event);
  }
}

// The letterbox is fitted anew every frame: a resize or a move to a display of another density
// needs nothing else.
bool WindowedGame::layOut() {
  const glm::ivec2 windowSize = window_->windowSize();
  const glm::ivec2 drawable = window_->drawableSize();
  const platform::Letterbox box = platform::Letterbox::fit(windowSize.x, windowSize.y);
  const platform::Viewport viewport = box.toViewport(drawable.y);
  if (viewport.width <= 0 || viewport.height <= 0) return false;
  viewport_ = viewport;
  mouse_.setLetterbox(box, glm::vec2(viewport_.width, viewport_.height));
  return true;
}

void WindowedGame::present(engine::Engine& engine, platform::SceneRenderer& scene,
                           platform::UiRenderer& ui) {
  const glm::ivec2 drawable = window_->drawableSize();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawable.x, drawable.y);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  scene.draw(engine, viewport_);
  ui.draw(engine, viewport_);
}

void WindowedGame::saveRequestedScreenshot(engine::Engine& engine) {
  if (!screenshotRequested_) return;
  screenshotRequested_ = false;
  try {
    const std::filesystem::path path =
        screenshotPathBeside(prefsPath_, std::chrono::system_clock::now());
    platform::saveScreenshot(path.string(), viewport_);
    engine.log().info("screenshot saved to " + path.string());
  } catch (const std::exception& error) {
    engine.log().error(error.what());
  }
}

void WindowedGame::pace(Clock::time_point frameStart, const engine::AppServices& services) const {
  const int rate = services.targetFrameRate() > 0 ? services.targetFrameRate() : kDefaultFrameRate;
  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  std::this_thread::sleep_until(frameStart + frame);
}

int WindowedGame::run() {
  log_.setSink([this](const engine::LogEntry& entry) {
    err_ << "[" << engine::toString(entry.level) << "] " << entry.text << '\n';
  });
  try {
    prefsPath_ = options_.prefsPath ? std::filesystem::path(*options_.prefsPath)
                                    : platform::StoragePaths::defaultPreferencesPath();
    // The window first: without a display nothing else is worth opening.
    window_ = std::make_unique<platform::SdlWindow>(platform::SdlWindow::Options{});
    platform::SqlitePreferenceBackend backend(prefsPath_, log_);
    engine::PreferenceStore store(backend);
    platform::DesktopAppServices services(log_);
    engine::ScriptedInput script;
    platform::RumbleHaptics haptics;
    haptics_ = &haptics;
    platform::SimulatedAds ads;
    ads.followReachability(services);  // a machine without a network gets no advert
    engine::InputSource& input =
        options_.autoplay ? static_cast<engine::InputSource&>(script) : mouse_;

    const std::uint64_t seed = options_.seed.value_or(freshSeed());
    engine::Engine engine(
        {store, services, input, haptics, ads.mobileAds(), ads.rewardedVideoAds()}, seed);
    engine.log().setSink(log_.sink());
    engine.log().info("seed " + std::to_string(seed));

    platform::SceneRenderer scene;
    platform::UiRenderer ui;
    const std::unique_ptr<platform::AudioOutput> audio = platform::openAudioOutput(engine.log());

    content::registerAll(engine);
    platform::SimulatedAdOverlay::build(engine, ads, adLooks());
    // The player closes an interstitial and watches or skips a video on the overlay.
    ads.options().showResolution = platform::ShowResolution::ByUi;
    // The first scene of the build, as the headless run starts it.
    if (engine.scenes().has(0)) {
      engine.scenes().load(0);
    } else {
      engine.scenes().load(content::kGameSceneBuildIndex);
    }

    std::unique_ptr<AutoplayBot> bot;
    int levels = 0;
    if (options_.autoplay) {
      configureAutoplay(options_, ads, services);
      // The bot does not press the overlay's buttons: adverts end on their own, before a
      // video's countdown would finish it, so the outcome asked for is the one that comes.
      ads.options().showResolution = platform::ShowResolution::AfterDelay;
      ads.options().showSeconds = platform::SimulatedAdOverlay::kVideoSeconds - 1;
      bot = std::make_unique<AutoplayBot>(engine, script, rewardChoice(options_));
      if (options_.shotsDir) {
        std::filesystem::create_directories(*options_.shotsDir);
        bot->onMilestone = [this, &bot](Milestone milestone) {
          const std::filesystem::path path = std::filesystem::path(*options_.shotsDir) /
                                             ("level" + std::to_string(bot->levelsCompleted() + 1) +
                                              "-" + milestoneName(milestone) + ".png");
          // The first frame of each moment; the bot reports some for several frames.
          if (shotsTaken_.insert(path.string()).second) milestoneShot_ = path.string();
        };
      }
      levels = static_cast<int>(*options_.levels);
      bot->onLevel = [this](const LevelReport& report) {
        out_ << formatReport(report) << std::endl;
      };
    }

    const bool filming = options_.screenshotPath.has_value();
    const std::uint64_t lastFrame = options_.frames.value_or(0);
    std::uint64_t ran = 0;
    Clock::time_point previous = Clock::now();
    int code = 0;
    while (running_) {
      const Clock::time_point frameStart = Clock::now();
      handleEvents();
      if (!running_) break;
      // A minimised window has no area: the game keeps the screen it had, and nothing is drawn.
      const bool visible = layOut();
      engine.screen().width = viewport_.width;
      engine.screen().height = viewport_.height;
      window_->keepScreenAwake(services.screenNeverSleeps());

      if (!filming || ran < lastFrame) {
        if (bot && bot->levelsCompleted() < levels) {
          if (bot->timedOut()) {
            err_ << "firecracker: " << bot->stuck() << '\n';
            code = 1;
            break;
          }
          bot->beforeFrame();
        }
        const double real = std::chrono::duration<double>(frameStart - previous).count();
        engine.runOneFrame(filming || ran == 0 ? kFixedFrameSeconds
                                               : std::min(real, kLongestFrameSeconds));
        ++ran;
      }
      previous = frameStart;

      if (visible) present(engine, scene, ui);
      audio->update(engine);
      if (filming && ran == lastFrame) {
        platform::saveScreenshot(*options_.screenshotPath, viewport_);
        out_ << "firecracker: saved frame " << ran << " to " << *options_.screenshotPath << '\n';
        running_ = false;
      }
      if (visible && !milestoneShot_.empty()) {
        platform::saveScreenshot(milestoneShot_, viewport_);
        out_ << "firecracker: saved " << milestoneShot_ << std::endl;
      }
      milestoneShot_.clear();
      if (visible) saveRequestedScreenshot(engine);
      window_->swap();

      if (services.quitRequested()) running_ = false;
      if (bot && !filming && bot->levelsCompleted() >= levels) running_ = false;
      if (!filming) pace(frameStart, services);
    }
    // Quitting is the moment the store makes everything durable.
    store.flush();
    return code;
  } catch (const platform::WindowError& error) {
    err_ << "firecracker: " << error.what() << '\n';
    return 1;
  } catch (const platform::StorageError& error) {
    err_ << "firecracker: " << error.what() << '\n';
    return 1;
  } catch (const engine::ConfigurationFault& fault) {
    err_ << "firecracker: configuration fault: " << fault.what() << '\n';
    return 1;
  } catch (const std::runtime_error& error) {
    err_ << "firecracker: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace

std::filesystem::path screenshotPathBeside(const std::filesystem::path& preferences,
                                           std::chrono::system_clock::time_point now) {
  const std::filesystem::path dir = preferences.parent_path();
  const std::string stem = "screenshot-" + platform::utcStamp(now);
  std::filesystem::path path = dir / (stem + ".png");
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = dir / (stem + "-" + std::to_string(n) + ".png");
  }
  return path;
}

int runWindowed(const Options& options, std::ostream& out, std::ostream& err) {
  WindowedGame game(options, out, err);
  return game.run();
}

}  // namespace app
