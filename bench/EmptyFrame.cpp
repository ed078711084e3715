// The floor the game's window is measured against: a program of its own that opens an SDL2
// window with an OpenGL ES 3.0 context and, each frame, only clears it and swaps. It shares no
// code with the game, so nothing the game changes moves the floor.
//
//     empty_frame WIDTH HEIGHT FRAMES [SAMPLES]
//
// SAMPLES (default 1) asks for a multisampled framebuffer, so the floor can have the window the
// game has; a driver without it gives a plain one, and the line on stderr says which it got. It
// prints one line per frame on stdout, "<end> <work>": the steady clock at the frame's end and
// the frame's time, in seconds (the columns the game's FS_FRAME_LOG starts with), and on stderr
// one line naming the drawable, its samples, the video driver and the GL renderer. Frames are
// timed as the game's windowed benchmark times its own: up to the finished picture (glFinish),
// then the swap, with vsync off so the swap is the copy and not a wait for the display.

#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

int positive(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return (end != text && *end == '\0' && value > 0 && value < 100000) ? static_cast<int>(value) : 0;
}

const char* glString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text != nullptr ? text : "?";
}

// A window with an OpenGL ES 3.0 context of `samples` per pixel (1: none), or nothing.
bool openWindow(int width, int height, int samples, SDL_Window*& window, SDL_GLContext& context) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
  window =
      SDL_CreateWindow("empty frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return false;
  context = SDL_GL_CreateContext(window);
  if (context != nullptr) return true;
  SDL_DestroyWindow(window);
  window = nullptr;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool counted = argc == 4 || argc == 5;
  const int width = counted ? positive(argv[1]) : 0;
  const int height = counted ? positive(argv[2]) : 0;
  const int frames = counted ? positive(argv[3]) : 0;
  const int samples = argc == 5 ? positive(argv[4]) : 1;
  if (width == 0 || height == 0 || frames == 0 || samples == 0) {
    std::fprintf(stderr, "usage: empty_frame WIDTH HEIGHT FRAMES [SAMPLES]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "empty_frame: no display (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  if (!openWindow(width, height, samples, window, context) &&
      !(samples > 1 && openWindow(width, height, 1, window, context))) {
    std::fprintf(stderr, "empty_frame: no OpenGL ES 3.0 window (%s)\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(0);
  int drawableWidth = 0;
  int drawableHeight = 0;
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  GLint given = 0;
  glGetIntegerv(GL_SAMPLES, &given);
  const char* video = SDL_GetCurrentVideoDriver();
  std::fprintf(stderr, "empty_frame: drawable %dx%d, %d samples per pixel, video %s, GL %s\n",
               drawableWidth, drawableHeight, given > 0 ? given : 1, video != nullptr ? video : "?",
               glString(GL_RENDERER));

  // The lines are kept until the end, so that writing them is not part of any frame.
  std::vector<std::pair<double, double>> times;
  times.reserve(static_cast<std::size_t>(frames));
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    const Clock::time_point start = Clock::now();
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glFinish();
    SDL_GL_SwapWindow(window);
    const Clock::time_point end = Clock::now();
    times.emplace_back(seconds(end.time_since_epoch()), seconds(end - start));
    // The first frame goes out at once: a start-up measurement waits for it.
    if (frame == 0) {
      std::printf("%.6f %.7f\n", times[0].first, times[0].second);
      std::fflush(stdout);
    }
  }
  for (std::size_t i = 1; i < times.size(); ++i) {
    std::printf("%.6f %.7f\n", times[i].first, times[i].second);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
