#pragma once
// The lists in which other windows choose a texture: slots 0 to 254 by name, an unnamed slot by
// its number.

#include <QComboBox>
#include <QSignalBlocker>

#include "texgen/texture_store.h"

namespace wf::app {

inline QString textureName(const TextureStore& store, int slot) {
  const std::string_view name = store.slots[slot].nameView();
  return name.empty() ? QString::number(slot)
                      : QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Keeps the box's selection.
inline void fillTextureNames(QComboBox& box, const TextureStore& store) {
  const QSignalBlocker quiet(&box);
  const int selected = box.currentIndex();
  if (box.count() != kTextureSlotCount) {
    box.clear();
    for (int t = 0; t < kTextureSlotCount; ++t) box.addItem(textureName(store, t));
  } else {
    for (int t = 0; t < kTextureSlotCount; ++t) box.setItemText(t, textureName(store, t));
  }
  box.setCurrentIndex(selected);
}

}  // namespace wf::app
