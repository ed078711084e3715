// Frame times at the busiest moments of the game: the show of a multi-shot cake and of a spinning
// wheel, from just before the detonation until a second after the most particles are alive.
//
// Every benchmark iteration is one frame. A pass replays the level from a fresh store whose bag
// holds only the chosen set-up, unmeasured up to the window, then measures each frame of the
// window; the next pass replays it again. With the same seed every pass plays the same show, so
// the spread of the samples is the machine's, not the game's.

#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "content/Content.h"
#include "content/setups/SetUpTable.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPreferenceBackend.h"
#include "engine/render/ShownParticles.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "game/play/FlameCollide.h"
#include "platform/HeadlessAppServices.h"
#include "platform/RecordingHaptics.h"
#include "platform/SimulatedAds.h"
#include "platform/input/Letterbox.h"
#include "platform/render/AdaptiveQuality.h"
#include "platform/render/FrameDrawing.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Viewport.h"
#include "platform/render/ui/UiRenderer.h"
#include "platform/window/SdlWindow.h"

namespace bench {

namespace {

using Group = game::FlameCollide::Group;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::uint64_t kSeed = 7;
// The window opens this long before the detonation and closes this long after the particle
// peak, but never before kShortestShow after the detonation nor after the level completes.
constexpr int kLeadFrames = 30;
constexpr int kTailFrames = 60;
constexpr int kShortestShow = 180;
// A level that has not lit or finished in this many frames is stuck (the bot's own limit).
constexpr int kStuckFrames = static_cast<int>(app::AutoplayBot::kLevelTimeout * 60);
// The run-up's last frames are drawn too, so shaders, meshes, pictures and glyphs are on the
// GPU before the first measured frame, as they are after a level or two of play.
constexpr int kWarmFrames = 30;
constexpr int kHeadlessPasses = 20;
constexpr int kWindowedPasses = 3;

// The 3D view's quality in the windowed cases: high unless --quality names another level, or
// auto, where the level follows the frame times as the game's window does.
platform::QualityLevel windowedQuality = platform::QualityLevel::High;
bool followFrameRate = false;

// The game's log on stderr, without the info lines a level writes as it goes.
void allButInfoToStderr(const engine::LogEntry& entry) {
  if (entry.level != engine::LogLevel::Info) {
    std::cerr << "[" << engine::toString(entry.level) << "] " << entry.text << '\n';
  }
}

// One level of the real game scene, headless services, on a fresh store whose bag holds only
// `setUp`, played by the autoplay bot: it presses play and drags the lighter to the fuse.
class ShowRun {
 public:
  ShowRun(int setUp, glm::ivec2 screen)
      : backend_(storeFor(setUp)),
        session_({backend_, services_, input_, haptics_, ads_},
                 {.seed = kSeed,
                  .firstScene = content::kGameSceneBuildIndex,
                  .logSink = allButInfoToStderr}),
        engine_(session_.engine()),
        bot_(engine_, input_, app::RewardChoice::NoThanks) {
    // An ordinary morning, so the daily reward keeps to its own schedule.
    services_.clock =
        std::chrono::sys_days{std::chrono::December / 23 / 2026} + std::chrono::hours(9);
    engine_.screen().width = screen.x;
    engine_.screen().height = screen.y;
  }

  engine::Engine& engine() { return engine_; }

  // The bot's input for the coming frame; kept apart so that it is not part of a frame's time.
  void prepareFrame() {
    bot_.beforeFrame();
    services_.clock += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(kFrameSeconds));
  }
  void runFrame() { engine_.runOneFrame(kFrameSeconds); }

  bool lit() const {
    const auto* flame = engine_.find<game::FlameCollide>();
    return flame != nullptr && flame->lit();
  }
  bool detonated() const {
    const auto* flame = engine_.find<game::FlameCollide>();
    return flame != nullptr && flame->detonationDecided();
  }
  bool levelComplete() const {
    const auto* ui = engine_.find<game::UIManager>();
    return ui != nullptr && ui->LevelComplatePop && ui->LevelComplatePop->activeInHierarchy();
  }
  // Live particles of every effect the renderer would draw.
  std::size_t liveParticles() const {
    std::size_t live = 0;
    engine::forEachShownParticleSimulation(
        engine_, [&live](const engine::ParticleSimulation& shown) { live += shown.aliveCount(); });
    return live;
  }

 private:
  // A returning player with the first-run defaults written and a bag of one.
  static engine::PreferenceMap storeFor(int setUp) {
    namespace keys = game::keys;
    return {{std::string(keys::firstaa), std::string(keys::kFirstRunMarker)},
            {std::string(keys::DefaultVals), 1},
            {std::string(keys::SoundPref), 1},
            {std::string(keys::MusicPref), 1},
            {std::string(keys::HapticPref), 1},
            {std::string(keys::FirstCracker), 1},
            {std::string(keys::CurrentTheme), std::string(keys::kFirstTheme)},
            {std::string(keys::CurrentLighter), std::string(keys::kFirstLighter)},
            {std::string(keys::count), 1},
            {keys::player(0), setUp}};
  }

