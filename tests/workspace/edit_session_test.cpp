// The editor's one door for edits: which edits report which changes, which take undo snapshots,
// and sessions that keep their history apart.

#include "workspace/edit_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "pack/complex_pack.h"
#include "pack/header_export.h"
#include "pack/pack_merge.h"
#include "samplegen/sample_executor.h"
#include "samplegen/sample_files.h"
#include "test_folder.h"
#include "texgen/command_list.h"
#include "texgen/texture_script.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

// Fixture of the session tests: every test starts with an empty workspace, an undo history of its
// own and a fresh folder. The helpers change the workspace only through apply, because the session
// hands out a const workspace otherwise.
class EditSessionTest : public ::testing::Test {
 protected:
  TestFolder root{"edit-session"};
  // Declared after root because it is built from root's path. Members are destroyed in reverse
  // order, so the session can still remove its undo folder before the test folder goes.
  EditSession session{std::make_unique<Workspace>(), root.path()};

  // A new object is also the selected one.
  static constexpr Changes kObjectAdded = kObjectsChanged | kSelectionChanged;
  // Passes no target to apply, so two calls in a row stay two steps of undo.
  Changes addSphere(EditSession& s) {
    return s.apply(kObjectAdded, [](Workspace& ws) { createObject(ws.scenes, kSphere); });
  }
  // Writes object 0 of the current scene, whichever object is selected; callers add a sphere first
  // so that the object exists.
  static void moveTo(Workspace& ws, int x) { ws.scenes.current().objects[0].x = int16_t(x); }
  int objects(const EditSession& s) const { return s.workspace().scenes.current().objectCount; }
};

TEST_F(EditSessionTest, GeometryEditsTakeSnapshotsOtherEditsOnlyMarkTheWorkspace) {
  EXPECT_TRUE(session.lastProblem().ok) << session.lastProblem().message;
  EXPECT_FALSE(session.modified());
  EXPECT_FALSE(session.canUndo()) << "the opened state is the first snapshot";

  // apply hands back the changes of the edit, which callers can use to see what to refresh.
  EXPECT_EQ(
      session.apply(kMaterialsChanged, [](Workspace& ws) { ws.materials.materials[3].power = 9; }),
      kMaterialsChanged);
  EXPECT_TRUE(session.modified());
  EXPECT_TRUE(session.canUndo()) << "materials are kept in memory";
  // The selection is reported too: the current material was 0 and undo moves it to 3, the one it
  // restored.
  EXPECT_EQ(session.undo(), kMaterialsChanged | kSelectionChanged);
  EXPECT_EQ(session.workspace().materials.materials[3].power, 255.0f);
  EXPECT_EQ(session.workspace().materials.current, 3) << "undo shows the material it changed";
  EXPECT_FALSE(session.canUndo());

  // Clears the modified flag first, so that the check below can only fail because of the
  // selection.
  session.markSaved();
  EXPECT_EQ(session.selectMaterial(7), kSelectionChanged);
  EXPECT_FALSE(session.modified()) << "choosing is not changing";

  // This new edit also drops the undone material edit from the redo side, which is why exactly two
  // redos work at the end.
  EXPECT_EQ(addSphere(session), kObjectAdded);
  EXPECT_TRUE(session.canUndo());
  EXPECT_TRUE(session.modified());

  // A drag moves the object many times but is one step of undo.
  for (int x = 1; x <= 5; ++x) {
    // The same target in all five calls joins them into one step: undo goes from x = 5 straight to
    // 0, with the sphere still there. Without the target the first undo would stop at x = 4.
    session.apply(
        kObjectsChanged, [x](Workspace& ws) { moveTo(ws, x); }, objectDrag(0, 0, 1));
  }
  EXPECT_EQ(session.undo(), kGeometryChanges | kSelectionChanged);
  EXPECT_EQ(session.workspace().scenes.current().objects[0].x, 0);
  EXPECT_EQ(objects(session), 1);
  // The second undo takes the sphere itself back, which leaves only the opened state.
  EXPECT_NE(session.undo(), kNoChange);
  EXPECT_EQ(objects(session), 0);
  EXPECT_EQ(session.undo(), kNoChange) << "nothing before the opened state";
  EXPECT_NE(session.redo(), kNoChange);
  EXPECT_NE(session.redo(), kNoChange);
  EXPECT_EQ(session.workspace().scenes.current().objects[0].x, 5);
  EXPECT_EQ(session.redo(), kNoChange);
}

