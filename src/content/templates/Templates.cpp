#include "content/templates/Templates.h"
#include "content/pictures/PictureNames.h"

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/scene/SceneKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinMover.h"

namespace content {

namespace {

using engine::SceneObject;

// A root UI object: it takes its place in canvas units once a controller parents it.
SceneObject& uiRoot(engine::Engine& engine, std::string_view name, glm::vec2 size) {
  SceneObject& root = kit::object(engine, std::string(name));
  root.addComponent<engine::RectTransform>().setSizeDelta(size);
  return root;
}

void registerNotice(engine::Engine& engine, std::string_view path, std::string_view message,
                    std::shared_ptr<const engine::Sprite> picture) {
  engine.resources().addTemplate(
      std::string(path), [path, message, picture](engine::Engine& target) -> SceneObject& {
        SceneObject& notice = uiRoot(target, path, templates::kNoticeSize);
        auto& backing = notice.addComponent<engine::Image>();
        backing.setSprite(picture);
        backing.setRaycastTarget(false);
        kit::text(target, "Message", notice, {0, 0}, templates::kNoticeSize - glm::vec2(40, 30),
                  std::string(message), 44);
        return notice;
      });
}

}  // namespace

void registerTemplates(engine::Engine& engine) {
  // One picture for every coin: a payout makes 25 of them in a second and a quarter.
  const auto coinPicture = kit::picture(pic::kCoin, static_cast<int>(templates::kCoinSize.x),
                                        static_cast<int>(templates::kCoinSize.y));
  engine.resources().addTemplate(
      std::string(templates::kCoin), [coinPicture](engine::Engine& target) -> SceneObject& {
        SceneObject& coin = uiRoot(target, templates::kCoin, templates::kCoinSize);
        auto& face = coin.addComponent<engine::Image>();
        face.setSprite(coinPicture);
        // Coins pass over the popup's buttons on their way and must not take the taps.
        face.setRaycastTarget(false);
        coin.addComponent<game::CoinMover>();
        return coin;
      });

  // The short notices over a popup or the store, one picture for all.
  const auto noticePicture = kit::picture(pic::kNotice, static_cast<int>(templates::kNoticeSize.x),
                                          static_cast<int>(templates::kNoticeSize.y));
  registerNotice(engine, templates::kNoInternet, templates::kNoInternetMessage, noticePicture);
  registerNotice(engine, templates::kNoEnoughCoin, templates::kNoEnoughCoinMessage, noticePicture);
  registerNotice(engine, templates::kVideoNotReady, templates::kVideoNotReadyMessage,
                 noticePicture);
}

}  // namespace content
