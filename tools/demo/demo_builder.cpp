// Builds examples/demo.wsc, the example demo, from readable code so every number in it can be
// reviewed and rebuilt: six scenes with backdrops, moving cameras, clones, a control group,
// feedback through a render target, landscapes on height maps, text in the program's font,
// materials with two texture stages, and a track that follows the beat of examples/demo.mod.
//   usage: demo_builder OUT.wsc

#include <cstdio>
#include <memory>

#include "base/file_io.h"
#include "demo_parts.h"
#include "pack/complex_pack.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_builder OUT.wsc\n");
    return 2;
  }
  auto ws = std::make_unique<wf::Workspace>();
  wf::demo::textures(*ws);
  wf::demo::materials(*ws);
  wf::demo::scenes(*ws);
  wf::demo::cameras(*ws);
  wf::demo::track(*ws);
  const wf::Result written = wf::writeFileAtomically(argv[1], wf::writePack(*ws));
  if (!written.ok) {
    std::fprintf(stderr, "demo_builder: %s: %s\n", argv[1], written.message.c_str());
    return 1;
  }
  return 0;
}
