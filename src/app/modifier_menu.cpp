#include "app/modifier_menu.h"

#include <string_view>

namespace wf::app {

namespace {

constexpr int kWholeMenuId = 32910;

// One entry of a page: an item (kind and command id), or a sub-menu opened by `title` holding the
// entries up to the matching end marker.
struct MenuEntry {
  std::string_view text;
  int kind = -1;  // -1: a sub-menu title (with id 0) or the end of one (empty text)
  int id = 0;
};

constexpr MenuEntry kForm[] = {
    {"breath/exhalation", 0, 32870},
    {"limiter", 1, 32871},
    {"extract", 17, 32877},
    {"zoom"},
    {"xyz", 18, 32915},
    {"global xyz", 19, 32872},
    {"global x", 20, 32916},
    {"global y", 21, 32917},
    {"global z", 22, 32918},
    {""},
    {"twist/bend"},
    {"twist x", 2, 32919},
    {"twist y", 3, 32920},
    {"twist z", 4, 32921},
    {"sin-bend x", 5, 32925},
    {"sin-bend y", 6, 32926},
    {"sin-bend z", 7, 32927},
    {"bend x", 29, 32922},
    {"bend y", 30, 32923},
    {"bend z", 31, 32924},
    {""},
    {"trapeze/skew"},
    {"global trapeze y", 23, 32929},
    {"global trapeze x", 24, 32928},
    {"global trapeze z", 25, 32930},
    {"global skew x", 26, 32931},
    {"global skew y", 27, 32932},
    {"global skew z", 28, 32933},
    {""},
    {"rotate/flip"},
    {"rotate x", 8, 32934},
    {"rotate y", 9, 32935},
    {"rotate z", 10, 32936},
    {"global rotate x", 11, 32937},
    {"global rotate y", 12, 32938},
    {"global rotate z", 13, 32939},
    {"global flip x", 14, 32940},
    {"global flip y", 15, 32941},
    {"global flip z", 16, 32942},
    {""},
    {"erch in bottle", 32, 32879},
    {"erch in bottle 2", 33, 32880},
    {"move", 34, 32878},
    {"waves"},
    {"waves 1", 35, 32906},
    {"waves 2", 36, 32907},
    {"global waves", 37, 32908},
    {"global radial waves", 38, 32909},
    {""},
    {"empty", 57, 32839},
};
constexpr MenuEntry kSelection[] = {
    {"add", 39, 32840},    {"subtract", 40, 32841}, {"select all", 41, 32842},
    {"remove", 42, 32843}, {"invert", 43, 32844},   {"noise", 44, 32845},
    {"new", 45, 32846},
};
constexpr MenuEntry kTexture[] = {
    {"rotate", 46, 32847},
    {"waves"},
    {"waves UV", 47, 32858},
    {"radial waves", 48, 32851},
    {"radial waves with zoom", 49, 32852},
    {"waves - U", 50, 32943},
    {"waves - V", 51, 32944},
    {""},
    {"front mapping"},
    {"xy", 52, 32855},
    {"xz", 53, 32856},
    {"yz", 54, 32857},
    {""},
    {"zoom", 55, 32848},
    {"move", 56, 32849},
};
constexpr MenuEntry kAnima[] = {
    {"anima-speed", 58, 32859},  {"anima-faze", 59, 32860},  {"anima-sin", 60, 33026},
    {"anima-abssin", 61, 33027}, {"anima-cycle", 62, 33028},
};

QString text(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

template <std::size_t N>
void fillPage(QMenu* menu, const MenuEntry (&entries)[N],
              const std::function<void(int kind)>& setKind, const std::function<void()>& whole) {
  QAction* more = menu->addAction(QStringLiteral("..."));
  more->setObjectName(QStringLiteral("cmd%1").arg(kWholeMenuId));
  QObject::connect(more, &QAction::triggered, menu, [whole] { whole(); });
  QMenu* target = menu;
  for (const MenuEntry& e : entries) {
    if (e.kind < 0) {
      target = e.text.empty() ? menu : menu->addMenu(text(e.text));
      continue;
    }
    QAction* item = target->addAction(text(e.text));
    item->setObjectName(QStringLiteral("cmd%1").arg(e.id));
    QObject::connect(item, &QAction::triggered, menu, [setKind, kind = e.kind] { setKind(kind); });
  }
}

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
  for (int p = 1; p <= 4; ++p) {
    fillPage(menu->addMenu(QString::fromLatin1(titles[p - 1])), static_cast<ModifierPage>(p),
             setKind, whole);
  }
  return menu;
}

}  // namespace wf::app
