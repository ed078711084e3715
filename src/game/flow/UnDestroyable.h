#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ClassWideState.h"

namespace game {

// Keeps its object alive across scene loads, once: the first copy to be enabled stays for the
// whole run, every later copy (brought again by a reloaded scene) removes itself.
class UnDestroyable : public engine::Component {
 public:
  // The persistent copy; a destroyed one no longer counts, so the next copy takes its place.
  static inline engine::Ref<UnDestroyable> instance;
  FS_CLASS_WIDE(UnDestroyable, instance);

 protected:
  void onEnable() override;
};

}  // namespace game
