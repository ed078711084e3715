/*
 * Picks the reason a load fails, if any: being offline outranks the custom message, which outranks
 * missing fill.
 */
#include "platform/ads/NetworkContext.h"

namespace platform::simulated {

std::optional<std::string> NetworkContext::loadFailure() const {
  if (!online()) return std::string(kNoNetworkMessage);
  if (!options.loadFailureMessage.empty()) return options.loadFailureMessage;
  if (!options.fill) return std::string(kNoFillMessage);
  return std::nullopt;
}

}  // namespace platform::simulated
