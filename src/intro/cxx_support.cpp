// What the intro's C++ needs of a C++ runtime library, so that it links none: the shared library
// would cost its name, its versioned imports and, worse, every copy of a standard function the
// intro holds that the library also defines (the linker must export those and keep them).
// Memory comes from malloc; the library's error paths, which the intro never takes in a working
// run, say what failed and end it; a function's static is set up once, under a lock.

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

[[noreturn]] void stop(const char* why) {
  std::fprintf(stderr, "intro: %s\n", why);
  std::abort();
}

void* allocated(std::size_t bytes) {
  void* p = std::malloc(bytes ? bytes : 1);
  if (!p) stop("out of memory");
  return p;
}

void* allocated(std::size_t bytes, std::align_val_t alignment) {
  const auto a = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a multiple of the alignment.
  void* p = std::aligned_alloc(a, std::max(a, (bytes + a - 1) / a * a));
  if (!p) stop("out of memory");
  return p;
}

// Recursive: a static's set-up may set up another static.
pthread_mutex_t staticsLock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

}  // namespace

void* operator new(std::size_t bytes) {
  return allocated(bytes);
}
void* operator new[](std::size_t bytes) {
  return allocated(bytes);
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
  return allocated(bytes, alignment);
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
  return allocated(bytes, alignment);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

// A function's static: the first byte of its guard says it is set up. The compiled code reads
// that byte first and calls acquire only while it is clear; acquire returns 1 when the caller is
// to set the static up (release follows, or abort if the set-up failed).
extern "C" int __cxa_guard_acquire(uint64_t* guard) {
  if (__atomic_load_n(reinterpret_cast<uint8_t*>(guard), __ATOMIC_ACQUIRE)) return 0;
  pthread_mutex_lock(&staticsLock);
  if (__atomic_load_n(reinterpret_cast<uint8_t*>(guard), __ATOMIC_ACQUIRE)) {
    pthread_mutex_unlock(&staticsLock);
    return 0;
  }
  return 1;
}
extern "C" void __cxa_guard_release(uint64_t* guard) {
  __atomic_store_n(reinterpret_cast<uint8_t*>(guard), 1, __ATOMIC_RELEASE);
  pthread_mutex_unlock(&staticsLock);
}
extern "C" void __cxa_guard_abort(uint64_t*) {
  pthread_mutex_unlock(&staticsLock);
}

// The standard headers' error paths, which a build without exceptions calls instead of throwing.
namespace std {
void __throw_bad_alloc() {
  stop("out of memory");
}
void __throw_bad_array_new_length() {
  stop("out of memory");
}
void __throw_bad_function_call() {
  stop("an empty function was called");
}
void __throw_length_error(const char* what) {
  stop(what);
}
void __throw_logic_error(const char* what) {
  stop(what);
}
void __throw_out_of_range(const char* what) {
  stop(what);
}
void __throw_out_of_range_fmt(const char* what, ...) {
  stop(what);
}
void __throw_invalid_argument(const char* what) {
  stop(what);
}
void __throw_system_error(int) {
  stop("a system call of the threads failed");
}
void terminate() noexcept {
  stop("terminated");
}
}  // namespace std
