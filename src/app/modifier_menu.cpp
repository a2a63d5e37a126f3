/*
 * Builds the pop-up menu for choosing a modifier kind, either one page or all four as sub-menus.
 * The pages are flat constant tables whose kinds are checked at compile time; buildModifierMenu()
 * picks the tables and fillPage() turns them into actions. Choosing an item calls setKind with its
 * kind, and "..." calls whole. Nothing is kept between calls, as the callbacks live in the menu's
 * connections.
 */
#include "app/modifier_menu.h"

#include <span>
#include <string_view>

#include "geometry/modifiers.h"

namespace wf::app {

namespace {

// Each page has its own "..." item with this id, so in the whole menu four actions share the
// object name "cmd32910".
constexpr int kWholeMenuId = 32910;

// One entry of a page: an item (kind and command id), or a sub-menu opened by `title` holding the
// entries up to the matching end marker.
struct MenuEntry {
  std::string_view text;
  int kind = -1;  // -1: a sub-menu title (with id 0) or the end of one (empty text)
  // Used only for the action's object name, such as "cmd32870"; the callback gets the kind
  // instead.
  int id = 0;
};

// Table order is menu order. An empty text closes the open sub-menu, so "erch in bottle" after
// "rotate/flip" lands on the page itself.
constexpr MenuEntry kForm[] = {
    {"breath/exhalation", kModBreath, 32870},
    {"limiter", kModLimiter, 32871},
    {"extract", kModExtract, 32877},
    {"zoom"},
    {"xyz", kModZoomXyz, 32915},
    {"global xyz", kModGlZoomXyz, 32872},
    {"global x", kModGlZoomX, 32916},
    {"global y", kModGlZoomY, 32917},
    {"global z", kModGlZoomZ, 32918},
    {""},
    {"twist/bend"},
    {"twist x", kModTwistX, 32919},
    {"twist y", kModTwistY, 32920},
    {"twist z", kModTwistZ, 32921},
    {"sin-bend x", kModSinBendX, 32925},
    {"sin-bend y", kModSinBendY, 32926},
    {"sin-bend z", kModSinBendZ, 32927},
    {"bend x", kModBendX, 32922},
    {"bend y", kModBendY, 32923},
    {"bend z", kModBendZ, 32924},
    {""},
    {"trapeze/skew"},
    {"global trapeze y", kModGlTrapezeY, 32929},
    {"global trapeze x", kModGlTrapezeX, 32928},
    {"global trapeze z", kModGlTrapezeZ, 32930},
    {"global skew x", kModGlSkewX, 32931},
    {"global skew y", kModGlSkewY, 32932},
    {"global skew z", kModGlSkewZ, 32933},
    {""},
    {"rotate/flip"},
    {"rotate x", kModRotateX, 32934},
    {"rotate y", kModRotateY, 32935},
    {"rotate z", kModRotateZ, 32936},
    {"global rotate x", kModGlRotateX, 32937},
    {"global rotate y", kModGlRotateY, 32938},
    {"global rotate z", kModGlRotateZ, 32939},
    {"global flip x", kModGlFlipX, 32940},
    {"global flip y", kModGlFlipY, 32941},
    {"global flip z", kModGlFlipZ, 32942},
    {""},
    {"erch in bottle", kModErchInBottle, 32879},
    {"erch in bottle 2", kModErchInBottle2, 32880},
    {"move", kModMove, 32878},
    {"waves"},
    {"waves 1", kModIsGlWaves1, 32906},
    {"waves 2", kModIsGlWaves2, 32907},
    {"global waves", kModGlWaves, 32908},
    {"global radial waves", kModGlRadWaves, 32909},
    {""},
    {"empty", kModEmpty, 32839},
};
constexpr MenuEntry kSelection[] = {
    {"add", kModSelectionAdd, 32840},        {"subtract", kModSelectionSubtract, 32841},
    {"select all", kModSelectAll, 32842},    {"remove", kModRemoveSelection, 32843},
    {"invert", kModInverseSelection, 32844}, {"noise", kModNoiseSelection, 32845},
    {"new", kModNewSelection, 32846},
};
// Texts such as "zoom", "move" and "waves" also occur on the form page, so a text alone doesn't
// identify an entry.
constexpr MenuEntry kTexture[] = {
    {"rotate", kModTxRotate, 32847},
    {"waves"},
    {"waves UV", kModTxWaves, 32858},
    {"radial waves", kModTxRadWaves, 32851},
    {"radial waves with zoom", kModTxRadWavesZoom, 32852},
    {"waves - U", kModTxWavesU, 32943},
    {"waves - V", kModTxWavesV, 32944},
    {""},
    {"front mapping"},
    {"xy", kModFrontMappingXy, 32855},
    {"xz", kModFrontMappingXz, 32856},
    {"yz", kModFrontMappingYz, 32857},
    {""},
    {"zoom", kModTxZoomUv, 32848},
    {"move", kModTxMoveUv, 32849},
};
constexpr MenuEntry kAnima[] = {
    {"anima-speed", kModAnimaSpeed, 32859}, {"anima-faze", kModAnimaPhase, 32860},
    {"anima-sin", kModAnimaSin, 33026},     {"anima-abssin", kModAnimaAbsSin, 33027},
    {"anima-cycle", kModAnimaCycle, 33028},
};

// Each kind has one item on the pages, except "time scaller", which has none.
template <std::size_t... N>
constexpr bool everyKindOnce(const MenuEntry (&... pages)[N]) {
  // Titles and end markers have kind -1 and so never match. The spans let tables of different
  // lengths go through one loop.
  for (int kind = 0; kind < kModifierKindCount; ++kind) {
    int items = 0;
    for (const std::span<const MenuEntry> page : {std::span<const MenuEntry>(pages)...}) {
      for (const MenuEntry& e : page) items += e.kind == kind ? 1 : 0;
    }
    if (items != (kind == kModTimeScaler ? 0 : 1)) return false;
  }
  return true;
}
// A new kind without an entry counts 0 and a kind listed twice counts 2; either stops the build.
static_assert(everyKindOnce(kForm, kSelection, kTexture, kAnima));

// A string_view need not end in a zero, so its length is passed along.
QString text(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

template <std::size_t N>
void fillPage(QMenu* menu, const MenuEntry (&entries)[N],
              const std::function<void(int kind)>& setKind, const std::function<void()>& whole) {
  QAction* more = menu->addAction(QStringLiteral("..."));
  more->setObjectName(QStringLiteral("cmd%1").arg(kWholeMenuId));
  // The callback is copied, since the caller's reference may be gone by the time an item is
  // chosen. With the menu as context, the connection ends when the menu is destroyed.
  QObject::connect(more, &QAction::triggered, menu, [whole] { whole(); });
  QMenu* target = menu;
  for (const MenuEntry& e : entries) {
    if (e.kind < 0) {
      // Sub-menus are added to the page's menu and not to `target`, so nesting is one level deep.
      target = e.text.empty() ? menu : menu->addMenu(text(e.text));
      continue;
    }
    QAction* item = target->addAction(text(e.text));
    item->setObjectName(QStringLiteral("cmd%1").arg(e.id));
    QObject::connect(item, &QAction::triggered, menu, [setKind, kind = e.kind] { setKind(kind); });
  }
}

// The table's length is part of its type, so each page needs its own call of the template. kWhole
// has no table and adds nothing.
void fillPage(QMenu* menu, ModifierPage page, const std::function<void(int kind)>& setKind,
              const std::function<void()>& whole) {
  switch (page) {
    case ModifierPage::kForm:
      return fillPage(menu, kForm, setKind, whole);
    case ModifierPage::kSelection:
      return fillPage(menu, kSelection, setKind, whole);
    case ModifierPage::kTexture:
      return fillPage(menu, kTexture, setKind, whole);
    case ModifierPage::kAnima:
      return fillPage(menu, kAnima, setKind, whole);
    case ModifierPage::kWhole:
      break;
  }
}

}  // namespace

// The menu deletes itself when closed, and its sub-menus go with it, so a caller must not use the
// pointer after that.
QMenu* buildModifierMenu(ModifierPage page, const std::function<void(int kind)>& setKind,
                         const std::function<void()>& whole, QWidget* parent) {
  auto* menu = new QMenu(QStringLiteral("modifers"), parent);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (page != ModifierPage::kWhole) {
    fillPage(menu, page, setKind, whole);
    return menu;
  }
  menu->addSeparator();
  const char* titles[] = {"form", "selection", "texture", "anima"};
  // Relies on ModifierPage numbering the pages 1 to 4 in the order of `titles`: p = 3 takes
  // titles[2], "texture", and must mean the texture page.
  for (int p = 1; p <= 4; ++p) {
    fillPage(menu->addMenu(QString::fromLatin1(titles[p - 1])), static_cast<ModifierPage>(p),
             setKind, whole);
  }
  return menu;
}

}  // namespace wf::app
