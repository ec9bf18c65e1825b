#pragma once

// The coroutine library. The browser build's standard library has only the experimental one;
// its compiler accepts that one's traits, so its names are brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
