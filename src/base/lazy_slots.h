#pragma once
// A fixed table of N records, each made when first written. Most workspaces use few of their
// texture slots and samples, and clearing megabytes of records for every workspace, test and CLI
// command costs more than the work many of them do. A record never written reads as a fresh one.

#include <array>
#include <cstddef>
#include <memory>

namespace wf {

template <typename T, std::size_t N>
class LazySlots {
 public:
  LazySlots() = default;
  LazySlots(LazySlots&&) noexcept = default;
  LazySlots& operator=(LazySlots&&) noexcept = default;

  T& operator[](std::size_t i) {
    if (!slots_[i]) slots_[i] = std::make_unique<T>();
    return *slots_[i];
  }
  const T& operator[](std::size_t i) const {
    static const T fresh{};
    return slots_[i] ? *slots_[i] : fresh;
  }
  static constexpr std::size_t size() { return N; }

 private:
  std::array<std::unique_ptr<T>, N> slots_;
};

}  // namespace wf
