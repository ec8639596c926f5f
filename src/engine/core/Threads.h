#pragma once

namespace engine {

// Whether this build can start threads. A WebAssembly build without thread
// support cannot: work meant for a worker runs where it is asked for instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool HAVE_THREADS = false;
#else
inline constexpr bool HAVE_THREADS = true;
#endif

}  // namespace engine
