#pragma once
// The texture table, the pixel stores in which the stages of the current texture live, and the
// working values that say which texture is being generated.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/lazy_slots.h"
#include "base/zeroed_array.h"
#include "texgen/texture_operations.h"

namespace wf {

inline constexpr int kTextureSlotCount = 255;
inline constexpr int kCommandEntryCount = 255;  // entry 0 is never used
inline constexpr int kMaxTextureSize = 1024;
inline constexpr int kStartTextureSize = 32;
inline constexpr int kTextureNameCapacity = 100;  // 99 characters and the terminator
inline constexpr int kCommandTextCapacity = 32;   // 31 characters and the terminator

inline constexpr std::size_t kGuardImageBytes = 4'194'304;  // one 1024 x 1024 image
inline constexpr std::size_t kStageStoreBytes = 100'000'000;
inline constexpr std::size_t kStageBytesBehindGuard = 95'805'696;
inline constexpr std::size_t kScratchBytes = 16'777'216;
inline constexpr std::size_t kScratchUsableBytes = kScratchBytes - kGuardImageBytes;

enum TextureKind : int32_t { kKindNormal = 0, kKindRenderTarget = 1, kKindDisplacementMap = 2 };

struct TextureCommand {
  int32_t operation = 0;
  std::array<int32_t, kMaxOperationParams> params{};
  std::array<char, kCommandTextCapacity> text{};

  std::string_view textView() const { return text.data(); }
  void setText(std::string_view t);
};

struct TextureSlot {
  std::array<char, kTextureNameCapacity> name{};
  int32_t kind = kKindNormal;
  int32_t size = kStartTextureSize;
  int32_t commandCount = 1;
  std::array<TextureCommand, kCommandEntryCount> commands{};

  std::string_view nameView() const { return name.data(); }
  void setName(std::string_view n);
  // A name read from a file: one holding control characters is refused (the name is left empty)
  // and false is returned, for the reader to report kRefusedNameMessage.
  bool setNameFromFile(std::string_view n);
  static constexpr std::string_view kRefusedNameMessage =
      "texture name with control characters; the name is left empty";
};

// Two slots define the same texture: name, kind, size and the commands in use (entries past the
// count are leftovers that no file holds).
bool sameDefinition(const TextureSlot& a, const TextureSlot& b);

// How many stages a command list may have at edge length `size` so that stages 0 to n all lie in
// the store: 21 at 1024, 90 at 512, the full 255 at 256 and below. Commands beyond it are refused.
int maxCommandCount(int size);

struct TextureWorkingValues {
  int currentSlot = 0;
  int size = kStartTextureSize;
  int commandCount = 1;  // while a list runs: the stage the next command runs in
  // While command k is being changed ("Change" until "OK") the working count is k and the whole
  // list's count waits here; 0 when no command is being changed.
  int changedListCount = 0;
  int shownStage = 1;
  std::array<int, kMaxOperationParams + 1> registers{};  // 1-based; [0] unused
};

// The texture table and everything that generating the current texture works on.
class TextureStore {
 public:
  // Every slot, the last one included, starts as an empty 32 x 32 texture, so each slot behaves the
  // same in every list and command.
  // Made when first written: most workspaces use few of their slots.
  LazySlots<TextureSlot, kTextureSlotCount> slots;
  TextureWorkingValues working;
  OperationDefaults defaults;

  TextureSlot& currentSlot() { return slots[working.currentSlot]; }
  const TextureSlot& currentSlot() const { return slots[working.currentSlot]; }

  bool changingCommand() const { return working.changedListCount > 0; }
  // The count of the current slot's whole list, also while one of its commands is being changed:
  // what files, undo and statistics hold, never the temporary count of a change.
  int listedCommandCount() const {
    return changingCommand() ? working.changedListCount : working.commandCount;
  }
  // Slot t as a file holds it: the current slot with its working size and its whole list.
  TextureSlot storedSlot(int t) const;

  // Stage k (k >= -1) of the current texture at the working size; stage -1 is the guard image.
  uint8_t* stage(int k);
  const uint8_t* stage(int k) const;
  // The last stage of the list that lies in the store: the list's end, or the last that fits at a
  // size whose stages do not all fit (the commands behind it are kept but do not run).
  int lastStage() const;
  // The pixels of the shown stage; a shown stage past the store shows the last stage in it.
  const uint8_t* shownPixels() const;
  // The scratch images behind the scratch area's guard region.
  uint8_t* scratch() { return scratch_.data() + kGuardImageBytes; }

  // Store the working size and the whole list's count into the current slot, make `slot` current,
  // load its values. Leaving a slot ends a change of one of its commands, keeping the command as
  // it was; staying on it keeps the change going.
  // False, changing nothing, for a slot outside 0 .. 254 (object records can name texture 255).
  bool switchSlot(int slot);

  // Registers hold 0 to 255 whatever is put in; j is 1 to 7.
  void setRegister(int j, int value) {
    working.registers[j] = value < 0 ? 0 : (value > 255 ? 255 : value);
  }
  int reg(int j) const { return working.registers[j]; }

 private:
  ZeroedArray<uint8_t, kStageStoreBytes> stages_;
  ZeroedArray<uint8_t, kScratchBytes> scratch_;
};

}  // namespace wf