// Four steps are made here: the command in row 3, the sphere, the doubled spacing and the typing.
// Track and geometry share one history, so undo must walk them backwards in exactly that order.
TEST_F(EditSessionTest, TrackEditsAndGeometryEditsUndoInTheOrderTheyWereMade) {
  auto setRow = [](int row, uint8_t command) {
    return [row, command](Workspace& ws) { ws.track.rows[row].command = command; };
  };
  session.apply(kTrackChanged, setRow(3, kCmdSetScn));
  addSphere(session);
  session.selectRow(3);
  // Doubling the spacing moves the command of row 3 to row 6, so rows 3 and 6 show whether this
  // step is applied or taken back.
  session.apply(kTrackChanged, [](Workspace& ws) { doubleSpacing(ws.track); });
  // Typing four digits into a parameter field is one step.
  for (uint8_t p : {1, 12, 123, 200}) {
    // trackField takes the row and the parameter counted from 0: (0, 0) is p1 of row 0, and (3, 3)
    // further down is p4 of row 3.
    session.apply(
        kTrackChanged, [p](Workspace& ws) { ws.track.rows[0].p1 = p; }, trackField(0, 0));
  }
  // Moves the edited row away from the typed one, to show that undoing a track edit, unlike a
  // material's, does not bring the selection back. That is why undo reports kTrackChanged alone.
  session.selectRow(42);
  EXPECT_EQ(session.workspace().track.rows[6].command, kCmdSetScn);

  EXPECT_EQ(session.undo(), kTrackChanged);
  EXPECT_EQ(session.workspace().track.rows[0].p1, 0) << "the whole typing at once";
  EXPECT_EQ(session.workspace().track.editedRow, 42) << "undo leaves the list where it stands";
  EXPECT_EQ(session.undo(), kTrackChanged);
  EXPECT_EQ(session.workspace().track.rows[3].command, kCmdSetScn) << "x2 taken back";
  EXPECT_EQ(session.workspace().track.rows[6].command, kCmdEmpty);
  EXPECT_EQ(objects(session), 1);
  EXPECT_EQ(session.undo(), kGeometryChanges | kSelectionChanged);
  EXPECT_EQ(objects(session), 0);
  EXPECT_EQ(session.undo(), kTrackChanged);
  EXPECT_EQ(session.workspace().track.rows[3].command, kCmdEmpty);
  EXPECT_FALSE(session.canUndo());

  // Two of the four steps are redone; the doubled spacing and the typing are still waiting when
  // the next edit comes.
  EXPECT_EQ(session.redo(), kTrackChanged);
  EXPECT_EQ(session.redo(), kGeometryChanges | kSelectionChanged);
  EXPECT_EQ(objects(session), 1);
  // A new edit ends the redo road.
  session.apply(kTrackChanged, setRow(9, kCmdPAnim));
  EXPECT_FALSE(session.canRedo());
  // Row 6 would hold the scene command if the doubled spacing had survived the new edit.
  EXPECT_EQ(session.workspace().track.rows[6].command, kCmdEmpty);
}

TEST_F(EditSessionTest, ATrackEditThatChangesNothingIsNoStep) {
  // The edited row of a new workspace is already empty, so clearing it leaves the track as it was.
  // Declaring kTrackChanged is not enough to make a step.
  session.apply(kTrackChanged, [](Workspace& ws) { clearRow(ws.track); });
  EXPECT_FALSE(session.canUndo());
}

TEST_F(EditSessionTest, DerivedWorkIsNoStepAndNoChange) {
  // derive is for results computed from existing data. It returns true when the function ran, and
  // false when an edit is in progress, as NoEditStartsInsideAnother shows.
  EXPECT_TRUE(session.derive([](Workspace& ws) { runAllStages(ws.samples); }));
  EXPECT_FALSE(session.modified());
  EXPECT_FALSE(session.canUndo());
  EXPECT_TRUE(session.unsavedSamples().none());
}