  engine::MemoryPreferenceBackend backend_;
  platform::HeadlessAppServices services_;
  platform::RecordingHaptics haptics_;
  engine::ScriptedInput input_;
  platform::SimulatedAds ads_;
  app::Session session_;
  engine::Engine& engine_;
  app::AutoplayBot bot_;
};

// A set-up's show in frames counted from the frame the fuse caught, which does not depend on
// how long the finger took to get there (and so not on the screen's size).
struct Timeline {
  int setUp = -1;
  int detonation = 0;
  int peak = 0;
  std::size_t peakParticles = 0;
  int complete = 0;

  int windowStart() const { return std::max(0, detonation - kLeadFrames); }
  int windowEnd() const {
    return std::min(complete, std::max(peak + kTailFrames, detonation + kShortestShow));
  }
  int windowFrames() const { return windowEnd() - windowStart(); }
};

// Plays `setUp` once, unmeasured, to find its detonation, its particle peak and its end.
Timeline probe(int setUp) {
  ShowRun run(setUp, {engine::Screen{}.width, engine::Screen{}.height});
  const std::string where = "set-up " + std::to_string(setUp);
  for (int frame = 0; !run.lit(); ++frame) {
    if (frame > kStuckFrames) throw std::runtime_error(where + ": the fuse never caught");
    run.prepareFrame();
    run.runFrame();
  }
  Timeline timeline;
  timeline.setUp = setUp;
  timeline.detonation = -1;
  for (int frame = 1; !run.levelComplete(); ++frame) {
    if (frame > kStuckFrames) throw std::runtime_error(where + ": the level never completed");
    run.prepareFrame();
    run.runFrame();
    if (timeline.detonation < 0 && run.detonated()) timeline.detonation = frame;
    const std::size_t live = run.liveParticles();
    if (timeline.detonation >= 0 && live > timeline.peakParticles) {
      timeline.peakParticles = live;
      timeline.peak = frame;
    }
    timeline.complete = frame;
  }
  if (timeline.detonation < 0) throw std::runtime_error(where + ": completed without going off");
  return timeline;
}

// The set-up of `group` whose show has the most particles alive at once.
Timeline busiestOf(Group group) {
  std::optional<Timeline> busiest;
  for (const content::SetUpRow& row : content::setUpTable()) {
    if (game::FlameCollide::groupOf(row.number) != group) continue;
    const Timeline timeline = probe(row.number);
    if (!busiest || timeline.peakParticles > busiest->peakParticles) busiest = timeline;
  }
  if (!busiest) throw std::runtime_error("no set-up of the group");
  return *busiest;
}

// Frame times of the measured windows, in seconds.
class FrameSamples {
 public:
  void reserve(std::size_t frames) { seconds_.reserve(frames); }
  void add(double seconds) { seconds_.push_back(seconds); }

  // Linear between the two nearest ranks, so the median of an even count is the middle pair's
  // mean and the 99th percentile of a few hundred frames is not simply the slowest one.
  double percentile(double p) {
    if (seconds_.empty()) return 0;
    std::sort(seconds_.begin(), seconds_.end());
    const double rank = p * static_cast<double>(seconds_.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, seconds_.size() - 1);
    const double fraction = rank - static_cast<double>(below);
    return seconds_[below] + (seconds_[above] - seconds_[below]) * fraction;
  }
  double mean() const {
    if (seconds_.empty()) return 0;
    double sum = 0;
    for (double s : seconds_)
      sum += s;
    return sum / static_cast<double>(seconds_.size());
  }

 private:
  std::vector<double> seconds_;
};

// One measured frame, in seconds: the whole of it and the engine's part.
struct FrameTime {
  double total = 0;
  double engine = 0;
};

// What a frame of the run-up and a measured frame are, and which clock times the latter.
class FrameStage {
 public:
  virtual ~FrameStage() = default;
  // The engine's screen: the viewport in pixels.
  virtual glm::ivec2 screen() const = 0;
  virtual void runUp(ShowRun& run, bool draw) = 0;
  virtual FrameTime measuredFrame(ShowRun& run) = 0;
  // Whether every frame of the run-up is drawn, not only its last ones.
  virtual bool drawsTheRunUp() const { return false; }
};

// The engine alone, timed by the thread's CPU clock: the frame's work, not the scheduler's.
class HeadlessStage final : public FrameStage {
 public:
  glm::ivec2 screen() const override { return {engine::Screen{}.width, engine::Screen{}.height}; }
  void runUp(ShowRun& run, bool /*draw*/) override {
    run.prepareFrame();
    run.runFrame();
  }
  FrameTime measuredFrame(ShowRun& run) override {
    run.prepareFrame();
    const double start = threadSeconds();
    run.runFrame();
    const double seconds = threadSeconds() - start;
    return {seconds, seconds};
  }

