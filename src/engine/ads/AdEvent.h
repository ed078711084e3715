#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What the ad networks hand to event handlers along with the ad that raised the event.
struct AdEventArgs {};

struct AdFailedToLoadEventArgs {
  std::string message;  // the network's own wording, for the log
};

// A full-screen ad that could not be presented.
struct AdErrorEventArgs {
  std::string message;
};

// What an impression earned, as the network reports it.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

struct AdValueEventArgs {
  AdValue value;
};

// The reward a rewarded ad grants once it has been watched far enough.
struct Reward {
  std::string type;
  double amount = 0;
};

// An event of an ad: handlers run in the order they were added, each with the ad and the
// event's arguments. Only the network raises events, and only in the frame's ad step.
template <class Sender, class Args>
class AdEvent {
 public:
  using Handler = std::function<void(Sender&, const Args&)>;

  void add(Handler handler) { handlers_.push_back({std::move(handler), {}, false}); }

  // A controller's own handler. Ads outlive the scenes that asked for them (the network owns
  // them), so the handler is skipped once its controller has been destroyed.
  template <class Owner>
  void add(Owner& owner, void (Owner::*handler)(Sender&, const Args&)) {
    Owner* target = &owner;
    handlers_.push_back(
        {[target, handler](Sender& sender, const Args& args) { (target->*handler)(sender, args); },
         owner.lifetime().watch(), true});
  }

  void raise(Sender& sender, const Args& args) const {
    // By index and by copy: a handler may add handlers to this very event.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
      const Entry entry = handlers_[i];
      if (entry.watched && entry.owner.expired()) continue;
      entry.handler(sender, args);
    }
  }

  std::size_t size() const { return handlers_.size(); }

 private:
  struct Entry {
    Handler handler;
    std::weak_ptr<char> owner;
    bool watched;
  };
  std::vector<Entry> handlers_;
};

}  // namespace engine
