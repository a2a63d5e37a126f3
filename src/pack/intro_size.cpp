#include "pack/intro_size.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "pack/elf_file.h"
#include "texgen/texture_operations.h"

namespace wf {

namespace {

struct Section {
  std::string name, file;
  uint64_t address;
  std::size_t bytes;
};

bool startsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

// The input sections the link kept, from the memory map behind its header. An entry is its name
// and then (on the same line, or on the next when the name is long) address, size and file.
std::vector<Section> keptSections(std::string_view map) {
  std::vector<Section> sections;
  const std::size_t start = map.find("Linker script and memory map");
  if (start == std::string_view::npos) return sections;
  std::string pending;
  for (std::size_t at = start; at < map.size();) {
    const std::size_t end = std::min(map.find('\n', at), map.size());
    const std::string line(map.substr(at, end - at));
    at = end + 1;
    char name[512] = {}, file[1024] = {};
    unsigned long long address = 0, size = 0;
    if (line.size() > 1 && line[0] == ' ' && line[1] == '.') {
      const int fields =
          std::sscanf(line.c_str(), " %511s %llx %llx %1023s", name, &address, &size, file);
      if (fields == 1) {
        pending = name;  // its address, size and file follow on the next line
      } else if (fields == 4) {
        sections.push_back({name, file, address, static_cast<std::size_t>(size)});
        pending.clear();
      }
    } else if (!pending.empty()) {
      if (std::sscanf(line.c_str(), " %llx %llx %1023s", &address, &size, file) == 3) {
        sections.push_back({pending, file, address, static_cast<std::size_t>(size)});
      }
      pending.clear();
    }
  }
  return sections;
}

// Each object's defined symbols, from `nm -A --defined-only --format=posix` ("lib.a[member.o]:
// name type value"): the object named as the map names it ("lib.a(member.o)"). The first object
// to define a symbol keeps it (the pack's tables come before the defaults they replace). A weak
// definition (an inline function, a template) that several objects make has no home among them.
std::map<std::string, std::string, std::less<>> objectsOfSymbols(std::string_view listing) {
  struct Home {
    std::string object;
    bool weak = false;
    bool shared = false;
  };
  std::map<std::string, Home, std::less<>> homes;
  for (std::size_t at = 0; at < listing.size();) {
    const std::size_t end = std::min(listing.find('\n', at), listing.size());
    const std::string_view line = listing.substr(at, end - at);
    at = end + 1;
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) continue;
    std::string object(line.substr(0, colon));
    if (const std::size_t open = object.find('[');
        open != std::string::npos && object.back() == ']') {
      object[open] = '(';
      object.back() = ')';
    }
    const std::string_view rest = line.substr(colon + 2);
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos || space + 1 >= rest.size()) continue;
    const bool weak = std::string_view("WwVv").find(rest[space + 1]) != std::string_view::npos;
    const auto [home, first] = homes.try_emplace(std::string(rest.substr(0, space)));
    if (first) {
      home->second = {std::move(object), weak};
    } else if (home->second.weak && !weak) {
      home->second = {std::move(object), false};
    } else if (home->second.weak && weak && home->second.object != object) {
      home->second.shared = true;
    }
  }
  std::map<std::string, std::string, std::less<>> objectOf;
  for (auto& [symbol, home] : homes) {
    if (!home.shared) objectOf.emplace(symbol, std::move(home.object));
  }
  return objectOf;
}

// The symbol whose code or data a section holds: ".text._ZN2wf7Tracker4stopEv.part.0" holds
// "_ZN2wf7Tracker4stopEv" (a mangled name has no dots; what follows one is the compiler's clone).
std::string_view symbolOf(std::string_view section) {
  for (const std::string_view kind :
       {".text.unlikely.", ".text.startup.", ".text.hot.", ".text.", ".rodata.",
        ".data.rel.ro.local.", ".data.rel.ro.", ".data.rel.local.", ".data.rel.", ".data.", ".bss.",
        ".tbss.", ".tdata."}) {
    if (startsWith(section, kind)) {
      const std::string_view name = section.substr(kind.size());
      return name.substr(0, name.find('.'));
    }
  }
  return {};
}

// What the optimiser made of code that no one object defines: header functions several objects
// share, and what is private to a file.
constexpr std::string_view kMerged = "(merged by the optimiser)";

// The longest name of `known` that `text` begins with, or none.
template <class Map>
typename Map::const_iterator longestPrefixIn(const Map& known, std::string_view text) {
  // Every name between that prefix and `text` in sorted order begins with the prefix too, so the
  // walk back from `text` meets it first.
  for (auto it = known.upper_bound(text); it != known.begin();) {
    --it;
    if (text.starts_with(it->first)) return it;
    if (it->first.empty() || it->first[0] != text[0]) break;
  }
  return known.end();
}

