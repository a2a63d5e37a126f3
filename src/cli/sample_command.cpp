/*
 * Runs the command list of one sample and writes up to three views of it: the sound as WAV, the
 * commands as a text log and the waveform as PNG. The input is either a single sample or a pack
 * from which one index is chosen. All stages run once, after the index is set, and the outputs are
 * then taken from that one result.
 */
#include <cstdio>
#include <memory>

#include "base/file_io.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/png_file.h"
#include "cli/workspace_input.h"
#include "model/workspace.h"
#include "samplegen/sample_executor.h"
#include "samplegen/sample_files.h"

namespace wf::cli {

namespace {

constexpr OptionSpec kOptions[] = {
    {"-o", true}, {"--sample", true}, {"--log", true}, {"--waveform", true}};

constexpr int kViewWidth = 512, kViewHalfHeight = 64;

int runSample(std::span<const std::string> args) {
  const Arguments arguments(args, kOptions);
  if (arguments.positional().size() != 1) throw UsageError("sample wants one .wsm or .wsp file");
  const std::string& file = arguments.positional()[0];
  const auto wav = arguments.value("-o");
  const auto log = arguments.value("--log");
  const auto waveform = arguments.value("--waveform");
  // Checked before the file is read, since without an output the whole run would have no effect.
  if (!wav && !log && !waveform) throw UsageError("nothing to write: give -o, --log or --waveform");

  const FileContents contents = readWholeFile(file);
  if (!contents.ok) return reportFailure(file, contents.message);
  auto ws = std::make_unique<Workspace>();
  SampleGenerator& gen = ws->samples;
  // A pack holds all 255 samples; a single sample goes into sample 0.
  const bool pack = isSamplePackFile(file, contents.bytes.size());
  // An explicit --sample 0 is accepted for a single sample too, because that is the slot it goes
  // into.
  const std::optional<int> index = arguments.intValue("--sample", 0, kSampleSlots - 1);
  if (!pack && index.value_or(0) != 0) throw UsageError("--sample needs a sample pack (.wsp)");
  if (!reportOpen(file, openSamples(*ws, file, contents.bytes))) return kExitFailure;
  // The index has to be set before the stages run and before current() picks the slot.
  gen.currentSample = index.value_or(0);

  runAllStages(gen);
  reportDiagnostics(file, stageWarnings(gen));
  const SampleSlot& slot = gen.current();
  // Stages count from 0, so with a count of 3 the sound comes from stage 2.
  const int16_t* sound = gen.stage(slot.count - 1);
  if (wav) {
    // The outputs are written in turn, and the first failure ends the command; files written
    // before it stay.
    const Result written = writeFileAtomically(*wav, writeWav(sound, slot.length));
    if (!written.ok) return reportFailure(*wav, written.message);
  }
  if (log) {
    const Result written = writeFileAtomically(*log, writeSampleLog(gen));
    if (!written.ok) return reportFailure(*log, written.message);
  }
  if (waveform) {
    const std::vector<uint32_t> pixels =
        drawWaveform(gen, slot.count - 1, kViewWidth, kViewHalfHeight, 0, 256);
    // The view is twice the half height, 2 * 64 = 128 rows, and its row 0 becomes the bottom row
    // of the PNG.
    const Result written =
        writePng(*waveform, reinterpret_cast<const uint8_t*>(pixels.data()), kViewWidth,
                 2 * kViewHalfHeight, {.opaque = true, .bottomUp = true});
    if (!written.ok) return reportFailure(*waveform, written.message);
  }
  return kExitOk;
}

}  // namespace

const Command kSampleCommand = {
    "sample", "render a sample (.wsm) or one sample of a pack (.wsp) to WAV, log and waveform",
    "usage: wobbleforge-cli sample FILE.wsm [-o OUT.wav] [--log OUT.slog] [--waveform OUT.png]\n"
    "       wobbleforge-cli sample FILE.wsp --sample N [-o OUT.wav] [...]\n"
    "\n"
    "Runs the sample's command list and writes the sound of its last command as 16-bit mono\n"
    "44,100 Hz WAV, the command list as a text log, or the waveform view (512 x 128) as PNG.\n"
    "\n"
    "  -o OUT.wav        the sound\n"
    "  --sample N        the sample of a pack (default 0)\n"
    "  --log OUT.slog    one line per command: Sinus(440,255,0);\n"
    "  --waveform OUT.png the waveform view at zoom 256 from the start\n",
    runSample};

}  // namespace wf::cli