 private:
  static double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }
};

// The engine and both renderers into a real window, timed by the wall clock up to the
// finished picture: Mesa's software renderer works on threads of its own, and glFinish waits
// for them.
class WindowedStage final : public FrameStage {
 public:
  explicit WindowedStage(glm::ivec2 size)
      : window_(platform::SdlWindow::Options{size.x, size.y, false, std::nullopt}) {
    // Vsync off: the swap then costs the copy to the window, not a wait for the display.
    SDL_GL_SetSwapInterval(0);
    // From low, as the game starts on a machine it has not run on.
    if (followFrameRate) adaptive_.emplace(platform::QualityLevel::Low);
    scene_.setQuality(platform::RenderQuality::of(level()));
    const glm::ivec2 windowSize = window_.windowSize();
    const platform::Letterbox box = platform::Letterbox::fit(windowSize.x, windowSize.y);
    viewport_ = box.toViewport(window_.drawableSize().y);
  }
  WindowedStage(const WindowedStage&) = delete;
  WindowedStage& operator=(const WindowedStage&) = delete;

  glm::ivec2 drawable() const { return window_.drawableSize(); }
  int samples() const { return window_.samples(); }
  glm::ivec2 screen() const override { return {viewport_.width, viewport_.height}; }

  void runUp(ShowRun& run, bool draw) override {
    if (draw) {
      drawnFrame(run);
      return;
    }
    pumpEvents();
    run.prepareFrame();
    run.runFrame();
  }
  FrameTime measuredFrame(ShowRun& run) override {
    // The level it is drawn at: following the frame rate, the frame may change it.
    ++measuredAt_[static_cast<std::size_t>(level())];
    return drawnFrame(run);
  }
  // Following the frame rate, the level has to see every frame the game would draw.
  bool drawsTheRunUp() const override { return adaptive_.has_value(); }

  platform::QualityLevel level() const { return adaptive_ ? adaptive_->level() : windowedQuality; }
  // "low 12%, medium 88%": the measured frames at each level used.
  std::string levelsMeasured() const {
    const int all = std::accumulate(measuredAt_.begin(), measuredAt_.end(), 0);
    std::string text;
    for (const platform::QualityLevel level :
         {platform::QualityLevel::Low, platform::QualityLevel::Medium,
          platform::QualityLevel::High}) {
      const int frames = measuredAt_[static_cast<std::size_t>(level)];
      if (frames == 0) continue;
      if (!text.empty()) text += ", ";
      text += std::string(platform::toString(level)) + " " +
              std::to_string((frames * 100 + all / 2) / all) + "%";
    }
    return text;
  }

 private:
  // Nobody is at the window; its events are taken only so that the display server is served.
  static void pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
  }
  // As the game's window draws a frame: black bars, the 3D view, the UI.
  void present(engine::Engine& engine) {
    platform::drawFrame(engine, scene_, ui_, window_.drawableSize(), viewport_);
  }

  FrameTime drawnFrame(ShowRun& run) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    pumpEvents();
    run.prepareFrame();
    const Clock::time_point start = Clock::now();
    run.runFrame();
    const Clock::time_point drawing = Clock::now();
    present(run.engine());
    glFinish();
    window_.swap();
    const FrameTime time{Seconds(Clock::now() - start).count(), Seconds(drawing - start).count()};
    if (adaptive_ && adaptive_->addFrame(time.total)) {
      scene_.setQuality(platform::RenderQuality::of(adaptive_->level()));
    }
    return time;
  }

  // The window first: the renderers need its GL context from their birth to their end.
  platform::SdlWindow window_;
  platform::SceneRenderer scene_;
  platform::UiRenderer ui_;
  platform::Viewport viewport_;
  std::optional<platform::AdaptiveQuality> adaptive_;  // when following the frame rate
  std::array<int, 3> measuredAt_{};                    // measured frames by level
};