// The link-time optimisation compiles the intro's code into objects of its own: a section of
// theirs is put back to the object that defined its symbol. A function's lambdas and local
// tables, and templates made for them, are named after it ("_ZZN2wf8runJuliaE...E" holds
// "N2wf8runJuliaE..."): they go with the longest symbol their name holds. Functions and tables
// private to their file (an unnamed namespace) are listed by no object; they stay together.
void nameTheirObjects(std::vector<Section>& sections, std::string_view symbols) {
  const auto objectOf = objectsOfSymbols(symbols);
  for (Section& s : sections) {
    if (s.file.find(".ltrans") == std::string::npos) continue;
    const std::string_view symbol = symbolOf(s.name);
    auto best = objectOf.find(symbol);
    if (best == objectOf.end()) {
      std::size_t longest = 0;
      for (std::size_t z = symbol.find('Z'); z != std::string_view::npos;
           z = symbol.find('Z', z + 1)) {
        const auto found = longestPrefixIn(objectOf, "_Z" + std::string(symbol.substr(z + 1)));
        if (found != objectOf.end() && found->first.size() > longest) {
          best = found;
          longest = found->first.size();
        }
      }
    }
    s.file = best != objectOf.end() ? best->second : std::string(kMerged);
  }
}

// The operation whose code a section holds ("8runBlur" in its mangled name), or -1.
int operationOf(std::string_view section) {
  int found = -1;
  std::size_t longest = 0;
  for (int op = 0; op < kExecutableOperationCount; ++op) {
    const std::string function = "run" + std::string(kFactoryOperations[op].name);
    const std::string mangled = std::to_string(function.size()) + function;
    // "runMap2dPShift2" also holds "runMap2dPShift": the longest name wins.
    if (section.find(mangled) != std::string_view::npos && function.size() > longest) {
      found = op;
      longest = function.size();
    }
  }
  return found;
}

std::string partOf(const Section& s) {
  // The link lists what it makes itself under the first object it read.
  for (const char* linker :
       {".rela", ".dyn", ".plt", ".got", ".gnu", ".hash", ".interp", ".note"}) {
    if (startsWith(s.name, linker)) return "ELF headers, dynamic linking";
  }
  const std::string_view file = s.file;
  const auto member = [&](std::string_view archive, std::string_view object) {
    return file.find(archive) != std::string_view::npos &&
           file.find(std::string(object)) != std::string_view::npos;
  };
  if (file.find("intro_data.o") != std::string_view::npos) {
    if (s.name.find("wf_music_frames") != std::string::npos) return "music: PCM samples";
    if (s.name.find("wf_music_commands") != std::string::npos) {
      return "music: sample command lists";
    }
    if (s.name.find("wf_music") != std::string::npos) return "music: patterns and order";
    if (s.name.find("wf_font") != std::string::npos) return "font";
    return "data arrays";
  }
  if (file.find("intro_tables.o") != std::string_view::npos) return "the pack's tables";
  if (file.find("libwf_intro_render.a") != std::string_view::npos) return "renderer";
  if (file.find("libwf_intro_replayer.a") != std::string_view::npos) return "module replayer";
  if (file.find("libwf_intro_player.a") != std::string_view::npos) return "window, sound, main";
  if (file.find("libwf_intro_common.a") != std::string_view::npos) return "intro workspace";
  const bool merged = file == kMerged;
  if (!merged && file.find("libwf_intro_core.a") == std::string_view::npos) {
    return "startup and C library";
  }
  // An operation's own code, also what the optimiser made for it alone ("blurInPlace<runBlur's
  // lambda>").
  if (operationOf(s.name) >= 0) return "texture operations";
  if (merged) return "engine, other";
  for (const char* texture : {"(filters", "(generators", "(drawing", "(colour", "(remapping",
                              "(rotozoom", "(animation", "(tga_lookup"}) {
    if (member("libwf_intro_core.a", texture)) return "texture operations";
  }
  if (member("libwf_intro_core.a", "(modifier")) return "modifiers";
  for (const char* sound : {"(sample_", "(sound_render"}) {
    if (member("libwf_intro_core.a", sound)) return "sample engine";
  }
  if (member("libwf_intro_core.a", "(track")) return "tracker";
  for (const char* mesh : {"(mesh", "(clones", "(scene.", "(camera."}) {
    if (member("libwf_intro_core.a", mesh)) return "meshes and scenes";
  }
  for (const char* reader : {"(header_import", "(scene_text", "(material_text"}) {
    if (member("libwf_intro_core.a", reader)) return "header reader";
  }
  for (const char* engine : {"(executor", "(texture_", "(command_list", "(font"}) {
    if (member("libwf_intro_core.a", engine)) return "texture engine";
  }
  return "engine, other";
}

