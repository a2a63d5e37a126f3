/*
 * Moves size and command count between the texture table and the working values, and finds a
 * stage's pixels in the stage store. The working values can differ from the current slot:
 * switchSlot writes them back, storedSlot puts them into a copy. Stage addresses depend on the
 * working size, so a pointer from stage no longer fits after that size changes.
 */
#include "texgen/texture_store.h"

#include <algorithm>
#include <cstring>

#include "base/printable.h"

namespace wf {

namespace {
template <std::size_t N>
void copyTerminated(std::array<char, N>& dst, std::string_view src) {
  const std::size_t n = std::min(src.size(), N - 1);
  std::copy_n(src.data(), n, dst.data());
  // Sets the terminator and clears the tail of a longer earlier string.
  std::fill(dst.begin() + static_cast<std::ptrdiff_t>(n), dst.end(), '\0');
}
}  // namespace

void TextureCommand::setText(std::string_view t) {
  copyTerminated(text, t);
}
void TextureSlot::setName(std::string_view n) {
  copyTerminated(name, n);
}

bool sameDefinition(const TextureSlot& a, const TextureSlot& b) {
  if (a.nameView() != b.nameView() || a.kind != b.kind || a.size != b.size ||
      a.commandCount != b.commandCount) {
    return false;
  }
  // The counts are equal here, so one bound serves both slots. A count of 0 is raised to 1, which
  // compares nothing.
  const int n = std::clamp(a.commandCount, 1, kCommandEntryCount);
  return std::equal(a.commands.begin() + 1, a.commands.begin() + n, b.commands.begin() + 1,
                    [](const TextureCommand& c, const TextureCommand& d) {
                      return c.operation == d.operation && c.params == d.params &&
                             c.textView() == d.textView();
                    });
}

bool TextureSlot::setNameFromFile(std::string_view n) {
  const bool usable = !hasControlCharacters(n);
  setName(usable ? n : std::string_view());
  return usable;
}

int maxCommandCount(int size) {
  const std::size_t stageBytes = static_cast<std::size_t>(size) * size * 4;
  // At 1024 a stage takes 4,194,304 bytes, so 22 fit: stages 0 to 21.
  const std::size_t stages = kStageBytesBehindGuard / stageBytes;  // stages 0 .. stages-1
  return static_cast<int>(std::min<std::size_t>(stages - 1, kCommandEntryCount));
}

uint8_t* TextureStore::stage(int k) {
  return stages_.data() + kGuardImageBytes +
         static_cast<std::ptrdiff_t>(working.size) * working.size * 4 * k;
}

const uint8_t* TextureStore::stage(int k) const {
  return const_cast<TextureStore*>(this)->stage(k);
}

int TextureStore::lastStage() const {
  return std::min(working.commandCount, maxCommandCount(working.size));
}

const uint8_t* TextureStore::shownPixels() const {
  return stage(std::clamp(working.shownStage, 0, maxCommandCount(working.size)));
}

TextureSlot TextureStore::storedSlot(int t) const {
  TextureSlot slot = slots[t];
  if (t == working.currentSlot) {
    slot.size = working.size;
    slot.commandCount = listedCommandCount();
  }
  return slot;
}

bool TextureStore::switchSlot(int slot) {
  if (slot < 0 || slot >= kTextureSlotCount) return false;
  TextureSlot& old = currentSlot();
  old.size = working.size;
  // Must run before changedListCount is cleared: while command 3 of a list with count 8 is being
  // changed, this stores 8, not 3.
  old.commandCount = listedCommandCount();
  if (slot == working.currentSlot) return true;
  working.changedListCount = 0;
  working.currentSlot = slot;
  working.size = slots[slot].size;
  working.commandCount = slots[slot].commandCount;
  return true;
}

}  // namespace wf
