#include "editor/edit_screen_fixture.h"

#include <cstdio>

#include "core/settings.h"
#include "editor/block_moves.h"
#include "editor/edit_commands.h"
#include "editor/edit_screen.h"
#include "editor/editor_shell.h"
#include "editor/level_settings.h"
#include "editor/painting.h"
#include "media/media_loader.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/gui_painter.h"
#include "ui/input_box.h"

namespace edscreen {

namespace {

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Dialogues and boxes are drawn nowhere.
class NoGui final : public GuiPainter {
 public:
  void SetColor(int, int, int) override {}
  void SetAlpha(float) override {}
  void SetScale(float, float) override {}
  void SetViewport(int, int, int, int) override {}
  void Piece(int, float, float) override {}
  void Fill(float, float, float, float) override {}
  void Text(const std::string&, int, int, int, int) override {}
  void WrappedText(const std::string&, int, int, int, int) override {}
  void Border(int, int, int, int, int, int) override {}
};
NoGui noGui;

}  // namespace

int FakeInput::KeyHit(int key) {
  auto it = keyHits.find(key);
  if (it == keyHits.end()) return 0;
  const int n = it->second;
  keyHits.erase(it);
  return n;
}

void Recorder::SetColor(int r, int g, int b) {
  calls.push_back("color " + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
}
void Recorder::SetAlpha(float a) { calls.push_back("alpha " + Num(a)); }
void Recorder::SetScale(float sx, float sy) { calls.push_back("scale " + Num(sx) + "," + Num(sy)); }
void Recorder::SetViewport(int x, int y, int w, int h) {
  calls.push_back("viewport " + std::to_string(x) + "," + std::to_string(y) + "," +
                  std::to_string(w) + "," + std::to_string(h));
}
void Recorder::Tile(int frame, float x, float y) {
  calls.push_back("tile " + std::to_string(frame) + " " + Num(x) + "," + Num(y));
}
void Recorder::Palette(float x, float y) { calls.push_back("palette " + Num(x) + "," + Num(y)); }
void Recorder::Outline(int x, int y, int w, int h) {
  calls.push_back("outline " + std::to_string(x) + "," + std::to_string(y) + "," +
                  std::to_string(w) + "," + std::to_string(h));
}
void Recorder::Rect(float x, float y, float w, float h) {
  calls.push_back("rect " + Num(x) + "," + Num(y) + "," + Num(w) + "," + Num(h));
}
void Recorder::Line(float x1, float y1, float x2, float y2) {
  calls.push_back("line " + Num(x1) + "," + Num(y1) + " " + Num(x2) + "," + Num(y2));
}
void Recorder::MainText(const std::string& t, int x, int y, int h, int v) {
  calls.push_back("text '" + t + "' " + std::to_string(x) + "," + std::to_string(y) + " " +
                  std::to_string(h) + "," + std::to_string(v));
}
void Recorder::RockText(const std::string& t, int x, int y, int, int) {
  calls.push_back("rock '" + t + "' " + std::to_string(x) + "," + std::to_string(y));
}

bool Recorder::Has(const std::string& call) const {
  for (const auto& c : calls)
    if (c == call) return true;
  return false;
}

int Recorder::Count(const std::string& prefix) const {
  int n = 0;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) ++n;
  return n;
}

void EditTest::SetUp() {
  for (int i = 0; i < kSmallGlyphs; ++i) fontWidthSmall[i] = 10;
  scrWidth = 1024;
  scrHeight = 768;
  SetInputSource(&in);
  SetGuiPainter(&noGui);
  Editor::SetEditPainter(&rec);
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  editDialogue.reset();
  mx = my = mb = 0;

  using namespace Editor;
  editorState = 0;
  menuActive = 0;
  zoomLevel = 4;
  zoomWidth = 32;
  offsetX = offsetY = 0;
  scrollDelay = 0;
  setDest = 0;
  CancelBlockMove();
  showDest = 3;
  showCursor = 1;
  currentObject = 1;
  currentObjPanX = 16;
  currentObjPanY = 0;
  for (int c = 0; c < kPanelColumns; ++c)
    for (int r = 0; r < kPanelRows; ++r) objectPanel[c][r] = kPaletteTable[r][c];
  levelSet = std::make_shared<TLevelSet>();
  levelSet->filename = "Test Set";
  levelSet->saved = 1;
  currentEditLevel = -1;
  newLevel = 0;
}

void EditTest::TearDown() {
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  editDialogue.reset();
  Editor::editLevel.reset();
  levelSet.reset();
  SetInputSource(nullptr);
  SetGuiPainter(nullptr);
  Editor::SetEditPainter(nullptr);
}

void EditTest::OpenNew() {
  Editor::newLevel = 1;
  Editor::InitEditorWindow();
  Editor::GetLevel();
}

void EditTest::OpenStored(int index) {
  Editor::newLevel = 0;
  Editor::currentEditLevel = index;
  Editor::InitEditorWindow();
  Editor::GetLevel();
}

int EditTest::CellX(int x) const {
  return Editor::windowX + (x - Editor::offsetX) * Editor::zoomWidth + Editor::zoomWidth / 2;
}

int EditTest::CellY(int y) const {
  return Editor::windowY + (y - Editor::offsetY) * Editor::zoomWidth + Editor::zoomWidth / 2;
}

void EditTest::Tick(int x, int y, int buttons) {
  in.mouseX = x;
  in.mouseY = y;
  in.mouseHeld.clear();
  if (buttons & 1) in.mouseHeld.insert(1);
  if (buttons & 2) in.mouseHeld.insert(2);
  GetMouse();
  Editor::EditScreenCommands();
}

void EditTest::Put(int x, int y, int code) { Editor::editLevel->map[x][y] = code; }

int EditTest::At(int x, int y) const { return Editor::editLevel->map[x][y]; }

}  // namespace edscreen
