#pragma once

#include <span>
#include <string_view>

#include "engine/prefs/PreferenceValue.h"

namespace engine {

// One key of a committed frame. Both views point into the store and are valid only during the
// commit call.
struct PreferenceWrite {
  std::string_view key;
  const PreferenceValue& value;
};

// Where the preference store keeps its values between runs.
class PreferenceBackend {
 public:
  virtual ~PreferenceBackend() = default;

  // Every stored value the backend understands; read once, when the store is built.
  virtual PreferenceMap loadAll() = 0;
  // Stores the batch as a whole or not at all (each key appears once). Returns false when
  // nothing was stored; the backend has already reported why.
  virtual bool commit(std::span<const PreferenceWrite> batch) = 0;
  // Makes every committed batch survive a power loss.
  virtual void flushDurably() = 0;
};

}  // namespace engine
