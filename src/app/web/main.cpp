// The game in a browser page: the page's canvas, touch, local storage and Web Audio around the
// same engine, game and content as the desktop's, one frame per animation frame of the browser.

#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/FrameTiming.h"
#include "app/LighterFinger.h"
#include "app/RunSetup.h"
#include "app/Session.h"
#include "app/UiFinger.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "game/play/FlameCollide.h"
#include "game/play/LighterManage.h"
#include "game/view/PhotoMode.h"
#include "platform/SimulatedAds.h"
#include "platform/UtcStamp.h"
#include "platform/ads/SimulatedAdOverlay.h"
#include "platform/audio/OpenAlAudioOutput.h"
#include "platform/render/FrameDrawing.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ui/UiRenderer.h"
#include "platform/web/BrowserAppServices.h"
#include "platform/web/BrowserHaptics.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/LocalStoragePreferenceBackend.h"
#include "platform/web/WebInputSource.h"

namespace {

// clang-format off
EM_JS(void, fs_page_started, (), {
  if (typeof window.firecrackerStarted === "function") window.firecrackerStarted();
});

EM_JS(void, fs_page_failed, (const char* text), {
  const message = UTF8ToString(text);
  if (typeof window.firecrackerFailed === "function") window.firecrackerFailed(message);
});
// clang-format on

void toConsole(const engine::LogEntry& entry) {
  const int flags = entry.level == engine::LogLevel::Error     ? EM_LOG_CONSOLE | EM_LOG_ERROR
                    : entry.level == engine::LogLevel::Warning ? EM_LOG_CONSOLE | EM_LOG_WARN
                                                               : EM_LOG_CONSOLE;
  emscripten_log(flags, "[%s] %s", std::string(engine::toString(entry.level)).c_str(),
                 entry.text.c_str());
}

engine::Log consoleLog() {
  engine::Log log;
  log.setSink(toConsole);
  return log;
}

// The running game and everything the page's frames need from one to the next.
class WebGame {
 public:
  WebGame()
      : page_(input_),
        backend_(storage_, log_),
        services_(log_),
        session_({backend_, services_, input_, haptics_, ads_},
                 {.seed = app::freshSeed(), .logSink = toConsole}),
        engine_(session_.engine()),
        store_(session_.store()),
        audio_(platform::openAudioOutput(engine_.log())) {
    app::prepareWhileLoading(engine_, scene_);
    platform::SimulatedAdOverlay::build(engine_, ads_, app::adLooks());
    // The player closes an interstitial and watches or skips a video on the overlay.
    ads_.options().showResolution = platform::ShowResolution::ByUi;
    ads_.options().keepHistory = false;  // a long session keeps no advert it has let go
    // Whatever the frame left pending is stored before the page goes.
    page_.onHidden = [this] {
      if (!stopped_) store_.commitFrame();
    };
  }

  void frame();
  std::string state();
  // The next frame writes to the store and then throws, as a fault in the game's code would:
  // for checking that the page stops with the message and stores nothing of that frame.
  void faultInNextFrame(std::string why) { fault_ = std::move(why); }

 private:
  void runFrame(double now);
  void stop(const std::string& why);
  void leave();
  glm::vec2 cssPoint(glm::vec2 screen) const;
  void point(nlohmann::json& out, const char* name, glm::vec2 screen) const;

