#pragma once

// The coroutine library under the standard names. Older C++ libraries (the one the browser build
// compiles against) ship it only as the experimental header, where the compiler looks for it too.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
