#pragma once
// The texture editor's edits of the current slot's command list, without any window: append the
// previewed operation, change one command and re-run those behind it, insert and delete with the
// stage numbers the moved commands name kept on their pictures, clear. Each keeps the stages in
// step with the list, so the last stage is always the finished texture.

#include "base/random_generator.h"
#include "base/result.h"
#include "texgen/texture_generator.h"

namespace wf {

inline constexpr std::string_view kFullListMessage =
    "The command list is full: at this texture size it holds no further command.";

// Runs `operation` into stage n with the parameters in the registers (the live preview).
void previewOperation(TextureGenerator& gen, RandomGenerator& random, int operation);

// "OK": the previewed operation (its parameters in the registers, a "DrwTxt" text already in
// entry n) becomes command n, keeping the previewed picture; a group header appends nothing. While
// changing, the command being changed is replaced (a group header keeps it) and the commands behind
// it run again, which ends the change. Refused, changing nothing, when the list is full.
Result commitCommand(TextureGenerator& gen, RandomGenerator& random, int operation);

// "Change": command k (1 .. n - 1) is previewed again with its own parameters in stage k; the
// working count becomes k until commitCommand ends the change, the whole list's count waiting in
// the working values (so files and undo still see the whole list). The registers end as command
// k's.
void beginChange(TextureGenerator& gen, RandomGenerator& random, int k);

// Ends a change by keeping the command as it was and running the commands behind it again; the
// list is as before "Change". Nothing happens when no command is being changed.
void finishChange(TextureGenerator& gen, RandomGenerator& random);

// "Insert": an "Empty" command goes in before command k (1 .. n - 1), the commands from k on move
// one place up, and the stage numbers they name that pointed at k or later follow; the whole list
// runs again without clearing stages 0 and 1 first. Refused when the list is full.
Result insertCommand(TextureGenerator& gen, RandomGenerator& random, int k);

// "Delete": command k (1 .. n - 1) goes, the commands behind it move down, the stage numbers they
// name above k follow; the list is regenerated from cleared stages.
void deleteCommand(TextureGenerator& gen, RandomGenerator& random, int k);

// "Clear All": no commands are left and stages 0 and 1 are cleared.
void clearCommands(TextureGenerator& gen);

}  // namespace wf
