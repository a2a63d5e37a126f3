/*
 * Holds a compile-time table with one help entry per track command, placed so that a command's id
 * is also its index. The command box and fields can thus read an entry directly, without a search.
 * The assertion at the end ties the order of the table to the ids, so commands and help have to be
 * changed together.
 */
#pragma once
// What each track command does and what its four numbers mean, for the Tracker window's command
// box and fields: the names alone (SetSpd, CamITp, SldCam) tell a newcomer little.

#include <array>
#include <string_view>

#include "base/registry.h"
#include "timeline/track.h"

namespace wf::app {

struct TrackCommandHelp {
  int command;
  // Here p1 to p4 mean the row's four numbers; p1 is described by parameters[0].
  std::string_view text;
  // An entry written as {} leaves all four views empty.
  std::array<std::string_view, 4> parameters;  // "" where the number is not used
};

// The views point at string literals and stay valid for the whole run. The pace text contains a
// "×", which takes more than one byte in UTF-8, so a Latin-1 conversion would garble it. As an
// example of that entry, p1 = 10 makes a row last 640 milliseconds.
inline constexpr std::array<TrackCommandHelp, kTrackCommandCount> kTrackCommandHelp = {{
    {kCmdEmpty, "An empty row: nothing happens", {}},
    {kCmdSetScn, "Shows scene p1 (and ends a scene slide)", {"scene", "", "", ""}},
    {kCmdSetCam,
     "Takes the camera of slot p1 (and ends a camera slide)",
     {"camera slot", "", "", ""}},
    {kCmdSldCam,
     "Flies the camera from slot p1 to the slot of the next SldCam row, arriving there",
     {"camera slot to start from", "", "", ""}},
    {kCmdSldMat,
     "Slides material p1 towards material p2 until the next StopMat row for p1",
     {"material that changes", "material it slides towards", "", ""}},
    {kCmdSldScn,
     "Slides the objects of scene p1 towards the scene of the next SldScn row",
     {"scene to start from", "", "", ""}},
    {kCmdSldObj,
     "Slides object p1 of the shown scene towards object p2 of scene p3 until the next StopObj "
     "row for p1",
     {"object that moves", "object it slides towards", "scene of that object", ""}},
    {kCmdSetSpd,
     "Sets the pace: from here on a row lasts p1 × 64 milliseconds",
     {"pace (row length in 64 ms steps)", "", "", ""}},
    {kCmdStopObj, "Ends the SldObj slide of object p1", {"object", "", "", ""}},
    {kCmdStopMat, "Ends the SldMat slide of material p1", {"material", "", "", ""}},
    {kCmdCamITp,
     "How camera slides move: 0 eased, 1 linear, 2 or more a spline through the slots",
     {"interpolation (0 eased, 1 linear, 2+ spline)", "", "", ""}},
    {kCmdMatITp,
     "How material slides move: 0 eased, 1 or 2 linear",
     {"interpolation (0 eased, 1 or 2 linear)", "", "", ""}},
    {kCmdCamCap,
     "The camera follows objects: its aim follows object p1, its focus object p2",
     {"object the aim follows", "object the focus follows", "", ""}},
    {kCmdPAnim,
     "Freezes the animation clock (p1 not 0) or restarts it (p1 = 0)",
     {"0 restarts the clock, other values freeze it", "", "", ""}},
}};

static_assert(entriesStandAtTheirIds(kTrackCommandHelp, &TrackCommandHelp::command),
              "every track command's help stands at its own index");

}  // namespace wf::app