  // First of all, so that what the store finds at start-up reaches the console.
  engine::Log log_ = consoleLog();
  platform::WebInputSource input_;
  platform::BrowserPage page_;
  platform::BrowserStorage storage_;
  platform::LocalStoragePreferenceBackend backend_;
  platform::BrowserAppServices services_;
  platform::BrowserHaptics haptics_;
  platform::SimulatedAds ads_;
  app::Session session_;
  engine::Engine& engine_;
  engine::PreferenceStore& store_;
  platform::SceneRenderer scene_;
  platform::UiRenderer ui_;
  std::unique_ptr<platform::AudioOutput> audio_;
  double previous_ = -1;  // milliseconds of the last game frame
  std::uint64_t frames_ = 0;
  bool stopped_ = false;
  std::string fault_;
};

void WebGame::frame() {
  if (stopped_) return;
  try {
    runFrame(emscripten_get_now());
  } catch (const std::exception& error) {
    stop(error.what());
  } catch (...) {
    stop("an unknown error");
  }
}

void WebGame::runFrame(double now) {
  // The browser's frames come at the display's rate; a lower rate asked for by the game skips
  // some of them (a little early rather than a whole frame late).
  const int rate =
      services_.targetFrameRate() > 0 ? services_.targetFrameRate() : app::kDefaultFrameRate;
  const double elapsed = (now - previous_) / 1000.0;
  if (previous_ >= 0 && elapsed < 1.0 / rate - 0.002) return;

  const bool visible = page_.layOut();
  engine_.screen().width = page_.viewport().width;
  engine_.screen().height = page_.viewport().height;
  services_.keepScreenAwake(services_.screenNeverSleeps(), page_.visible());
  if (!fault_.empty()) {
    store_.setInt(game::keys::Coins, store_.getInt(game::keys::Coins) + 1000000);
    throw std::runtime_error(fault_);
  }
  engine_.runOneFrame(previous_ < 0 ? app::kFixedFrameSeconds
                                    : std::min(elapsed, app::kLongestFrameSeconds));
  previous_ = now;
  ++frames_;

  const bool shutter = services_.takePictureRequest();
  if (visible) {
    platform::drawFrame(engine_, scene_, ui_, page_.drawableSize(), page_.viewport());
    // The photo mode's picture is the frame just drawn, named as the desktop names its own.
    if (shutter)
      page_.offerPicture("screenshot-" + platform::utcStamp(services_.utcNow()) + ".png");
  }
  audio_->update(engine_);
  if (frames_ == 1) fs_page_started();
  // A page cannot close itself; the back key on the home panel leaves the game where it is.
  if (services_.quitRequested()) leave();
}

// The back key on the home panel quits the game; a page cannot close itself, so it says so. The
// frame that asked has already ended and stored its writes.
void WebGame::leave() {
  stopped_ = true;
  emscripten_cancel_main_loop();
  engine_.log().info("the player left the game");
  fs_page_failed("You left the game. Reload the page to play again.");
}

// The frame that threw never reached its end, so nothing of it was stored; nothing after it is.
void WebGame::stop(const std::string& why) {
  stopped_ = true;
  emscripten_cancel_main_loop();
  engine_.log().error("the game stopped: " + why);
  fs_page_failed(("The game stopped: " + why + ". Reload the page to play again.").c_str());
}

glm::vec2 WebGame::cssPoint(glm::vec2 screen) const {
  const platform::Letterbox& box = page_.letterbox();
  const platform::Viewport& view = page_.viewport();
  return {static_cast<float>(box.x) +
              screen.x / static_cast<float>(view.width) * static_cast<float>(box.width),
          static_cast<float>(box.y) +
              (1.0F - screen.y / static_cast<float>(view.height)) * static_cast<float>(box.height)};
}

void WebGame::point(nlohmann::json& out, const char* name, glm::vec2 screen) const {
  const glm::vec2 css = cssPoint(screen);
  out[name] = {css.x, css.y};
}

// What the page's tests and diagnostics read: the game's state and where its handles are on the
// page, in CSS pixels.
std::string WebGame::state() {
  nlohmann::json out;
  out["frames"] = frames_;
  out["stopped"] = stopped_;
  out["coins"] = store_.getInt(game::keys::Coins);
  out["audio"] = platform::BrowserPage::audioState();
  out["storageInMemoryOnly"] = backend_.inMemoryOnly();
  const auto* ui = engine_.find<game::UIManager>();
  const auto shown = [](const game::UIManager::ObjectRef& object) {
    return object && object->activeInHierarchy();
  };
  out["home"] = ui != nullptr && shown(ui->GamePlayPop);
  out["levelComplete"] = ui != nullptr && shown(ui->LevelComplatePop);
  out["level"] = ui != nullptr && ui->Crackersss;
  const auto* flame = engine_.find<game::FlameCollide>();
  out["lit"] = flame != nullptr && flame->lit();
  out["detonated"] = flame != nullptr && flame->detonated();
  const auto* photo = engine_.find<game::PhotoMode>();
  out["photo"] = photo != nullptr && photo->isOpen();
  out["gameTime"] = engine_.time().time();
  nlohmann::json points = nlohmann::json::object();
  // The buttons a player presses on the way through a level, while they are shown.
  static constexpr std::pair<const char*, const char*> kButtons[] = {
      {"play", "GamePlayPop/PlayBtn"},
      {"settings", "GamePlayPop/SettingBtn"},
      {"store", "GamePlayPop/StoreBtn"},
      {"gift", "GamePlayPop/DailyRewardBtn"},
      {"noThanks", "CompletePopup/NoThanks"},
      {"photo", "PhotoBtn"},
      {"shutter", "ShutterBtn"},
      {"closePhoto", "ClosePhotoBtn"}};
  for (const auto& [name, path] : kButtons) {
    glm::vec2 pixel;
    engine::SceneObject* button = app::tappable(engine_, path);
    if (button != nullptr && app::screenPointOf(engine_, *button, pixel)) {
      point(points, name, pixel);
    }
  }
  if (engine::Camera* camera = engine_.mainCamera()) {
    const glm::vec3 eye = camera->transform().position();
    out["camera"] = {{"fov", camera->fieldOfView}, {"position", {eye.x, eye.y, eye.z}}};
    if (const auto* lighter = engine_.find<game::LighterManage>()) {
      point(points, "lighter",
            glm::vec2(camera->worldToScreenPoint(lighter->transform().position())));
    }
    if (flame != nullptr) {
      point(points, "flame", glm::vec2(camera->worldToScreenPoint(flame->transform().position())));
    }
    if (engine::SceneObject* fuse = app::fuseOf(engine_)) {
      point(points, "fuse", glm::vec2(camera->worldToScreenPoint(fuse->transform().position())));
    }
  }
  out["points"] = points;
  return out.dump();
}

WebGame* theGame = nullptr;
std::string lastState;

}  // namespace

extern "C" {

// The game's state as JSON, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* fs_state() {
  lastState = theGame != nullptr ? theGame->state() : std::string("{}");
  return lastState.c_str();
}

// Diagnostics: makes the next frame fail (see WebGame::faultInNextFrame).
EMSCRIPTEN_KEEPALIVE void fs_fault_in_next_frame() {
  if (theGame != nullptr) theGame->faultInNextFrame("a fault asked for by the diagnostics");
}

}  // extern "C"

int main() {
  try {
    // Never destroyed: the page's frames use it until the page goes.
    theGame = new WebGame();
  } catch (const platform::PageError& error) {
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "firecracker: %s", error.what());
    fs_page_failed(error.what());
    return 1;
  } catch (const engine::ConfigurationFault& fault) {
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "firecracker: configuration fault: %s",
                   fault.what());
    fs_page_failed((std::string("The game could not start: ") + fault.what()).c_str());
    return 1;
  } catch (const std::exception& error) {
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "firecracker: %s", error.what());
    fs_page_failed((std::string("The game could not start: ") + error.what()).c_str());
    return 1;
  }
  emscripten_set_main_loop([] { theGame->frame(); }, 0, EM_FALSE);
  return 0;
}