std::string thousands(std::size_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

IntroSize measureIntro(const IntroLink& link, const std::string& executable, std::size_t packed,
                       std::size_t stub, const IntroPacker& pack) {
  std::vector<Section> sections = keptSections(link.map);
  nameTheirObjects(sections, link.symbols);
  std::map<std::string, std::size_t> parts, operations;
  std::map<std::string, std::vector<const Section*>> sectionsOf;
  std::size_t counted = 0;
  for (const Section& s : sections) {
    // Zero-filled sections take no room in the file.
    if (startsWith(s.name, ".bss") || startsWith(s.name, ".tbss") || s.name == "COMMON") continue;
    const std::string part = partOf(s);
    parts[part] += s.bytes;
    sectionsOf[part].push_back(&s);
    if (const int op = operationOf(s.name); op >= 0 && part == "texture operations") {
      operations[std::string(kFactoryOperations[op].name)] += s.bytes;
    }
    counted += s.bytes;
  }
  // The rest of the file: its headers and the padding between what the link placed.
  const std::size_t unpacked = executable.size();
  parts["ELF headers, dynamic linking"] += unpacked > counted ? unpacked - counted : 0;

  // What each part weighs in the packed file: what packing without its bytes saves, or, when the
  // executable cannot be packed again, its bytes.
  std::map<std::string, double> weight;
  bool measured = packed > 0 && pack != nullptr;
  const LoadedSegments segments(executable);
  for (const auto& [name, bytes] : parts) {
    if (!measured) break;
    std::string blanked = executable;
    for (const Section* s : sectionsOf[name]) {
      if (const auto at = segments.offsetOf(s->address, s->bytes)) {
        std::fill_n(blanked.begin() + static_cast<std::ptrdiff_t>(*at), s->bytes, '\0');
      }
    }
    const std::size_t without = pack(blanked);
    measured = without > 0;
    weight[name] = without < packed ? static_cast<double>(packed - without) : 0.0;
  }
  double total = 0;
  for (const auto& [name, bytes] : parts) {
    if (!measured) weight[name] = static_cast<double>(bytes);
    total += weight[name];
  }

  IntroSize size;
  size.unpacked = unpacked;
  size.total = packed > 0 ? packed + stub : unpacked;
  const auto share = [&](const std::string& part) -> std::size_t {
    if (packed == 0) return parts[part];
    return total > 0 ? static_cast<std::size_t>(weight[part] * packed / total) : 0;
  };
  std::vector<IntroPart> families;
  for (const auto& [name, bytes] : parts) families.push_back({name, bytes, share(name)});
  std::sort(families.begin(), families.end(),
            [](const IntroPart& a, const IntroPart& b) { return a.bytes > b.bytes; });
  for (const IntroPart& family : families) {
    size.parts.push_back(family);
    if (family.name != "texture operations") continue;
    std::vector<IntroPart> details;
    for (const auto& [name, bytes] : operations) {
      // Within the family, an operation's share follows its bytes.
      const std::size_t part =
          family.bytes > 0 ? static_cast<std::size_t>(static_cast<double>(family.packedShare) *
                                                      bytes / family.bytes)
                           : 0;
      details.push_back({"texture operation " + name, bytes, part, true});
    }
    std::sort(details.begin(), details.end(),
              [](const IntroPart& a, const IntroPart& b) { return a.bytes > b.bytes; });
    size.parts.insert(size.parts.end(), details.begin(), details.end());
  }
  if (packed > 0) size.parts.push_back({"unpacking stub", stub, stub});
  // The rounding of the shares goes to the largest part, so they add up to the file.
  std::size_t shares = 0;
  for (const IntroPart& p : size.parts) {
    if (!p.detail) shares += p.packedShare;
  }
  if (!size.parts.empty() && shares != size.total) {
    size.parts.front().packedShare += size.total - shares;
  }
  return size;
}

std::string introSizeText(const IntroSize& size) {
  std::string out = "intro " + thousands(size.total) + " bytes (the executable " +
                    thousands(size.unpacked) + ")\n";
  char line[160];
  std::snprintf(line, sizeof line, "  %-36s %12s %12s\n", "part", "bytes", "packed share");
  out += line;
  for (const IntroPart& p : size.parts) {
    std::snprintf(line, sizeof line, "  %-36s %12s %12s\n",
                  ((p.detail ? "  " : "") + p.name).c_str(), thousands(p.bytes).c_str(),
                  thousands(p.packedShare).c_str());
    out += line;
  }
  return out;
}

std::string introSizeJson(const IntroSize& size) {
  std::string out = "{\"total\": " + std::to_string(size.total) +
                    ", \"unpacked\": " + std::to_string(size.unpacked) + ", \"parts\": [";
  for (std::size_t i = 0; i < size.parts.size(); ++i) {
    const IntroPart& p = size.parts[i];
    out += std::string(i ? ", " : "") + "{\"name\": \"" + p.name +
           "\", \"bytes\": " + std::to_string(p.bytes) +
           ", \"packed_share\": " + std::to_string(p.packedShare) +
           ", \"detail\": " + (p.detail ? "true" : "false") + "}";
  }
  return out + "]}\n";
}

}  // namespace wf
