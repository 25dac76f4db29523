/*
 * Runs the level editor's tests in a temporary home with global state set afresh. SetUp creates
 * the folders and points the path globals at them, then prepares the cave, a demo set, a profile
 * and the editor's own state; TearDown releases these, the folder last. A test hands over a set
 * through Enter, and from then on the helpers queue keys, text or mouse input that Tick passes to
 * Editor::Main. Clicks find their gadget in whichever dialogue is in front.
 */
#include "editor/editor_fixture.h"

#include <filesystem>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tick_input.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/set_menu.h"
#include "editor/validation.h"
#include "game/sim_services.h"
#include "levels/user_folders.h"
#include "media/media_loader.h"
#include "media/sound_loader.h"
#include "platform/image.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"
#include "ui/menu.h"

namespace edsets {

std::shared_ptr<TLevel> MakeLevel(int w, int h, int version, int difficulty) {
  auto lv = std::make_shared<TLevel>();
  lv->width = w;
  lv->height = h;
  lv->timeLimit = 300;
  lv->doorDelay = 15;
  lv->gloopSpeed = 1;
  lv->monsterDelay = 50;
  lv->version = version;
  lv->difficulty = difficulty;
  return lv;
}

// A walk to the right takes the gem before it meets the exit.
std::shared_ptr<TLevel> SmallLevel(int version, int difficulty) {
  auto lv = MakeLevel(3, 1, version, difficulty);
  lv->map[0][0] = 104;
  lv->map[1][0] = 1;
  lv->map[2][0] = 32;
  return lv;
}

std::shared_ptr<TLevelSet> MakeSet(const std::string& name, int levels) {
  auto set = std::make_shared<TLevelSet>();
  set->filename = name;
  set->title = name + " title";
  set->creator = "Tests";
  set->ResetScores();
  for (int i = 0; i < levels; ++i) set->levels.push_back(SmallLevel(3000 + i));
  // numLevels is kept beside the list and must match its length, since CompleteAll counts by it.
  set->numLevels = levels;
  set->saved = 1;
  return set;
}

void EditorTest::SetUp() {
  home = std::make_unique<bvtest::TempDir>("bveditor");
  const std::string root = home->Path() + "/";
  for (const char* sub : {"Levels", "Profiles", "Supplied", "Documents"})
    std::filesystem::create_directories(root + sub);
  pathLevels = root + "Levels/";
  pathProfiles = root + "Profiles/";
  pathLevelsBackup = root + "Supplied/";
  pathUserData = root + "Documents/";
  pathExport.clear();

  for (int i = 0; i < kSmallGlyphs; ++i) fontWidthSmall[i] = 10;
  scrWidth = 1024;
  scrHeight = 768;
  musicLoaded = 1;
  for (int& v : tempVars) v = 0;
  mx = my = mb = 0;
  SetInputSource(&in);

  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  menu.reset();
  levelSet.reset();
  TLevelSet::dirList.clear();
  TLevelSet::count = 0;

  // The cave and the hero, with a one-level demo set for the game that
  // plays behind the menus when the editor is left.
  InitObjectTables();
  player = std::make_shared<TPlayer>();
  level = std::make_shared<TGameLevel>();
  demoSet = MakeSet("<DEMO>", 1);
  InstallSimServices();

  tester = std::make_shared<TProfile>();
  tester->name = "Tester";
  // emplace starts a new list and drops one left from before, so it has to come before push_back.
  TProfile::profileList.emplace();
  TProfile::profileList->push_back(tester);
  TProfile::count = 1;
  profile = tester;

  Editor::editorActive = 0;
  Editor::editorState = Editor::kSetMenu;
  Editor::menuActive = Editor::kLive;
  Editor::forceCreate = Editor::kForceNone;
  Editor::lastSet.clear();
  Editor::currentEditLevel = -1;
  Editor::saved = 1;
  Editor::newLevel = 0;
  Editor::test = 0;
  Editor::errDialogue.reset();
  gameState = 12;
  mainMenus = 1;
}

void EditorTest::TearDown() {
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  menu.reset();
  levelSet.reset();
  Editor::errDialogue.reset();
  profile.reset();
  TProfile::profileList.reset();
  TProfile::count = 0;
  // The input source is a member of this fixture, so the global must not outlive it.
  SetInputSource(nullptr);
  GameServices::Set(nullptr);
  InputServices::Set(nullptr);
  demoSet.reset();
  player.reset();
  level.reset();
  home.reset();
}

void EditorTest::Tick() {
  GetMouse();
  Editor::Main();
}

void EditorTest::Ticks(int n) {
  for (int i = 0; i < n; ++i) Tick();
}

void EditorTest::ClickAt(int x, int y) {
  in.mouseX = x;
  in.mouseY = y;
  in.mouseHeld = {1};
  Tick();
  // The extra GetMouse reads the released button without an editor tick, so the next ClickAt
  // begins a new press.
  in.mouseHeld.clear();
  GetMouse();
}

namespace {

// A message box comes before an input box, then the error dialogue, then the screen's own, so a
// click goes to the one waiting for an answer.
std::shared_ptr<TDialogue> Live() {
  if (dialogueBox && dialogueBox->box) return dialogueBox->box;
  if (inputBox && inputBox->box) return inputBox->box;
  if (Editor::errDialogue) return Editor::errDialogue;
  return dialogue;
}

}  // namespace

// Leaves x and y unchanged when there is no dialogue or no such gadget. A gadget at x 100 with
// width 25 gives 112, as the half is cut.
bool EditorTest::GadgetCentre(const std::string& id, int& x, int& y) const {
  auto d = Live();
  if (!d) return false;
  for (const auto& g : d->gadgetList) {
    if (g->id == id) {
      x = g->x + g->width / 2;
      y = g->y + g->height / 2;
      return true;
    }
  }
  return false;
}

void EditorTest::Click(const std::string& id) {
  int x = 0, y = 0;
  // A failed ASSERT ends this helper, not the test that called it, and no click is sent.
  ASSERT_TRUE(GadgetCentre(id, x, y)) << "no gadget " << id;
  ClickAt(x, y);
}

void EditorTest::Type(const std::string& text) {
  // unsigned char keeps codes above 127 positive.
  for (unsigned char c : text) in.typed.push_back(c);
}

std::string EditorTest::BoxId() const { return dialogueBox ? dialogueBox->id : ""; }
std::string EditorTest::BoxText() const { return dialogueBox ? dialogueBox->text : ""; }

void EditorTest::Confirm() {
  HitKey(kEnter);
  Tick();
}

void EditorTest::Decline() {
  HitKey(kEscape);
  Tick();
}

// SetUp leaves editorActive at 0, so the tick here is the one that enters the editor.
void EditorTest::Enter(std::shared_ptr<TLevelSet> set) {
  levelSet = std::move(set);
  Tick();
}

void EditorTest::CompleteAll() {
  ASSERT_TRUE(levelSet);
  auto record = std::make_shared<TProfileSet>();
  record->name = levelSet->filename;
  // Copies the versions as they stand now, so a level given a new version afterwards no longer
  // agrees with this record.
  for (int i = 0; i < levelSet->numLevels; ++i)
    record->played[size_t(i)] = levelSet->levels[size_t(i)]->version;
  // The list is made on first use; later calls add to it.
  if (!tester->setList) tester->setList.emplace();
  tester->setList->push_back(record);
}

std::string EditorTest::LevelsPath() const { return pathLevels; }
std::string EditorTest::SetFile(const std::string& name) const {
  return pathLevels + name + ".BVXL";
}

}  // namespace edsets
