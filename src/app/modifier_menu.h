#pragma once
// The pop-up menu of modifier kinds: four pages ("form", "selection", "texture", "anima") whose
// items set the current modifier's kind. The Modifiers window opens a page from its buttons, and
// the 3D view opens the page the window shows on a right click.

#include <QMenu>
#include <functional>

namespace wf::app {

enum class ModifierPage { kWhole = 0, kForm, kSelection, kTexture, kAnima };

// A menu of `page` (the whole menu: the four pages as sub-menus). Every page starts with "...",
// which calls `whole`; the other items call `setKind` with their kind. Items carry their command
// ids as object names ("cmd32844").
QMenu* buildModifierMenu(ModifierPage page, const std::function<void(int kind)>& setKind,
                         const std::function<void()>& whole, QWidget* parent);

}  // namespace wf::app
