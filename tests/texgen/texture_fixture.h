#pragma once
// A workspace with one texture under construction: set the size, append commands, regenerate,
// look at pixels.

#include <gtest/gtest.h>

#include "texgen/font.h"

#include <initializer_list>
#include <memory>
#include <string_view>

#include "model/workspace.h"
#include "texgen/executor.h"

namespace wf::test {

struct Pixel {
  int b, g, r, a;
  bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(b " << p.b << ", g " << p.g << ", r " << p.r << ", a " << p.a << ")";
}

class TextureFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  TextureStore& store = workspace->textures.store;

  void setSize(int size) { store.working.size = size; }

  void add(int operation, std::initializer_list<int> params = {}, std::string_view text = {}) {
    TextureCommand& c = store.currentSlot().commands[store.working.commandCount++];
    c.operation = operation;
    int j = 0;
    for (int p : params) c.params[j++] = p;
    c.setText(text);
  }

  void regen() { regenerate(workspace->textures, workspace->random); }

  Pixel pixel(int stage, int x, int y) const {
    const uint8_t* p =
        store.stage(stage) + 4 * (static_cast<std::size_t>(y) * store.working.size + x);
    return {p[0], p[1], p[2], p[3]};
  }
  Pixel result(int x, int y) const { return pixel(store.working.shownStage, x, y); }
  int gray(int x, int y) const { return result(x, y).b; }

  void setPixel(int stage, int x, int y, Pixel p) {
    uint8_t* px = store.stage(stage) + 4 * (y * store.working.size + x);
    px[0] = p.b, px[1] = p.g, px[2] = p.r, px[3] = p.a;
  }

  // Runs `operation` once into stage 2 over stage 1 as the test prepared them, the way the
  // editor previews a command: the target keeps whatever it held.
  void runOn(int operation, std::initializer_list<int> params) {
    store.working.commandCount = 2;
    int j = 1;
    for (int p : params) store.setRegister(j++, p);
    runOperation(workspace->textures, workspace->random, operation);
  }
  Pixel out(int x, int y) const { return pixel(2, x, y); }

  // Fills stage `stage` with one colour.
  void fillStage(int stage, Pixel colour) {
    uint8_t* p = store.stage(stage);
    for (int i = 0; i < store.working.size * store.working.size; ++i, p += 4) {
      p[0] = colour.b, p[1] = colour.g, p[2] = colour.r, p[3] = colour.a;
    }
  }
};

}  // namespace wf::test
