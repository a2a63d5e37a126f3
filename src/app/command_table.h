#pragma once
// Every menu command of the main window with its number and text, in menu order. The numbers are
// the program's own command ids: each QAction carries its id as objectName ("cmd32777"), so keys,
// layout schemes and tests reach a command the same way the menus do.

#include <array>
#include <string_view>

#include "geometry/scene.h"

namespace wf::app {

enum class Menu {
  kFile,
  kFileTextures,
  kFileGeometry,
  kFileMaterials,
  kScenes,
  kObjects,
  kCreateObject,
  kEdit,
  kView,
  kWindows,
  kHelp
};

struct CommandEntry {
  int id;
  // As the menu shows it; "" for a separator. A key behind a tab is the key of the 3D view that
  // does the same, shown beside the item (the view takes it itself, text fields keep theirs).
  std::string_view text;
  Menu menu;
  int kind = -1;  // "Create object" items: the object kind they create, -1 for none
};

namespace command {
inline constexpr int kHelp = 32772;
inline constexpr int kLoadTexture = 32773;
inline constexpr int kLoadScheme = 32775;
inline constexpr int kSaveScheme = 32776;
inline constexpr int kOpenedWindows = 32781;
inline constexpr int kZoomedWindows = 32782;
inline constexpr int kResetAutofocus = 32783;
inline constexpr int kSetAutofocus = 32784;
inline constexpr int kTextureMaterialAutofocus = 32785;
inline constexpr int kSaveTexture = 32774;
inline constexpr int kLoadPack = 32777;
inline constexpr int kSavePackAs = 32778;
inline constexpr int kClearScene = 32779;
inline constexpr int kSavePack = 32780;
inline constexpr int kDeleteObject = 32806;
inline constexpr int kCopyObject = 32811;
inline constexpr int kRecentPack1 = 32816;  // to 32819
inline constexpr int kWindow3d = 32820;
inline constexpr int kWindowTextureView = 32822;
inline constexpr int kWindowMaterialEditor = 32823;
inline constexpr int kWindowObjects = 32826;
inline constexpr int kWindowModifiers = 32827;
inline constexpr int kWindowTextureEditor = 32828;
inline constexpr int kWindowTracker = 32829;
inline constexpr int kLoadScene = 32946;
inline constexpr int kSaveScene = 32947;
inline constexpr int kLoadMaterial = 32948;
inline constexpr int kSaveMaterial = 32949;
inline constexpr int kAddScene = 32950;
inline constexpr int kDeleteLastScene = 32951;
inline constexpr int kChangeFont = 32953;
inline constexpr int kSelectScene0 = 32954;  // to 33017
inline constexpr int kCloneGroup = 33018;
inline constexpr int kUngroup = 33020;
inline constexpr int kSetControlObject = 33024;  // picks in the 3D view, with the Objects window
inline constexpr int kResetControlObject = 33025;
inline constexpr int kMergePacks = 33029;
inline constexpr int kWindowSampleGenerator = 33030;
inline constexpr int kStatistics = 33031;
inline constexpr int kMakeHeader = 33034;
inline constexpr int kLoadPackWithoutTextures = 33041;
// Commands without a number of the menus' own: undo and redo, and the commands added to them. They
// start at 40001, clear of every menu and control number.
inline constexpr int kUndo = 40001;
inline constexpr int kRedo = 40002;
inline constexpr int kQuit = 40003;
inline constexpr int kPlayDemo = 40004;
inline constexpr int kExportVideo = 40005;
inline constexpr int kNewWorkspace = 40006;
inline constexpr int kKeysAndMouse = 40007;
inline constexpr int kCopyToClipboard = 40008;
inline constexpr int kPasteFromClipboard = 40009;
inline constexpr int kMakeIntro = 40010;
inline constexpr int kRunIntro = 40011;
inline constexpr int kIntroSize = 40012;
}  // namespace command

// The commands of the File, Objects, Edit and Windows menus; the Scenes menu's items and the
// recent packs are made at run time from the workspace and the recent list.
inline constexpr std::array kCommands = {
    CommandEntry{command::kNewWorkspace, "New", Menu::kFile},
    CommandEntry{command::kLoadPack, "Load pack\u2026", Menu::kFile},
    CommandEntry{command::kLoadPackWithoutTextures, "Load Pack without textures", Menu::kFile},
    CommandEntry{command::kSavePack, "Save pack", Menu::kFile},
    CommandEntry{command::kSavePackAs, "Save pack as\u2026", Menu::kFile},
    CommandEntry{0, "", Menu::kFile},
    CommandEntry{command::kMergePacks, "Merge packs", Menu::kFile},
    CommandEntry{0, "", Menu::kFile},
    CommandEntry{command::kLoadTexture, "Load texture", Menu::kFileTextures},
    CommandEntry{command::kSaveTexture, "Save texture", Menu::kFileTextures},
    CommandEntry{command::kLoadScene, "Load scene", Menu::kFileGeometry},
    CommandEntry{command::kSaveScene, "Save Scene", Menu::kFileGeometry},
    CommandEntry{command::kClearScene, "Clear scene", Menu::kFileGeometry},
    CommandEntry{command::kLoadMaterial, "Load material", Menu::kFileMaterials},
    CommandEntry{command::kSaveMaterial, "Save material", Menu::kFileMaterials},
    CommandEntry{command::kChangeFont, "Change Font...", Menu::kFile},
    CommandEntry{0, "", Menu::kFile},
    CommandEntry{command::kStatistics, "Statistics...", Menu::kFile},
    CommandEntry{0, "", Menu::kFile},
    CommandEntry{command::kMakeHeader, "Make *.h", Menu::kFile},
    CommandEntry{command::kExportVideo, "Export video\u2026", Menu::kFile},
    CommandEntry{command::kMakeIntro, "Make intro\u2026", Menu::kFile},
    CommandEntry{command::kRunIntro, "Run intro", Menu::kFile},
    CommandEntry{0, "", Menu::kFile},
    CommandEntry{command::kQuit, "Quit", Menu::kFile},
    CommandEntry{command::kUndo, "Undo", Menu::kEdit},
    CommandEntry{command::kRedo, "Redo", Menu::kEdit},
    CommandEntry{0, "", Menu::kEdit},
    CommandEntry{command::kCopyToClipboard, "Copy object to the clipboard\tCtrl+C", Menu::kEdit},
    CommandEntry{command::kPasteFromClipboard, "Paste object\tCtrl+V", Menu::kEdit},
    CommandEntry{command::kAddScene, "Add", Menu::kScenes},
    CommandEntry{command::kDeleteLastScene, "Del last scene", Menu::kScenes},
    CommandEntry{32787, "sphere", Menu::kCreateObject, kSphere},
    CommandEntry{32804, "tube", Menu::kCreateObject, kTube},
    CommandEntry{32789, "cylinder", Menu::kCreateObject, kCylinder},
    CommandEntry{32790, "tank", Menu::kCreateObject, kTank},
    CommandEntry{32791, "flat", Menu::kCreateObject, kFlat},
    CommandEntry{32792, "landscape", Menu::kCreateObject, kLandscape},
    CommandEntry{32793, "landscape on sphere", Menu::kCreateObject, kLandscapeOnSphere},
    CommandEntry{32794, "landscape on tube", Menu::kCreateObject, kLandscapeOnTube},
    CommandEntry{32788, "cube", Menu::kCreateObject, kCube},
    CommandEntry{32796, "landscape on cube+", Menu::kCreateObject, kLandscapeOnCubePlus},
    CommandEntry{32797, "landscape on tube-", Menu::kCreateObject, kLandscapeOnCubeMinus},
    CommandEntry{32798, "prostprocessor", Menu::kCreateObject, kPostprocessor},
    CommandEntry{32799, "clear z-buffer", Menu::kCreateObject, kZbufCleaner},
    CommandEntry{32800, "torus", Menu::kCreateObject, kTorus},
    CommandEntry{32801, "landscape on torus", Menu::kCreateObject, kLandscapeOnTorus},
    CommandEntry{32802, "sun", Menu::kCreateObject, kSun},
    CommandEntry{32803, "lamp", Menu::kCreateObject, kLamp},
    CommandEntry{32830, "tube with loft", Menu::kCreateObject, kTubeLoft},
    CommandEntry{32831, "tube with loft (2)", Menu::kCreateObject, kTubeLoft2},
    // These kinds are made by changing the kind of an existing object in the Objects window.
    CommandEntry{33021, "copy to texture", Menu::kCreateObject},
    CommandEntry{33022, "render scene", Menu::kCreateObject},
    CommandEntry{33023, "fog", Menu::kCreateObject},
    CommandEntry{33035, "sprite", Menu::kCreateObject},
    CommandEntry{33036, "hemisphere", Menu::kCreateObject},
    CommandEntry{33037, "calc texture", Menu::kCreateObject},
    CommandEntry{33038, "set texfiler [xyz]", Menu::kCreateObject},
    CommandEntry{33039, "set shademode [x]", Menu::kCreateObject},
    CommandEntry{33040, "marker", Menu::kCreateObject},
    CommandEntry{command::kDeleteObject, "Delete object\tDel", Menu::kObjects},
    CommandEntry{command::kCopyObject, "Copy object", Menu::kObjects},
    CommandEntry{0, "", Menu::kObjects},
    CommandEntry{command::kCloneGroup, "Clone group (current level)", Menu::kObjects},
    CommandEntry{command::kSetControlObject, "Set control object", Menu::kObjects},
    CommandEntry{command::kResetControlObject, "Reset control object", Menu::kObjects},
    CommandEntry{command::kUngroup, "Ungroup", Menu::kObjects},
    CommandEntry{command::kPlayDemo, "Play demo", Menu::kView},
    CommandEntry{command::kIntroSize, "Intro size\u2026", Menu::kView},
    CommandEntry{0, "", Menu::kView},
    CommandEntry{command::kLoadScheme, "Load scheme", Menu::kView},
    CommandEntry{command::kSaveScheme, "Save scheme", Menu::kView},
    CommandEntry{0, "", Menu::kView},
    CommandEntry{command::kOpenedWindows, "Opened windows", Menu::kView},
    CommandEntry{command::kZoomedWindows, "Zoomed windows", Menu::kView},
    CommandEntry{0, "", Menu::kView},
    CommandEntry{command::kResetAutofocus, "Reset windows autofocus", Menu::kView},
    CommandEntry{command::kSetAutofocus, "Set windows autofocus", Menu::kView},
    CommandEntry{0, "", Menu::kView},
    CommandEntry{command::kTextureMaterialAutofocus, "Texture and Material autofocus", Menu::kView},
    CommandEntry{command::kWindow3d, "3d", Menu::kWindows},
    CommandEntry{command::kWindowObjects, "Objects", Menu::kWindows},
    CommandEntry{command::kWindowModifiers, "Modifers", Menu::kWindows},
    CommandEntry{0, "", Menu::kWindows},
    CommandEntry{command::kWindowTextureEditor, "Texture editor", Menu::kWindows},
    CommandEntry{command::kWindowTextureView, "Texture view", Menu::kWindows},
    CommandEntry{command::kWindowMaterialEditor, "Material editor", Menu::kWindows},
    CommandEntry{0, "", Menu::kWindows},
    CommandEntry{command::kWindowTracker, "Tracker", Menu::kWindows},
    CommandEntry{command::kWindowSampleGenerator, "Sample generator", Menu::kWindows},
    CommandEntry{command::kHelp, "Help", Menu::kHelp},
    CommandEntry{command::kKeysAndMouse, "Keys and mouse", Menu::kHelp},
};

// "Create object" makes each kind before "copy to texture" with an item of its own, and no other.
constexpr bool everyCreatedKindOnce() {
  for (int kind = 0; kind < kObjectKindCount; ++kind) {
    int items = 0;
    for (const CommandEntry& c : kCommands) items += c.kind == kind ? 1 : 0;
    if (items != (kind < kCopyToTexture ? 1 : 0)) return false;
  }
  return true;
}
static_assert(everyCreatedKindOnce());

}  // namespace wf::app
