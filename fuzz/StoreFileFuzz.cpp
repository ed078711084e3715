// Any bytes as the store file: the game opens it (moving a damaged file aside) or refuses it with
// a storage error, and a store it opened takes a write that the next start reads back.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/SqlitePreferenceBackend.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  return fuzzFolder("store");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = folder() / "prefs.sqlite3";
  for (const auto& entry : fs::directory_iterator(folder()))
    fs::remove_all(entry.path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Log log;
  try {
    {
      platform::SqlitePreferenceBackend backend(file, log);
      engine::PreferenceStore store(backend);
      store.setDiagnostics(log, [] { return std::chrono::system_clock::time_point{}; });
      (void)store.getString("CurrentTheme");
      store.setInt("Coins", store.getInt("Coins") == 4711 ? 4712 : 4711);
      store.flush();
    }
    platform::SqlitePreferenceBackend reopened(file, log);
    const engine::PreferenceStore store(reopened);
    const std::int32_t coins = store.getInt("Coins");
    if (coins != 4711 && coins != 4712) __builtin_trap();
  } catch (const platform::StorageError&) {
    // A file SQLite cannot work with at all is the one refusal the game makes (exit 1).
  }
  return 0;
}