TEST_F(EditSessionTest, SampleEditsAreKeptApartFromThePacksChanges) {
  session.selectSample(4);
  // The command goes to the selected sample, so bit 4 and no other is set. Saving that sample
  // clears its bit, while the pack's own modified flag plays no part.
  session.apply(kSamplesChanged, [](Workspace& ws) { addSampleCommand(ws.samples); });
  EXPECT_FALSE(session.modified()) << "samples are not in the pack";
  EXPECT_EQ(session.unsavedSamples().count(), 1u);
  EXPECT_TRUE(session.unsavedSamples().test(4));
  session.markSampleSaved(4);
  EXPECT_TRUE(session.unsavedSamples().none());
}

TEST_F(EditSessionTest, AReplacedWorkspaceStartsAFreshHistory) {
  addSphere(session);
  auto opened = std::make_unique<Workspace>();
  createObject(opened->scenes, kCube);
  createObject(opened->scenes, kCube);
  // The old workspace's sphere step must go with it: undoing it here would put the old geometry
  // into the new workspace.
  EXPECT_EQ(session.replaceWorkspace(std::move(opened)), kEverythingChanged);
  EXPECT_FALSE(session.modified());
  EXPECT_FALSE(session.canUndo());
  EXPECT_EQ(objects(session), 2);
}

TEST_F(EditSessionTest, TwoSessionsKeepTheirOwnHistoryAndRemoveIt) {
  fs::path otherFolder;
  {
    // Both sessions get the same parent folder, so each needs an undo folder of its own or their
    // snapshots would overwrite each other.
    EditSession other(std::make_unique<Workspace>(), root.path());
    // Copied out of the block because the path is checked again once the session is gone.
    otherFolder = other.undoFolder();
    EXPECT_NE(otherFolder, session.undoFolder());
    addSphere(session);
    addSphere(other);
    addSphere(other);
    // The edits and undos of the two are interleaved: one of two spheres remains here and none in
    // the other session, so neither undo took the other's step.
    other.undo();
    session.undo();
    EXPECT_EQ(objects(session), 0);
    EXPECT_EQ(objects(other), 1);
    EXPECT_TRUE(fs::exists(otherFolder));
  }
  EXPECT_FALSE(fs::exists(otherFolder)) << "a session's snapshots go with it";
  EXPECT_TRUE(fs::exists(session.undoFolder()));
}

TEST_F(EditSessionTest, SelectionsOutsideTheTablesChangeNothing) {
  addSphere(session);
  addSphere(session);
  // Each row names a selector and an index just outside its table or below zero. There is one
  // scene, so 1 is refused; two objects, so 2 is refused; and a plain sphere has no modifier, so
  // even 0 is refused.
  struct Case {
    const char* what;
    Changes (EditSession::*select)(int);
    int index;
  } refused[] = {{"scene", &EditSession::selectScene, 1},
                 {"scene", &EditSession::selectScene, -1},
                 {"object", &EditSession::selectObject, 2},
                 {"object", &EditSession::selectObject, 255},
                 {"modifier", &EditSession::selectModifier, 0},
                 {"modifier", &EditSession::selectModifier, -2},
                 {"material", &EditSession::selectMaterial, 256},
                 {"slot", &EditSession::selectTextureSlot, 255},
                 {"sample", &EditSession::selectSample, 255},
                 {"row", &EditSession::selectRow, 1000}};
  for (const Case& c : refused) {
    EXPECT_EQ((session.*c.select)(c.index), kNoChange) << c.what << " " << c.index;
  }
  // Still the second sphere, selected when it was added: a refused index must not move the
  // selection.
  EXPECT_EQ(session.workspace().scenes.current().currentObject, 1);
  EXPECT_EQ(session.selectObject(0), kSelectionChanged);
  // 999 is the last row accepted, against 1000 refused above.
  EXPECT_EQ(session.selectRow(999), kSelectionChanged);
  EXPECT_EQ(session.workspace().track.editedRow, 999);
}

