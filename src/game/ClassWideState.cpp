#include "game/ClassWideState.h"

namespace game {

namespace {

// Made on the first registration, so it is there before any registrar of any source file and
// outlives them all.
std::vector<ClassWideValue*>& registry() {
  static std::vector<ClassWideValue*> values;
  return values;
}

}  // namespace

ClassWideValue::ClassWideValue(std::string_view name) : name_(name) {
  registry().push_back(this);
}

ClassWideValue::~ClassWideValue() {
  std::erase(registry(), this);
}

const std::vector<ClassWideValue*>& classWideValues() {
  return registry();
}

void resetClassWideState() {
  for (ClassWideValue* value : registry())
    value->reset();
}

}  // namespace game
