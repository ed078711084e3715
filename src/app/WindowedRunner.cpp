#include "app/WindowedRunner.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/CourtyardBot.h"
#include "app/DesktopDevice.h"
#include "app/FrameLog.h"
#include "app/FrameTiming.h"
#include "app/LogOutput.h"
#include "app/LuminanceLog.h"
#include "app/PauseWhenHidden.h"
#include "app/RunSetup.h"
#include "app/Session.h"
#include "app/SoundWorkers.h"
#include "content/audio/SoundBank.h"
#include "content/scene/SceneKit.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/DesktopAppServices.h"
#include "platform/KeepLibrariesMapped.h"
#include "platform/SimulatedAds.h"
#include "platform/UtcStamp.h"
#include "platform/ads/SimulatedAdOverlay.h"
#include "platform/audio/OpenAlAudioOutput.h"
#include "platform/haptics/RumbleHaptics.h"
#include "platform/input/Letterbox.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/AdaptiveQuality.h"
#include "platform/render/FrameDrawing.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ui/UiRenderer.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/WindowPlacement.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// While paused the loop sleeps in the event queue, waking this often at the latest.
constexpr int kPausedWaitMilliseconds = 100;

std::string gameSeconds(const engine::Engine& engine) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", engine.time().time());
  return text;
}

std::optional<PauseWhenHidden::Change> pauseChange(Uint8 windowEvent) {
  using Change = PauseWhenHidden::Change;
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
      return Change::Shown;
    case SDL_WINDOWEVENT_HIDDEN:
      return Change::Hidden;
    case SDL_WINDOWEVENT_MINIMIZED:
      return Change::Minimised;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return Change::Restored;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return Change::FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return Change::FocusLost;
    default:
      return std::nullopt;
  }
}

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

// Why a picture could not be saved at this path, or empty when it can: asked before the first
// frame, so a long film does not end in nothing.
std::string whyNotWritable(const std::string& path) {
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  if (!existed) ::unlink(path.c_str());
  return "";
}

// Everything the window's loop keeps from frame to frame.
platform::QualityLevel startingQuality(Quality asked) {
  switch (asked) {
    case Quality::Low:
      return platform::QualityLevel::Low;
    case Quality::Medium:
      return platform::QualityLevel::Medium;
    case Quality::High:
    case Quality::Auto:
      break;
  }
  return platform::QualityLevel::High;
}

class WindowedGame {
 public:
  WindowedGame(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err) {}

  int run();

 private:
  // The run itself; run() reports what stops it.
  int play();
  void handleEvents();
  // False while the window has no area (minimised).
  bool layOut();
  void present(engine::Engine& engine, platform::SceneRenderer& scene, platform::UiRenderer& ui);
  void saveRequestedScreenshot(engine::Engine& engine);
  void pace(Clock::time_point frameStart, const engine::AppServices& services) const;
  // Where the player left the window, when that file holds a place still on a screen.
  std::optional<platform::WindowPlacement> savedPlacement();
  void savePlacement();
  // Stops or resumes the game when the window's visibility changed; true while paused.
  bool followVisibility(engine::Engine& engine, engine::PreferenceStore& store,
                        platform::AudioOutput& audio);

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
  PauseWhenHidden pause_;
  bool paused_ = false;
  bool exposed_ = false;  // the window system asks for the picture again
  std::filesystem::path placementPath_;
  // The level the view held when the game last closed, following the frame rate.
  std::optional<platform::QualityLevel> heldQuality_;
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
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
      if (event.key.repeat == 0) window_->toggleFullScreen();
      continue;
    }
    if (event.type == SDL_WINDOWEVENT) {
      if (const auto change = pauseChange(event.window.event)) pause_.apply(*change);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
    }
    // The bot's script is the only input while it plays.
    if (!options_.autoplay && !options_.courtyard) mouse_.handle(event);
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
  platform::drawFrame(engine, scene, ui, window_->drawableSize(), viewport_);
}

