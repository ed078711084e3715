/*
 * Points file descriptor 2 at a temporary file while a callback runs, then reads that file back as
 * text, which can be split into debug log entries.
 */
#include "platform/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string_view>

#include "engine/core/Log.h"

namespace platform {

namespace {

// Puts the saved stderr back, also when `work` throws.
class Restore {
 public:
  explicit Restore(int saved) : saved_(saved) {}
  ~Restore() {
    // Text still buffered in stdio must leave before the descriptor changes back, or it would miss
    // the capture.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  int saved_;
};

std::string readAll(int fd) {
  std::string text;
  // Writing through the duplicated descriptor moved the file offset they share, so without this
  // rewind the read would start at the end.
  if (::lseek(fd, 0, SEEK_SET) != 0) return text;
  char chunk[4096];
  for (ssize_t got = 0; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace

std::string captureStderr(const std::function<void()>& work) {
  std::cerr.flush();
  std::fflush(stderr);
  // An anonymous temporary file (gone when closed), which every C library has, the browser's
  // in-memory one included.
  std::FILE* const file = std::tmpfile();
  const int memory = file == nullptr ? -1 : ::fileno(file);
  const int saved = memory < 0 ? -1 : ::dup(STDERR_FILENO);
  if (saved < 0 || ::dup2(memory, STDERR_FILENO) < 0) {
    if (saved >= 0) ::close(saved);
    if (file != nullptr) std::fclose(file);
    work();
    return {};
  }
  {
    // Its scope closes before readAll, so the destructor's flush has already reached the file.
    const Restore restore(saved);
    work();
  }
  std::string text = readAll(memory);
  std::fclose(file);
  return text;
}

void logLinesAtDebug(engine::Log& log, const std::string& prefix, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto newline = rest.find('\n');
    const std::string_view line = rest.substr(0, newline);
    // "a\n\nb" logs a, skips the empty line, logs b and then stops on an empty rest.
    rest = newline == rest.npos ? std::string_view() : rest.substr(newline + 1);
    if (!line.empty()) log.debug(prefix + std::string(line));
  }
}

}  // namespace platform
