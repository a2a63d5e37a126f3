// The demo player on Qt's offscreen platform with SDL's dummy sound driver: the track plays from
// row 0 with its music and ends with it, Esc ends it, and the picture keeps its shape.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/player_window.h"
#include "app/run_cli.h"
#include "audio/sound_system.h"
#include "audio/test_module.h"
#include "base/file_io.h"
#include "pack/complex_pack.h"
#include "render/gl_device.h"
#include "texgen/texture_operations.h"
#include "workspace/workspace_files.h"

namespace wf::app {
namespace {

class PlayerWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> temporary_;
  std::filesystem::path folder_;
  std::unique_ptr<Device> device_;
  audio::SoundSystem sound_ = audio::SoundSystem::open();

  // A pack of one sphere whose track passes a row every 64 ms, with the test's module beside it.
  std::unique_ptr<Workspace> smallDemo() {
    Workspace ws;
    createObject(ws.scenes, kSphere);
    ws.track.rows[0] = {kCmdSetSpd, 1};
    ws.track.setSoundName("tune.mod");
    test::TestModule module;
    module.orders = 1;  // 0.64 s
    if (!writeFileAtomically(folder_ / "tune.mod", test::writeTestModule(module)).ok) return {};
    Outcome<std::unique_ptr<Workspace>> demo = openDemo(folder_ / "small.wsc", writePack(ws));
    return std::move(demo.value);
  }

 private Q_SLOTS:
  void init() {
    QVERIFY2(sound_.output, sound_.problem.c_str());
    temporary_ = std::make_unique<QTemporaryDir>();
    folder_ = temporary_->path().toStdString();
    Outcome<std::unique_ptr<Device>> device = createGlDevice();
    QVERIFY2(device.ok, device.message.c_str());
    device_ = std::move(device.value);
  }
  void cleanup() {
    device_.reset();
    temporary_.reset();
  }

  void theTrackPlaysWithItsMusicAndEndsWithIt() {
    PlayerWindow player(smallDemo(), *device_, sound_.music.get(), folder_);
    QCOMPARE(player.musicProblem(), QString());
    QSignalSpy ended(&player, &PlayerWindow::ended);
    player.show();
    QTRY_VERIFY(player.row() >= 3);
    QVERIFY(player.picture().pixel(320, 240) != player.picture().pixel(2, 2));
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 5000);
    QVERIFY(!player.isVisible());
    QVERIFY2(!sound_.music->position(), "the music stopped with it");
  }

  void texturesThatRenderAScenePictureItInThePlayer() {
    // Scene 0 shows texture 0 over the whole picture; texture 0 is scene 1 (a sphere on the grey
    // of the view) as "RenderScene" draws it, which needs the player's renderer.
    Workspace ws;
    TextureStore& store = ws.textures.store;
    store.switchSlot(0);
    store.working.size = 64;
    store.working.commandCount = 2;
    store.currentSlot().commands[1].operation = kOpRenderScene;
    store.currentSlot().commands[1].params = {1, 0};
    ws.materials.materials[1].ambient = {1, 1, 1, 0};
    ws.scenes.sceneCount = 2;
    createObject(ws.scenes, kPostprocessor);
    SceneObject& screen = ws.scenes.current().objects[0];
    screen.sizeX = screen.sizeY = 256;
    screen.material = 1;
    ws.scenes.currentScene = 1;
    createObject(ws.scenes, kSphere);
    ws.scenes.currentScene = 0;
    Outcome<std::unique_ptr<Workspace>> demo = openDemo(folder_ / "screen.wsc", writePack(ws));
    QVERIFY(demo.ok);
    PlayerWindow player(std::move(demo.value), *device_, nullptr, folder_);
    player.show();
    QTRY_VERIFY(player.row() >= 0 && player.picture().pixel(2, 2) != QColor(Qt::black).rgb());
    QCOMPARE(qGray(player.picture().pixel(2, 2)), 120);
  }

  // The player shows what the command line renders of the same pack, pixel for pixel: a still
  // scene, so the moment of the frame does not matter.
  void itsPictureIsTheCleanRenderOfThePack() {
    Workspace ws;
    ws.materials.materials[0].ambient = {1, 1, 1, 0};
    createObject(ws.scenes, kTorus);
    const std::filesystem::path pack = folder_ / "still.wsc";
    QVERIFY(writeFileAtomically(pack, writePack(ws)).ok);
    const std::filesystem::path rendered = folder_ / "still.png";
    QCOMPARE(runCli("render " + pack.string() + " --clean -o " + rendered.string()), 0);

    Outcome<std::unique_ptr<Workspace>> demo = openDemo(pack, writePack(ws));
    QVERIFY(demo.ok);
    PlayerWindow player(std::move(demo.value), *device_, nullptr, folder_);
    player.show();
    QTRY_VERIFY(!player.picture().isNull() &&
                player.picture().pixel(320, 240) != player.picture().pixel(2, 2));
    const QImage expected = QImage(QString::fromStdString(rendered.string()))
                                .convertToFormat(player.picture().format());
    QCOMPARE(player.picture().size(), expected.size());
    QVERIFY2(player.picture() == expected, "the player's picture differs from render --clean");
  }

  void escEndsItAndMissingMusicIsSaid() {
    std::unique_ptr<Workspace> demo = smallDemo();
    demo->track.setSoundName("gone.mod");
    PlayerWindow player(std::move(demo), *device_, sound_.music.get(), folder_);
    QVERIFY(player.musicProblem().contains(QStringLiteral("gone.mod")));
    QSignalSpy ended(&player, &PlayerWindow::ended);
    player.show();
    QTRY_VERIFY(player.row() >= 2);  // silent, on the wall clock
    QTest::keyClick(&player, Qt::Key_Escape);
    QCOMPARE(ended.size(), 1);
  }

  void thePictureKeepsItsShapeInAnyWindow() {
    PlayerWindow player(smallDemo(), *device_, nullptr, folder_);
    player.resize(1000, 500);
    QCOMPARE(player.pictureRect(), QRect(167, 0, 666, 499));
    player.resize(640, 1000);
    QCOMPARE(player.pictureRect(), QRect(0, 260, 640, 480));
  }
};

}  // namespace
}  // namespace wf::app

QTEST_MAIN(wf::app::PlayerWindowTest)
#include "player_window_test.moc"
