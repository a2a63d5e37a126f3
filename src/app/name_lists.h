#pragma once
// The lists in which windows choose a texture or a material: entries 0 to 254 by name, an unnamed
// one by its number.

#include <QComboBox>
#include <QSignalBlocker>

#include "geometry/material.h"
#include "texgen/texture_store.h"

namespace wf::app {

inline QString textureName(const TextureStore& store, int slot) {
  const std::string_view name = store.slots[slot].nameView();
  return name.empty() ? QString::number(slot)
                      : QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

inline QString materialName(const MaterialTable& table, int material) {
  const char* name = table.materials[material].name.data();
  return name[0] == '\0' ? QString::number(material) : QString::fromLatin1(name);
}

// The box lists the 255 names and keeps its selection.
template <class NameOf>
void fillNames(QComboBox& box, const NameOf& nameOf) {
  constexpr int kEntries = 255;
  const QSignalBlocker quiet(&box);
  const int selected = box.currentIndex();
  if (box.count() != kEntries) {
    box.clear();
    for (int i = 0; i < kEntries; ++i) box.addItem(nameOf(i));
  } else {
    for (int i = 0; i < kEntries; ++i) box.setItemText(i, nameOf(i));
  }
  box.setCurrentIndex(selected);
}

inline void fillTextureNames(QComboBox& box, const TextureStore& store) {
  fillNames(box, [&](int t) { return textureName(store, t); });
}
inline void fillMaterialNames(QComboBox& box, const MaterialTable& table) {
  fillNames(box, [&](int m) { return materialName(table, m); });
}

}  // namespace wf::app
