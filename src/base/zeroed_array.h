#pragma once
// A fixed-size array of records whose default state is all zero bytes, reserved with calloc: the
// operating system hands out zero pages lazily, so a large table costs nothing until it is used.
// (The scene tables are 12 MB, and every workspace, test and CLI command makes one.)

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace wf {

template <typename T, std::size_t N>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T>, "records are copied as bytes");

 public:
  ZeroedArray() : data_(allocate()) {}
  ZeroedArray(const ZeroedArray& other) : data_(allocate()) { *this = other; }
  // Moving hands the memory over; a moved-from array is only assigned to or destroyed.
  ZeroedArray(ZeroedArray&&) noexcept = default;
  ZeroedArray& operator=(ZeroedArray&&) noexcept = default;
  ZeroedArray& operator=(const ZeroedArray& other) {
    if (this != &other) std::memcpy(data_.get(), other.data_.get(), sizeof(T) * N);
    return *this;
  }

  void swap(ZeroedArray& other) noexcept { data_.swap(other.data_); }

  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  T* begin() { return data_.get(); }
  T* end() { return data_.get() + N; }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + N; }
  static constexpr std::size_t size() { return N; }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  static T* allocate() {
    void* p = std::calloc(N, sizeof(T));
#if defined(__cpp_exceptions)
    if (!p) throw std::bad_alloc();
#else
    // Built without exceptions (the intro): no memory to start with is the end of the program.
    if (!p) std::abort();
#endif
    askForHugePages(p);
    return static_cast<T*>(p);
  }
  // Large tables (the texture stages, the scenes) are touched a megabyte at a time: in 2 MB pages
  // the first touch of a large picture costs a few faults instead of thousands. Only a hint; the
  // pages stay zero until written either way.
  static void askForHugePages(void* p) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if constexpr (sizeof(T) * N >= 2 * kHugePage) {
      const auto start = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
      const auto end = (reinterpret_cast<std::uintptr_t>(p) + sizeof(T) * N) & ~(kHugePage - 1);
      if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
  }
  std::unique_ptr<T[], Free> data_;
};

}  // namespace wf
