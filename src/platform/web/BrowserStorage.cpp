/*
 * Wraps the page's localStorage so that no JavaScript exception reaches C++. Keys and values cross
 * with their lengths, since a string_view need not end in a zero byte. Text coming back is
 * allocated on the wasm heap by JavaScript, and PageText frees it once it has been copied.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// Strings that come from the page are allocated on the wasm heap; the caller frees them.
struct FreeText {
  void operator()(char* text) const { std::free(text); }
};
using PageText = std::unique_ptr<char, FreeText>;

// clang-format off
EM_JS(char*, fs_storage_get, (const char* key, int keyLength), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key, keyLength));
    // Zero arrives in C++ as a null pointer, which get turns into nullopt; a stored empty string
    // is still a pointer, so the two stay apart.
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
  } catch (error) {
    return 0;
  }
});

EM_JS(char*, fs_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
  try {
    window.localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
    return 0;
  } catch (error) {
    // An error named "QuotaExceededError" with the message "full" becomes "QuotaExceededError:
    // full"; a thrown value without a message is turned into text itself.
    const reason = (error && error.name ? error.name + ": " : "") + (error && error.message || error);
    const size = lengthBytesUTF8(reason) + 1;
    const text = _malloc(size);
    stringToUTF8(reason, text, size);
    return text;
  }
});

EM_JS(void, fs_storage_remove, (const char* key, int keyLength), {
  try {
    window.localStorage.removeItem(UTF8ToString(key, keyLength));
  } catch (error) {
  }
});
// clang-format on

}  // namespace

std::optional<std::string> BrowserStorage::get(std::string_view key) {
  const PageText text(fs_storage_get(key.data(), static_cast<int>(key.size())));
  if (!text) return std::nullopt;
  return std::string(text.get());
}

std::string BrowserStorage::set(std::string_view key, std::string_view value) {
  const PageText failure(fs_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                                        static_cast<int>(value.size())));
  if (!failure) return {};
  // An empty answer means success to the caller, so a failure without text gets words of its own.
  return *failure.get() != '\0' ? std::string(failure.get()) : std::string("storage refused");
}

void BrowserStorage::remove(std::string_view key) {
  fs_storage_remove(key.data(), static_cast<int>(key.size()));
}

}  // namespace platform
