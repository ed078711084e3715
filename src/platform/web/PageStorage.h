#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The page's key-value storage: the browser's local storage, or a stand-in in tests.
class PageStorage {
 public:
  virtual ~PageStorage() = default;
  // nullopt when the key is absent or the storage cannot be read (a private window may refuse).
  virtual std::optional<std::string> get(std::string_view key) = 0;
  // Empty when stored; otherwise the browser's reason (quota exceeded, storage refused).
  virtual std::string set(std::string_view key, std::string_view value) = 0;
  virtual void remove(std::string_view key) = 0;
};

}  // namespace platform