// One frame per iteration; a new pass starts whenever the window of the last one is used up.
void measureShow(benchmark::State& state, const Timeline& timeline, FrameStage& stage, int passes) {
  FrameSamples samples;
  FrameSamples engineSamples;
  samples.reserve(static_cast<std::size_t>(timeline.windowFrames() * passes));
  engineSamples.reserve(static_cast<std::size_t>(timeline.windowFrames() * passes));
  std::size_t peakParticles = 0;
  std::unique_ptr<ShowRun> run;
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      run.reset();  // one game at a time: the class-wide state is the process's
      run = std::make_unique<ShowRun>(timeline.setUp, stage.screen());
      for (int frame = 0; !run->lit(); ++frame) {
        if (frame > kStuckFrames) {
          state.ResumeTiming();
          state.SkipWithError("the fuse never caught");
          return;
        }
        stage.runUp(*run, stage.drawsTheRunUp());
      }
      for (int frame = 0; frame < timeline.windowStart(); ++frame) {
        stage.runUp(*run, stage.drawsTheRunUp() || frame >= timeline.windowStart() - kWarmFrames);
      }
      left = timeline.windowFrames();
      state.ResumeTiming();
    }
    const FrameTime time = stage.measuredFrame(*run);
    state.SetIterationTime(time.total);
    samples.add(time.total);
    engineSamples.add(time.engine);
    peakParticles = std::max(peakParticles, run->liveParticles());
    --left;
  }
  state.counters["median_ms"] = samples.percentile(0.5) * 1e3;
  state.counters["p99_ms"] = samples.percentile(0.99) * 1e3;
  state.counters["mean_ms"] = samples.mean() * 1e3;
  state.counters["engine_median_ms"] = engineSamples.percentile(0.5) * 1e3;
  state.counters["window_frames"] = timeline.windowFrames();
  state.counters["peak_particles"] = static_cast<double>(peakParticles);
}

void headlessShow(benchmark::State& state, const Timeline& timeline) {
  HeadlessStage stage;
  state.SetLabel("set-up " + std::to_string(timeline.setUp));
  measureShow(state, timeline, stage, kHeadlessPasses);
}

void windowedShow(benchmark::State& state, const Timeline& timeline, glm::ivec2 size) {
  std::optional<WindowedStage> stage;
  try {
    stage.emplace(size);
  } catch (const platform::WindowError& error) {
    std::cerr << error.what() << '\n';
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const glm::ivec2 drawable = stage->drawable();
  // Without a display SDL may still open an offscreen window: it renders, but never shows.
  const char* video = SDL_GetCurrentVideoDriver();
  measureShow(state, timeline, *stage, kWindowedPasses);
  const std::string quality = followFrameRate ? "auto (" + stage->levelsMeasured() + ")"
                                              : std::string(platform::toString(windowedQuality));
  state.SetLabel("set-up " + std::to_string(timeline.setUp) + ", drawable " +
                 std::to_string(drawable.x) + "x" + std::to_string(drawable.y) + " with " +
                 std::to_string(stage->samples()) + " samples per pixel, video " +
                 (video != nullptr ? video : "?") + ", quality " + quality);
}

void registerShow(const std::string& name, const Timeline& timeline) {
  const auto frames = [&](int passes) {
    return static_cast<benchmark::IterationCount>(timeline.windowFrames() * passes);
  };
  benchmark::RegisterBenchmark(("Headless/" + name).c_str(), headlessShow, timeline)
      ->Iterations(frames(kHeadlessPasses))
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
    const std::string label =
        "Windowed/" + name + "/" + std::to_string(size.x) + "x" + std::to_string(size.y);
    benchmark::RegisterBenchmark(label.c_str(), windowedShow, timeline, size)
        ->Iterations(frames(kWindowedPasses))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

void describe(const std::string& name, const Timeline& timeline) {
  const auto seconds = [](int frames) { return static_cast<double>(frames) * kFrameSeconds; };
  std::cerr << name << ": set-up " << timeline.setUp << ", from the ignition: detonation "
            << seconds(timeline.detonation) << " s, " << timeline.peakParticles << " particles at "
            << seconds(timeline.peak) << " s, complete " << seconds(timeline.complete)
            << " s; measured " << seconds(timeline.windowStart()) << " s to "
            << seconds(timeline.windowEnd()) << " s (" << timeline.windowFrames() << " frames)\n";
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // --quality=low|medium|high|auto: the level of the windowed cases' 3D view.
  constexpr std::string_view kQualityFlag = "--quality=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with(kQualityFlag)) {
      argv[kept++] = argv[i];
      continue;
    }
    const std::string_view name = argument.substr(kQualityFlag.size());
    bench::followFrameRate = name == "auto";
    if (bench::followFrameRate) continue;
    const auto level = platform::qualityLevelNamed(name);
    if (!level) {
      std::cerr << "frame_bench: --quality takes low, medium, high or auto\n";
      return 1;
    }
    bench::windowedQuality = *level;
  }
  argc = kept;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  try {
    const bench::Timeline multiShot = bench::busiestOf(bench::Group::MultiShot);
    const bench::Timeline wheel = bench::busiestOf(bench::Group::SpinningWheel);
    bench::describe("MultiShot", multiShot);
    bench::describe("Wheel", wheel);
    bench::registerShow("MultiShot", multiShot);
    bench::registerShow("Wheel", wheel);
  } catch (const std::exception& error) {
    std::cerr << "frame_bench: " << error.what() << '\n';
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