// Edits of one target in a row are one step; what ends the run decides where the next begins.
TEST_F(EditSessionTest, ARunOfEditsOfOneTargetIsOneStepUntilSomethingElseHappens) {
  // One keystroke in the x field. Every call names the same target, so calls in a row join until
  // something ends the run.
  const auto moveX = [](EditSession& s, int x) {
    s.apply(
        kObjectsChanged, [x](Workspace& ws) { moveTo(ws, x); }, objectField(0, 0, 1089));
  };
  // A preview is no edit and leaves the run open, so all five moves make 1 step. A selection makes
  // no step but ends the run: 2. An edit of y ends the run and is a step itself: 1 + 1 + 1 = 3.
  struct Case {
    const char* between;  // what happens between two runs of edits of the x field
    void (*happen)(EditSession&);
    int stepsOfX;  // the steps of undo the x field's edits and what happened make
  } cases[] = {
      {"nothing", [](EditSession&) {}, 1},
      {"a preview", [](EditSession& s) { s.apply(kPreviewChanged, [](Workspace&) {}); }, 1},
      {"a selection",
       [](EditSession& s) {
         // Goes away and comes back, so the same object is selected as before; having selected at
         // all is what ends the run.
         s.selectObject(1);
         s.selectObject(0);
       },
       2},
      {"another field",
       [](EditSession& s) {
         s.apply(
             kObjectsChanged, [](Workspace& ws) { ws.scenes.current().objects[0].y = 9; },
             objectField(0, 0, 1090));
       },
       3},
      {"a button",
       [](EditSession& s) {
         // Changes the same y as the case above but names no target, so it cannot join any run.
         s.apply(kObjectsChanged, [](Workspace& ws) { ws.scenes.current().objects[0].y = 9; });
       },
       3},
  };
  for (const Case& c : cases) {
    // A new folder and session for each case, so no steps of an earlier case are counted.
    TestFolder folder{"edit-runs"};
    EditSession s{std::make_unique<Workspace>(), folder.path()};
    addSphere(s);
    addSphere(s);
    s.selectObject(0);
    for (int x : {1, 2, 3}) moveX(s, x);
    c.happen(s);
    for (int x : {4, 5}) moveX(s, x);
    EXPECT_TRUE(s.canUndo()) << c.between;
    // Undoes until the second sphere disappears. For "nothing" that is one undo for the x edits
    // and one for the sphere, 2 in all, hence the + 1 below.
    int steps = 0;
    while (objects(s) == 2 && s.undo() != kNoChange) ++steps;
    EXPECT_EQ(steps, c.stepsOfX + 1) << c.between << ": and the second sphere's step";
    EXPECT_EQ(s.workspace().scenes.current().objects[0].x, 0) << c.between;
  }
}

