#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The words of a declaration, without template arguments and without what follows its name:
// "static inline engine::Ref<SoundManager> selfObj;" gives static, inline, engine::Ref, selfObj.
std::vector<std::string> declarationWords(const std::string& line) {
  std::string head;
  int depth = 0;
  for (const char c : line.substr(0, line.find_first_of("={;"))) {
    if (c == '<') ++depth;
    if (depth == 0) head += c;
    if (c == '>') --depth;
  }
  std::istringstream words(head);
  std::vector<std::string> out;
  for (std::string word; words >> word;)
    out.push_back(word);
  return out;
}

// A static data member that a run can change: not a function, neither const nor constexpr.
bool declaresClassWideValue(const std::vector<std::string>& words) {
  if (words.size() < 3 || words.front() != "static") return false;
  static constexpr std::array<const char*, 5> kNotAValue = {"constexpr", "const", "using", "class",
                                                            "struct"};
  const std::string& name = words.back();
  if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
      std::string::npos) {
    return false;  // a macro's body, say
  }
  for (const std::string& word : words) {
    if (word.find('(') != std::string::npos) return false;
    for (const char* other : kNotAValue) {
      if (word == other) return false;
    }
  }
  return true;
}

// Every class-wide value the game declares in a header has its reset registered on the next
// line, so a new run cannot inherit it from the last one.
TEST(ClassWideDeclarationsTest, EveryClassWideValueOfTheGameRegistersItsReset) {
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(FS_SOURCE_DIR) / "src" / "game")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream file(entry.path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
      lines.push_back(line);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string> words = declarationWords(lines[i]);
      if (!declaresClassWideValue(words)) continue;
      ++found;
      const std::string& name = words.back();
      const std::string next = i + 1 < lines.size() ? lines[i + 1] : "";
      const bool registered = next.find("FS_CLASS_WIDE(") != std::string::npos &&
                              next.find(", " + name + ");") != std::string::npos;
      EXPECT_TRUE(registered) << entry.path().string() << ":" << i + 1 << ": " << name
                              << " has no FS_CLASS_WIDE on the next line";
    }
  }
  EXPECT_GT(found, 0) << "no class-wide value found: the scan is broken";
}

}  // namespace
