/*
 * Loads a pack or a single scene layer into a workspace, prepares clones, camera and clock, then
 * builds the wanted objects one at a time and streams each as OBJ text to the output. The builder
 * works on the scene's current object and reuses one vertex array, so each mesh is written before
 * the next is built. The output is committed once, after the loop.
 */
#include <memory>

#include "base/file_io.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/obj_writer.h"
#include "cli/workspace_input.h"
#include "geometry/clones.h"
#include "geometry/scene_text.h"
#include "model/workspace.h"
#include "workspace/texture_regeneration.h"

namespace wf::cli {

namespace {

constexpr OptionSpec kOptions[] = {
    {"-o", true}, {"--scene", true}, {"--object", true}, {"--clock", true}};

int runMesh(std::span<const std::string> args) {
  const Arguments arguments(args, kOptions);
  if (arguments.positional().size() != 1) throw UsageError("mesh wants one scene file");
  const std::string& file = arguments.positional()[0];
  const std::string output = arguments.required("-o");
  // Checked here against the table's capacity only; the pack's own scene count is known after
  // loading and is checked then.
  const int scene = arguments.intValue("--scene", 0, kSceneCount - 1).value_or(0);
  const std::optional<int> only = arguments.intValue("--object", 0, kMaxObjects - 1);

  const FileContents contents = readWholeFile(file);
  if (!contents.ok) return reportFailure(file, contents.message);
  auto workspace = std::make_unique<Workspace>();
  SceneTables& tables = workspace->scenes;
  if (looksLikePack(contents.bytes)) {
    if (!openPackBytes(*workspace, file, contents.bytes, std::nullopt)) return kExitFailure;
    if (scene >= tables.sceneCount) {
      throw UsageError("--scene " + std::to_string(scene) + ": the pack has " +
                       std::to_string(tables.sceneCount) + " scenes");
    }
    // Must be set before tables.current() is taken below, which picks the scene to build.
    tables.currentScene = static_cast<uint8_t>(scene);
    // Landscapes read their heights from textures: only those are regenerated.
    regenerateSlots(*workspace, file, slotsReadByMeshes(*workspace, scene));
  } else {
    // A scene layer holds one scene, read into scene 0.
    if (scene != 0) throw UsageError("a scene layer has only scene 0");
    if (!reportOpen(file, openSceneLayer(*workspace, file, contents.bytes))) return kExitFailure;
  }
  Scene& s = tables.current();
  // Compared with the object count as loaded, before clones are expanded.
  if (only && *only >= s.objectCount) {
    throw UsageError("--object " + std::to_string(*only) + ": the scene has " +
                     std::to_string(s.objectCount) + " objects");
  }

  // Clones, view rotation and clock are all set up before the first build, since the loop below
  // only changes the current object.
  expandClones(tables, workspace->random);
  CameraState& cameras = workspace->cameras;
  cameras.rotation = deriveViewRotation(cameras.current);
  MeshBuilder& builder = workspace->meshes;
  builder.state.clock = arguments.doubleValue("--clock").value_or(0.0);

  ObjWriter obj;
  AtomicFileWriter out(output);
  // The first takeText() holds the writer's opening comment line, so a scene with nothing to build
  // still yields a file with that line.
  out.write(obj.takeText());
  const int selected = s.currentObject;
  for (int i = 0; i < s.objectCount; ++i) {
    // An object named with --object is built whatever its kind; without the option, kinds that
    // draw no mesh are skipped.
    if (only ? i != *only : !drawsMesh(s.objects[i].kind)) continue;
    s.currentObject = static_cast<uint8_t>(i);
    builder.buildCurrentObject(workspace->meshSources());
    // An oversized object is only a warning: the others are still written and the exit status
    // stays 0. It never reaches addObject, so face numbering is unaffected: after a 6-vertex
    // object the next one written starts at 7.
    if (builder.tooLarge()) {
      warn(file, "object " + std::to_string(i) + " needs more than " +
                     std::to_string(kVertexCapacity) + " vertices; left out");
    }
    obj.addObject(objectName(i, s.objects[i].kind), builder.vertices);
    if (!out.write(obj.takeText())) break;
  }
  // The loop used currentObject as its cursor; this puts back the scene's own selection.
  s.currentObject = static_cast<uint8_t>(selected);
  const Result written = out.commit();
  if (!written.ok) return reportFailure(output, written.message);
  return kExitOk;
}

}  // namespace

const Command kMeshCommand = {
    "mesh", "build the meshes of a scene layer (.wsl) or pack (.wsc) as Wavefront OBJ",
    "usage: wobbleforge-cli mesh FILE -o OUT.obj [--scene S] [--object N] [--clock T]\n"
    "\n"
    "Reads a scene layer into scene 0, or a pack (with its cameras, materials and regenerated\n"
    "textures, which landscapes read), expands the clones of scene S and builds every drawn object "
    "(or\n"
    "object N only) as the frame loop builds it with the current camera. Each object becomes an\n"
    "\"o\" group; every vertex of its triangle list is written in order (v: the stored\n"
    "camera-space position x', z', y'; vt; vn) with one \"f\" per triangle, nothing welded.\n"
    "\n"
    "  -o OUT.obj   where to write the meshes\n"
    "  --scene S    the scene of a pack (default 0)\n"
    "  --object N   only object N\n"
    "  --clock T    the animation clock animated modifiers read (default 0)\n",
    runMesh};

}  // namespace wf::cli