// A run of edits of one record, then a selection that moves elsewhere, carried by a selection or
// by an edit that brings one (a slot change, which regenerates): undo then redo puts back what
// was saved, in every kind of record a run can edit.
TEST_F(EditSessionTest, UndoThenRedoPutsBackARunThatASelectionEnded) {
  // Each case pairs a run on one record with a move to another. If the session recorded the run's
  // result only after the selection had moved, redo could restore the wrong record.
  struct Case {
    const char* run;
    void (*type)(EditSession&, int value);  // one keystroke of the run
    void (*select)(EditSession&);           // what moves the selection away
  } cases[] = {
      {"a texture's name, then a slot change with its regeneration",
       [](EditSession& s, int v) {
         s.apply(
             kTextureChanged,
             [v](Workspace& ws) { ws.textures.store.currentSlot().setName(std::to_string(v)); },
             textureName(15));
       },
       [](EditSession& s) {
         // Changes the slot inside an edit instead of through selectTextureSlot, with an empty
         // target, so the run must end on this road too.
         s.apply(kSelectionChanged | kPreviewChanged,
                 [](Workspace& ws) { ws.textures.store.switchSlot(16); }, {});
       }},
      {"a track row's field, then another row",
       [](EditSession& s, int v) {
         s.apply(
             kTrackChanged, [v](Workspace& ws) { ws.track.rows[3].p4 = uint8_t(v); },
             trackField(3, 3));
       },
       [](EditSession& s) { s.selectRow(11); }},
      {"a material's field, then another material",
       [](EditSession& s, int v) {
         s.apply(
             kMaterialsChanged, [v](Workspace& ws) { ws.materials.materials[2].power = float(v); },
             materialField(2, 0));
       },
       [](EditSession& s) { s.selectMaterial(5); }},
      {"an object's field, then another object",
       [](EditSession& s, int v) {
         s.apply(
             kObjectsChanged, [v](Workspace& ws) { moveTo(ws, v); }, objectField(0, 0, 1089));
       },
       [](EditSession& s) { s.selectObject(1); }},
  };
  for (const Case& c : cases) {
    TestFolder folder{"edit-inverse"};
    EditSession s{std::make_unique<Workspace>(), folder.path()};
    addSphere(s);
    addSphere(s);
    s.selectObject(0);
    // Every selection is put on the record its case edits (row 3, material 2, slot 15), so one
    // setup serves all cases.
    s.selectRow(3);
    s.selectMaterial(2);
    s.selectTextureSlot(15);
    for (int v : {1, 12, 123}) c.type(s, v);
    c.select(s);
    // Taken after the selection moved: this is the state that undo followed by redo must reproduce
    // byte for byte.
    const std::string saved = writePack(s.workspace());
    ASSERT_NE(s.undo(), kNoChange) << c.run;
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both whole packs when it fails.
    EXPECT_TRUE(writePack(s.workspace()) != saved) << c.run << ": undo took the run back";
    ASSERT_NE(s.redo(), kNoChange) << c.run;
    EXPECT_TRUE(writePack(s.workspace()) == saved) << c.run << ": redo brought it back";
    // The three keystrokes are one step, so a single redo uses up everything there is.
    EXPECT_FALSE(s.canRedo()) << c.run;
  }
}

TEST_F(EditSessionTest, EachDragIsAStepOfItsOwn) {
  addSphere(session);
  for (int drag : {1, 2}) {
    for (int x = 1; x <= 3; ++x) {
      // The positions are 11, 12, 13 and then 21, 22, 23. Nothing happens between the drags, so
      // only the drag number in the target keeps them apart: the first undo lands on 13, the
      // second on 0.
      session.apply(
          kObjectsChanged, [x, drag](Workspace& ws) { moveTo(ws, 10 * drag + x); },
          objectDrag(0, 0, drag));
    }
  }
  session.undo();
  EXPECT_EQ(session.workspace().scenes.current().objects[0].x, 13);
  session.undo();
  EXPECT_EQ(session.workspace().scenes.current().objects[0].x, 0);
}

TEST_F(EditSessionTest, ARunAfterAnUndoLeavesNothingToRedo) {
  addSphere(session);
  session.undo();
  ASSERT_TRUE(session.canRedo());
  // An edit that names a target must drop the redo side just as a plain edit does, already on the
  // first keystroke.
  session.apply(
      kTrackChanged, [](Workspace& ws) { ws.track.rows[0].p1 = 7; }, trackField(0, 0));
  EXPECT_EQ(session.redo(), kNoChange) << "the sphere's step would come back over the typing";
  EXPECT_EQ(objects(session), 0);
  EXPECT_EQ(session.workspace().track.rows[0].p1, 7);
}

#ifdef WF_CHECK_EDITS
TEST_F(EditSessionTest, AnEditThatChangesWhatItDoesNotDeclareStopsTheProgram) {
  // EXPECT_DEATH runs the edit in a child process and matches the text against its error output,
  // so the session of the test itself stays unchanged.
  EXPECT_DEATH(
      session.apply(kTrackChanged, [](Workspace& ws) { createObject(ws.scenes, kSphere); }),
      "also changed");
}

