#pragma once
// The text form of one texture: size, kind, name and one line per command. It is the body of
// ".wtx" files and of every texture entry in a pack.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/diagnostic.h"
#include "base/text_scan.h"
#include "texgen/texture_store.h"

namespace wf {

inline constexpr std::string_view kUnknownCommandMessage = "unknown command";

// A slot as a script: its size, kind, name and commands.
std::string writeTextureScript(const TextureSlot& slot);
// The current slot as a file holds it (working size, whole list).
std::string writeTextureScript(const TextureStore& store);

// Reads the first script at or behind `position` into the current slot: sets the working and slot
// size (clamped to 1 .. 1024), kind and name, and appends the commands at the working command
// count. It neither clears nor regenerates; callers set the count to 1 first and regenerate after.
// Command lines beyond what the slot holds at that size are dropped and reported. A reader of a
// larger text passes its line counter, so line numbers count from the start of that text.
ReadResult readTextureScript(TextureStore& store, std::string_view text, std::size_t position = 0,
                             TextLines* lines = nullptr);

}  // namespace wf
