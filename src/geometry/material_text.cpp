/*
 * Turns a material into one line of comma-separated whole numbers followed by its name, and reads
 * such a line back. Both writers share one number formatter, whose order must match the indexes
 * setMaterialNumbers uses. The reader steps from comma to comma, stores all the numbers together,
 * then looks for the name. Malformed input yields diagnostics, and a bad or absent name leaves the
 * old one standing.
 */
#include "geometry/material_text.h"

#include <algorithm>

#include "base/arithmetic.h"
#include "base/file_names.h"
#include "base/printable.h"
#include "base/text_scan.h"

namespace wf {

namespace {

// Colours go out as 64ths: 0.5 is written as 32 and reads back as exactly 0.5. The last number
// gets a comma too, which the reader needs to find the name.
std::string numbers(const Material& m) {
  std::string out;
  auto put = [&out](int v) {
    out += std::to_string(v);
    out += ',';
  };
  for (const Color4* c : {&m.diffuse, &m.specular, &m.ambient}) {
    put(truncToInt(c->r * 64.0));
    put(truncToInt(c->g * 64.0));
    put(truncToInt(c->b * 64.0));
  }
  put(truncToInt(m.power));
  put(m.displaceMap);
  put(m.displaceDepth);
  put(m.stage1Type);
  put(m.stage1Texture);
  put(m.stage2Type);
  put(m.stage2Texture);
  return out;
}

}  // namespace

void setMaterialNumbers(Material& m, const int32_t (&v)[kMaterialNumbers]) {
  Color4* colours[3] = {&m.diffuse, &m.specular, &m.ambient};
  for (int c = 0; c < 3; ++c) {
    colours[c]->r = static_cast<float>(v[3 * c] / 64.0);
    colours[c]->g = static_cast<float>(v[3 * c + 1] / 64.0);
    colours[c]->b = static_cast<float>(v[3 * c + 2] / 64.0);
  }
  m.power = static_cast<float>(v[9]);
  m.displaceMap = v[10];
  m.displaceDepth = v[11];
  // The cast keeps the low eight bits: 256 is stored as 0 and -1 as 255.
  m.stage1Type = static_cast<uint8_t>(v[12]);
  m.stage1Texture = static_cast<uint8_t>(v[13]);
  m.stage2Type = static_cast<uint8_t>(v[14]);
  m.stage2Texture = static_cast<uint8_t>(v[15]);
}

std::string writeMaterialLine(const Material& m) {
  return numbers(m) + "mname=" + m.name.data() + ";\n";
}

std::string writeMaterialCommentLine(const Material& m) {
  return numbers(m) + "//mname=" + m.name.data() + ";\n";
}

ReadResult readMaterialLine(Material& m, std::string_view text, std::size_t position,
                            TextLines* lines) {
  ReadResult result;
  TextLines own(text);
  auto lineOf = [&](std::size_t at) { return (lines ? *lines : own).lineOf(at); };
  int32_t v[kMaterialNumbers];
  std::size_t at = position;
  bool cutShort = false;
  for (int k = 0; k < kMaterialNumbers; ++k) {
    if (k > 0) {
      const std::size_t comma = text.find(',', at);
      if (comma == kNotFound) {
        // One report for the line, however many numbers it lacks.
        if (!cutShort) {
          result.diagnostics.push_back({Diagnostic::Severity::kProblem, lineOf(at),
                                        "material line cut short; missing numbers read as 0"});
        }
        cutShort = true;
        // From the end of the text no further comma is found, so the later rounds and the name
        // search find nothing either.
        at = text.size();
      } else {
        at = comma + 1;
      }
    }
    v[k] = scanNumber(text, at).value;
  }
  setMaterialNumbers(m, v);

  // Here `at` still marks the start of the sixteenth number, so this is the comma that ends it.
  // The search for "mname=" from there also passes over the "//" of the comment form.
  const std::size_t comma = text.find(',', at);
  const std::size_t lineEnd = text.find('\n', at);
  const std::size_t nameMarker = comma == kNotFound ? kNotFound : text.find("mname=", comma + 1);
  // The name must stand on this line; a line without one keeps the name it had.
  if (nameMarker != kNotFound && (lineEnd == kNotFound || nameMarker < lineEnd)) {
    const std::size_t start = nameMarker + 6;
    std::size_t end = text.find(';', start);
    if (end == kNotFound || (lineEnd != kNotFound && end > lineEnd)) {
      end = lineEnd == kNotFound ? text.size() : lineEnd;
    }
    const std::string_view name = text.substr(start, std::min<std::size_t>(end - start, 99));
    if (hasControlCharacters(name)) {
      result.diagnostics.push_back({Diagnostic::Severity::kWarning, lineOf(at),
                                    "material name with control characters; the name is kept"});
    } else {
      // Clearing the whole array first leaves no tail of a longer old name behind the new one.
      std::fill(m.name.begin(), m.name.end(), '\0');
      std::copy(name.begin(), name.end(), m.name.begin());
    }
  } else {
    result.diagnostics.push_back({Diagnostic::Severity::kProblem, lineOf(at),
                                  "material line without \"mname=\"; the name is kept"});
  }
  result.end = lineEnd == kNotFound ? text.size() : lineEnd + 1;
  return result;
}

std::string materialFileName(std::string_view chosen) {
  return withDefaultExtension(chosen, ".wmt");
}

}  // namespace wf