// A run is one step of its record: an edit of the run that reaches another record would be undone
// with it, or lost.
TEST_F(EditSessionTest, AnEditOfOneRecordThatChangesAnotherStopsTheProgram) {
  // Two spheres, so that object 1 exists for the second check to change.
  addSphere(session);
  addSphere(session);
  // The declared kind of change is right in these three checks; only the record differs from the
  // one the target names. Here the target is row 3 and the edit writes row 11.
  EXPECT_DEATH(
      session.apply(
          kTrackChanged, [](Workspace& ws) { ws.track.rows[11].p4 = 7; }, trackField(3, 3)),
      "also changed track row 11");
  EXPECT_DEATH(session.apply(
                   kObjectsChanged, [](Workspace& ws) { ws.scenes.current().objects[1].x = 7; },
                   objectField(0, 0, 1089)),
               "also changed object 1");
  EXPECT_DEATH(
      session.apply(
          kTextureChanged, [](Workspace& ws) { ws.textures.store.slots[3].setName("sky"); },
          textureName(0)),
      "also changed texture slot 3");
}
#endif

TEST_F(EditSessionTest, NoEditStartsInsideAnother) {
  // As a timer firing while a long edit shows its progress would try.
  Changes inner = kEverythingChanged;
  session.apply(kObjectsChanged, [&](Workspace& ws) {
    createObject(ws.scenes, kSphere);
    EXPECT_TRUE(session.editing());
    // Refused without running its function: the scene ends with one sphere and no torus. Undo and
    // derive are turned away in the same way while the outer edit runs.
    inner = session.apply(kObjectsChanged, [](Workspace& w) { createObject(w.scenes, kTorus); });
    EXPECT_EQ(session.undo(), kNoChange);
    EXPECT_FALSE(session.derive([](Workspace& w) { w.samples.currentStage = 3; }));
  });
  EXPECT_EQ(inner, kNoChange);
  EXPECT_FALSE(session.editing());
  EXPECT_EQ(objects(session), 1);
  EXPECT_EQ(session.workspace().scenes.current().objects[0].kind, kSphere);
  session.undo();
  EXPECT_EQ(objects(session), 0) << "the outer edit is one step";
}

TEST_F(EditSessionTest, TextureEditsUndoOnTheirSlotPreviewsAreNoEdits) {
  session.apply(kPreviewChanged, [](Workspace& ws) { ws.textures.store.working.shownStage = 1; });
  EXPECT_FALSE(session.modified()) << "a preview is not an edit";
  EXPECT_FALSE(session.canUndo());

  // Appends at the working count and raises it. A new slot starts with a count of 1, so the two
  // calls fill commands 1 and 2 and leave the count at 3.
  const auto appendInvert = [](Workspace& ws) {
    TextureStore& store = ws.textures.store;
    store.currentSlot().commands[store.working.commandCount++].operation = kOpInvert;
  };
  session.apply(kTextureChanged, appendInvert);
  session.apply(kTextureChanged, appendInvert);
  // Typing a name is one step, however many characters it takes.
  for (const char* name : {"s", "sk", "sky"}) {
    session.apply(
        kTextureChanged, [name](Workspace& ws) { ws.textures.store.currentSlot().setName(name); },
        textureName(0));
  }
  EXPECT_TRUE(session.modified());
  // Another slot brings another texture into view, so the texture is reported as changed along
  // with the selection.
  EXPECT_EQ(session.selectTextureSlot(4), kSelectionChanged | kTextureChanged);

  // Kept across the undos and redos below, so it relies on them restoring the workspace in place.
  const TextureStore& store = session.workspace().textures.store;
  EXPECT_EQ(session.undo(), kTextureChanged | kSelectionChanged);
  EXPECT_EQ(store.working.currentSlot, 0) << "undo shows the slot it changed";
  EXPECT_EQ(store.currentSlot().nameView(), "");
  EXPECT_EQ(store.working.commandCount, 3);
  // The name is already taken back; these two undos remove the two appended commands, taking the
  // count from 3 to 1.
  session.undo();
  session.undo();
  EXPECT_EQ(store.working.commandCount, 1);
  EXPECT_FALSE(session.canUndo());
  session.redo();
  EXPECT_EQ(store.working.commandCount, 2);
  EXPECT_EQ(store.currentSlot().commands[1].operation, kOpInvert);
}