// F12, and the photo mode's shutter through the app services: the frame just drawn, kept the
// same way.
void WindowedGame::saveRequestedScreenshot(engine::Engine& engine) {
  const bool shutter = engine.app().takePictureRequest();
  if (!screenshotRequested_ && !shutter) return;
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

std::optional<platform::WindowPlacement> WindowedGame::savedPlacement() {
  if (!std::filesystem::exists(placementPath_)) return std::nullopt;
  std::optional<platform::WindowPlacement> saved = platform::WindowPlacement::load(placementPath_);
  if (!saved)
    log_.info("the window settings in " + placementPath_.string() +
              " are damaged: the window opens at its default size");
  return saved;
}

// Only the player's own windows are remembered: a filmed run has its fixed size.
void WindowedGame::savePlacement() {
  if (options_.screenshotPath) return;
  try {
    platform::WindowPlacement placement = window_->placement();
    placement.quality = heldQuality_;
    placement.save(placementPath_);
  } catch (const std::runtime_error& error) {
    log_.warning(error.what());
  }
}

bool WindowedGame::followVisibility(engine::Engine& engine, engine::PreferenceStore& store,
                                    platform::AudioOutput& audio) {
  if (pause_.paused() == paused_) return paused_;
  paused_ = pause_.paused();
  audio.setPaused(paused_);
  if (paused_) {
    // What the player has done so far is safe even if the game is never brought back, and a
    // game nobody looks at does not keep the screen awake.
    store.flush();
    window_->keepScreenAwake(false);
    engine.log().debug("paused (" + std::string(pause_.reason()) + ") at " + gameSeconds(engine) +
                       " s of game time");
  } else {
    engine.log().debug("resumed at " + gameSeconds(engine) + " s of game time");
  }
  return paused_;
}

int WindowedGame::run() {
  log_.setSink(stderrSink(err_, chosenLogLevel(options_, isatty(STDERR_FILENO) == 1)));
  try {
    return reportingRunFaults(err_, [this] { return play(); });
  } catch (const std::runtime_error& error) {  // no window, no GL context, a picture not saved
    err_ << "firecracker: " << error.what() << '\n';
    return 1;
  }
}

int WindowedGame::play() {
  prefsPath_ = preferencesPath(options_);
  placementPath_ = platform::WindowPlacement::pathBeside(prefsPath_);
  if (options_.screenshotPath) {
    if (const std::string why = whyNotWritable(*options_.screenshotPath); !why.empty()) {
      err_ << "firecracker: cannot save the screenshot to " << *options_.screenshotPath << ": "
           << why << '\n';
      return 1;
    }
  }
  // The sounds start while the window opens; the loading bar collects them.
  SoundWorkers sounds(content::sharedSoundBank());
  // The window first: without a display nothing else is worth opening.
  platform::SdlWindow::Options windowOptions;
  windowOptions.placement = savedPlacement();
  if (windowOptions.placement) heldQuality_ = windowOptions.placement->quality;
  window_ = std::make_unique<platform::SdlWindow>(windowOptions);
  if (windowOptions.placement && !window_->restored()) {
    log_.info(
        "the window's saved place is on no screen now: the window opens at its "
        "default size");
  }
  DesktopDevice device(prefsPath_, log_);
  platform::DesktopAppServices& services = device.services();
  platform::SimulatedAds& ads = device.ads();
  engine::ScriptedInput script;
  platform::RumbleHaptics haptics;
  haptics_ = &haptics;
  engine::InputSource& input =
      options_.autoplay || options_.courtyard ? static_cast<engine::InputSource&>(script) : mouse_;
  Session session(device.with(input, haptics), {.seed = chosenSeed(options_),
                                                .logSink = log_.sink(),
                                                .recordTo = options_.recordPath.value_or("")});
  engine::Engine& engine = session.engine();
  engine::PreferenceStore& store = session.store();
  FrameLog frameLog(engine.log());
  LuminanceLog luminance(engine.log());

  platform::SceneRenderer scene;
  platform::UiRenderer ui;
  const std::unique_ptr<platform::AudioOutput> audio = platform::openAudioOutput(engine.log());
  platform::keepLoadedLibrariesMapped();  // the window's and the sound's plugins are in now
  prepareWhileLoading(engine, scene);

  session.addAdOverlay();
  // The player closes an interstitial and watches or skips a video on the overlay.
  ads.options().showResolution = platform::ShowResolution::ByUi;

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
    bot->onLevel = [this](const LevelReport& report) { out_ << formatReport(report) << std::endl; };
  }

  // The courtyard's bot in the window, to film its show.
  std::unique_ptr<CourtyardBot> courtyardBot;
  if (options_.courtyard) {
    courtyardBot = std::make_unique<CourtyardBot>(
        engine, script, static_cast<int>(*options_.courtyard), session.seed());
    courtyardBot->onCracker = [this](const CourtyardReport& report) {
      out_ << formatReport(report) << std::endl;
    };
  }

  const bool filming = options_.screenshotPath.has_value();
  // Pictures are of exact moments: with --screenshot or --shots every frame is 1/60 s of game
  // time, however long a busy machine takes to draw it.
  const bool fixedSteps = filming || options_.shotsDir.has_value() || luminance.recording();
  // A film's frames come out the same on any machine, so its level never follows the clock.
  const Quality asked = options_.quality.value_or(Quality::Auto);
  const bool adaptive = asked == Quality::Auto && !filming;
  // Following the frame rate, the view starts where it last held on this machine; a machine the
  // game has not run on starts at the lowest, so a weak one never stutters through its first
  // seconds, nor holds the memory of a level it cannot draw, and a strong one climbs.
  platform::AdaptiveQuality quality(adaptive ? heldQuality_.value_or(platform::QualityLevel::Low)
                                             : startingQuality(asked));
  scene.setQuality(platform::RenderQuality::of(quality.level()));
  if (adaptive) scene.prepareForLevelChanges();
  engine.log().info("render quality " + std::string(platform::toString(quality.level())) +
                    (adaptive ? ", following the frame rate" : ""));
  const std::uint64_t lastFrame = options_.frames.value_or(0);
  std::uint64_t ran = 0;
  Clock::time_point previous = Clock::now();
  bool resumed = false;
  int code = 0;
  while (running_) {
    const Clock::time_point frameStart = Clock::now();
    handleEvents();
    if (!running_) break;
    // Paused, no frame runs: game time, fuses, delayed calls and sounds all wait.
    if (followVisibility(engine, store, *audio)) {
      if (exposed_ && layOut()) {
        present(engine, scene, ui);
        window_->swap();
      }
      exposed_ = false;
      SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
      resumed = true;
      continue;
    }
    // A minimised window has no area: the game keeps the screen it had, and nothing is drawn.
    const bool visible = layOut();
    engine.screen().width = viewport_.width;
    engine.screen().height = viewport_.height;
    window_->keepScreenAwake(engine.app().screenNeverSleeps());

    if (!filming || ran < lastFrame) {
      if (bot && bot->levelsCompleted() < levels) {
        if (bot->timedOut()) {
          err_ << "firecracker: " << bot->stuck() << '\n';
          code = 1;
          break;
        }
        bot->beforeFrame();
      }
      if (courtyardBot && !courtyardBot->finished() && !courtyardBot->failed()) {
        courtyardBot->beforeFrame();
      }
      const double real = std::chrono::duration<double>(frameStart - previous).count();
      // The time spent paused is not played either.
      session.runOneFrame(fixedSteps || ran == 0 || resumed ? kFixedFrameSeconds
                                                            : std::min(real, kLongestFrameSeconds));
      resumed = false;
      ++ran;
    }
    if (adaptive && visible && ran > 1 &&
        quality.addFrame(std::chrono::duration<double>(frameStart - previous).count())) {
      scene.setQuality(platform::RenderQuality::of(quality.level()));
      engine.log().info("render quality now " + std::string(platform::toString(quality.level())));
    }
    previous = frameStart;

    if (visible) present(engine, scene, ui);
    if (visible) luminance.record(viewport_, engine.time().time());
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
    frameLog.record(frameStart, Clock::now(), engine.time().time(),
                    engine.scenes().activeBuildIndex());

    if (engine.app().quitRequested()) running_ = false;
    if (bot && !filming && bot->levelsCompleted() >= levels) running_ = false;
    if (!filming) pace(frameStart, engine.app());
  }
  // Quitting is the moment the store makes everything durable.
  store.flush();
  session.endRecording();
  if (adaptive) heldQuality_ = quality.held();
  savePlacement();
  return code;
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
