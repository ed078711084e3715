/*
 * Provides desktop services to the engine: it hands web addresses to xdg-open, judges reachability
 * from the network interfaces, and reads the system clock and the local offset from UTC.
 */
#include "platform/DesktopAppServices.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

extern char** environ;

namespace platform {

void DesktopAppServices::openUrl(std::string_view url) {
  const bool web = url.starts_with("https://") || url.starts_with("http://");
  if (!web) {
    log_.warning("not opening \"" + std::string(url) + "\": only http and https addresses open");
    return;
  }
  std::string program = "xdg-open";
  std::string address(url);
  // The address travels as a single argument with no shell between, so characters such as & arrive
  // unchanged. argv needs writable strings, hence the local copies.
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so strerror takes status, not errno.
  const int status = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
  if (status != 0) {
    log_.warning("could not start xdg-open: " + std::string(std::strerror(status)));
    return;
  }
  // Where no browser is running, xdg-open runs the new one in the foreground until it quits, so
  // the frame loop must not wait for it. A thread of its own waits instead, so the opener leaves
  // no zombie behind.
  std::thread([child] {
    int exitStatus = 0;
    // A signal can interrupt the wait before the child has ended; only that case is retried.
    while (waitpid(child, &exitStatus, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

engine::Reachability DesktopAppServices::reachability() const {
  // A fixed answer, when set, takes the place of the interface scan.
  if (fixed_) return *fixed_;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return engine::Reachability::NotReachable;
  bool reachable = false;
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
    const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    // One running interface with an address, other than loopback, is enough; no remote host is
    // contacted.
    if (up && !loopback && entry->ifa_addr != nullptr) {
      reachable = true;
      break;
    }
  }
  freeifaddrs(interfaces);
  return reachable ? engine::Reachability::ViaLocalAreaNetwork : engine::Reachability::NotReachable;
}

std::chrono::system_clock::time_point DesktopAppServices::utcNow() const {
  return std::chrono::system_clock::now();
}

// The offset belongs to the given moment, so it follows daylight saving: a zone may give 3600 in
// winter and 7200 in summer.
std::chrono::seconds DesktopAppServices::utcOffset(std::chrono::system_clock::time_point at) const {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace platform