// While command 2 of four is being changed, the working count is 2; every file and every step of
// undo must still hold all four commands.
class ChangingACommandTest : public EditSessionTest {
 protected:
  // Builds slot 0 as its starting command plus Plasm, Invert, Blur and Invert, a count of 5, then
  // opens command 2, the first Invert, for changing. A failed assertion here keeps the test body
  // from running.
  void SetUp() override {
    for (int op : {kOpPlasm, kOpInvert, kOpBlur, kOpInvert}) {
      session.apply(kTextureChanged, [op](Workspace& ws) {
        // The preview and the commit share one apply, so each appended command is a single step of
        // undo.
        previewOperation(ws.textures, ws.random, op);
        ASSERT_TRUE(commitCommand(ws.textures, ws.random, op).ok);
      });
    }
    session.apply(
        kTextureChanged, [](Workspace& ws) { beginChange(ws.textures, ws.random, 2); },
        textureChange(0, 2));
    ASSERT_TRUE(store().changingCommand());
    ASSERT_EQ(store().working.commandCount, 2);
  }
  // Reads through the session each time, so the tests see the state after the latest edit or undo.
  const TextureStore& store() const { return session.workspace().textures.store; }
  // A pack, read back: the commands of slot 0.
  static int packedCommandCount(const std::string& pack) {
    // Reads into a workspace of its own, so the count comes from the pack's text and not from the
    // session's working state.
    auto read = std::make_unique<Workspace>();
    readPack(*read, pack);
    return read->textures.store.slots[0].commandCount;
  }
};

TEST_F(ChangingACommandTest, EveryWriterWritesTheWholeList) {
  const Workspace& ws = session.workspace();
  EXPECT_EQ(packedCommandCount(writePack(ws)), 5);
  // Blur is command 3, beyond the working count of 2, so a writer that stopped at that count would
  // lose it.
  EXPECT_NE(writeTextureScript(store()).find("Blur("), std::string::npos);
  EXPECT_NE(writeHeader(ws).find("tdt[]={5,"), std::string::npos);
  auto merged = std::make_unique<Workspace>();
  // A merge carries the slot as well: the copy is appended to an empty workspace, and
  // offsets.textures tells where its first slot landed.
  const MergeOffsets offsets = appendMergeCopy(*merged, *takeMergeCopy(ws));
  EXPECT_EQ(merged->textures.store.slots[offsets.textures].commandCount, 5);
  // Writing left the change as it was.
  EXPECT_TRUE(store().changingCommand());
  EXPECT_EQ(store().working.commandCount, 2);
}

TEST_F(ChangingACommandTest, NoStepOfUndoHoldsTheTemporaryCount) {
  // An unrelated action while the change goes on ends its run.
  session.apply(kObjectsChanged, [](Workspace& ws) { createObject(ws.scenes, kSphere); });
  // Commits Blur over command 2. The count is 5 again afterwards, since the commit replaces the
  // command in place and brings back those behind it.
  session.apply(kTextureChanged, [](Workspace& ws) {
    ws.textures.store.setRegister(1, 7);
    ASSERT_TRUE(commitCommand(ws.textures, ws.random, kOpBlur).ok);
  });
  ASSERT_EQ(store().working.commandCount, 5);
  EXPECT_EQ(store().currentSlot().commands[2].operation, kOpBlur);

  // Opening the change leaves no step of its own: the undos are the replaced command, the sphere
  // and then the fourth append, and none of them shows a count of 2.
  session.undo();  // the change of command 2
  EXPECT_EQ(store().working.commandCount, 5);
  EXPECT_EQ(store().currentSlot().commands[2].operation, kOpInvert);
  session.undo();  // the sphere
  EXPECT_EQ(store().working.commandCount, 5);
  session.undo();  // the fourth command appended
  EXPECT_EQ(store().working.commandCount, 4);
}

TEST_F(ChangingACommandTest, UndoDuringTheChangeEndsItWithTheWholeList) {
  // The count goes from the temporary 2 to 4, not to 1: the change is dropped first, which gives 5
  // again, and then the last append is undone.
  session.undo();
  EXPECT_FALSE(store().changingCommand());
  EXPECT_EQ(store().working.commandCount, 4) << "the last command appended is taken back";
  session.redo();
  EXPECT_EQ(store().working.commandCount, 5);
}

}  // namespace
}  // namespace wf
