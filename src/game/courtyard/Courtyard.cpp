#include "game/courtyard/Courtyard.h"

#include "engine/core/Engine.h"

// A first skeleton that links; the courtyard's behaviour lands in the next commits.
namespace game {

bool Courtyard::IsOpen(const engine::Engine& engine) {
  const Courtyard* courtyard = engine.find<Courtyard>();
  return courtyard != nullptr && courtyard->open_;
}
bool Courtyard::HoldsTheFinger(const engine::Engine&) {
  return false;
}
void Courtyard::OnFreePlayBtn() {}
void Courtyard::OnCourtyardHome() {}
void Courtyard::OnChainBtn() {}
void Courtyard::OnSpacingDown() {}
void Courtyard::OnSpacingUp() {}
void Courtyard::OnSaveBtn() {}
void Courtyard::OnLoadBtn() {}
void Courtyard::OnCloseShows() {}
void Courtyard::OnShowSlot(int) {}
void Courtyard::OnCard(int setUp) {
  chosen_ = setUp;
}
Courtyard::Placing Courtyard::place(int, glm::vec2) {
  return Placing::NothingChosen;
}
Courtyard::Placing Courtyard::mayStand(glm::vec2, int) const {
  return Placing::Blocked;
}
bool Courtyard::move(int, glm::vec2) {
  return false;
}
void Courtyard::remove(int) {}
void Courtyard::clear() {}
void Courtyard::ignite(int) {}
courtyard::PlacedCracker Courtyard::placedAt(int) const {
  return {};
}
const CourtyardFuse* Courtyard::fuseAt(int) const {
  return nullptr;
}
engine::SceneObject* Courtyard::pieceAt(int) const {
  return nullptr;
}
courtyard::Show Courtyard::show() const {
  return {};
}
void Courtyard::setShow(const courtyard::Show&) {}
std::optional<glm::vec2> Courtyard::groundUnder(glm::vec2) const {
  return std::nullopt;
}
void Courtyard::update() {}

}  // namespace game
