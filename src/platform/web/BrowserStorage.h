#pragma once

#include "platform/web/PageStorage.h"

namespace platform {

// The page's local storage. Every call is guarded: a private window or a browser that refuses
// storage reads as empty and answers writes with its reason.
class BrowserStorage final : public PageStorage {
 public:
  std::optional<std::string> get(std::string_view key) override;
  std::string set(std::string_view key, std::string_view value) override;
  void remove(std::string_view key) override;
};

}  // namespace platform
