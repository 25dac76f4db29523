// Keyboard, mouse, joystick and application requests, driven by events
// pushed into SDL's queue the way the window system would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/sdl_internal.h"
#include "support/harness.h"

using namespace platform;

namespace {

// Queues one key event built from zeroed memory, so fields not set here, such as the window id,
// are 0. Pushing leaves SDL's own keyboard and modifier state untouched, so whatever the tests
// observe comes from how the platform code handles the event. The ASSERT returns from this helper
// alone; the calling test carries on after a failed push.
void PushKey(SDL_Scancode scancode, bool down, Uint16 mod = 0, bool repeat = false,
             SDL_Keycode sym = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Both events are queued before the caller asks anything, so the next query meets the press and
// the release together.
void Tap(SDL_Scancode scancode) {
  PushKey(scancode, true);
  PushKey(scancode, false);
}

// `button` takes SDL's numbering (1 left, 2 middle, 3 right), which differs from the one MouseHit
// and MouseDown use. Leaving out x and y makes the event carry position 0, 0.
void PushButton(Uint8 button, bool down, int x = 0, int y = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushText(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event holds a fixed 32-byte array, so longer text would be cut to 31 bytes plus the
  // terminator; keep the strings short.
  SDL_strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Key, mouse and quit state lives in the platform code and outlasts a test, so it is cleared on
// both sides of each one. Clearing before guards against tests outside this fixture, clearing
// after protects whatever runs next.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, though TearDown still runs.
    ASSERT_TRUE(internal::EnsureVideo()) << SDL_GetError();
    FlushInput();
    ClearAppTerminate();
  }
  void TearDown() override {
    FlushInput();
    ClearAppTerminate();
  }
};

TEST_F(InputTest, KeyHitsCountPressesUntilAskedAndHeldFollowsRelease) {
  Tap(SDL_SCANCODE_A);
  Tap(SDL_SCANCODE_A);
  // Third press, left held: two taps plus this one give the 3 expected below, and the repeat that
  // follows adds nothing.
  PushKey(SDL_SCANCODE_A, true);
  PushKey(SDL_SCANCODE_A, true, 0, true);  // auto-repeat is no new press
  EXPECT_EQ(KeyHit(KEY_A), 3);
  EXPECT_EQ(KeyHit(KEY_A), 0) << "asking clears the count";
  EXPECT_TRUE(KeyDown(KEY_A));
  EXPECT_FALSE(KeyDown(KEY_B));
  PushKey(SDL_SCANCODE_A, false);
  EXPECT_FALSE(KeyDown(KEY_A));
  EXPECT_EQ(KeyHit(KEY_A), 0);
}

TEST_F(InputTest, KeysMapByPositionToVirtualKeyCodes) {
  // PushKey leaves the key symbol at SDLK_UNKNOWN here, so a code can be derived from the scancode
  // alone. Return and keypad Enter share code 13.
  const struct { SDL_Scancode scancode; int code; } cases[] = {
      {SDL_SCANCODE_A, 65},         {SDL_SCANCODE_Z, 90},          {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_1, 49},         {SDL_SCANCODE_9, 57},          {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_F12, 123},      {SDL_SCANCODE_LEFT, 37},       {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},     {SDL_SCANCODE_DOWN, 40},       {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13},  {SDL_SCANCODE_SPACE, 32},      {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_BACKSPACE, 8},  {SDL_SCANCODE_TAB, 9},         {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_9, 105},     {SDL_SCANCODE_KP_PLUS, 107},   {SDL_SCANCODE_DELETE, 46},
      {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_GRAVE, 192},    {SDL_SCANCODE_APOSTROPHE, 222},
      {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_NONUSBACKSLASH, 226},
      {SDL_SCANCODE_LGUI, 91},      {SDL_SCANCODE_PAGEDOWN, 34},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    PushKey(c.scancode, true);
    EXPECT_EQ(KeyHit(c.code), 1);
    EXPECT_TRUE(KeyDown(c.code));
    // The release matters for codes that two keys share: a Return still held would keep 13 down
    // when keypad Enter is checked.
    PushKey(c.scancode, false);
    EXPECT_FALSE(KeyDown(c.code));
  }
}

TEST_F(InputTest, EitherSideOfAModifierAlsoCountsForItsCommonCode) {
  const struct { SDL_Scancode left, right; int leftCode, rightCode, common; } cases[] = {
      {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, 160, 161, KEY_SHIFT},
      {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, 162, 163, KEY_CONTROL},
      {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, 164, 165, KEY_ALT},
  };
  // Each press is counted twice, under its side's code and under the common one. With both Shifts
  // down, 160 and 161 read 1 each and KEY_SHIFT reads 2, so reading a side's count must not clear
  // the common count. The common code stays held until both sides are up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.common);
    PushKey(c.left, true);
    PushKey(c.right, true);
    EXPECT_EQ(KeyHit(c.leftCode), 1);
    EXPECT_EQ(KeyHit(c.rightCode), 1);
    EXPECT_EQ(KeyHit(c.common), 2);
    PushKey(c.left, false);
    EXPECT_FALSE(KeyDown(c.leftCode));
    EXPECT_TRUE(KeyDown(c.common)) << "the right one is still held";
    PushKey(c.right, false);
    EXPECT_FALSE(KeyDown(c.common));
  }
}

TEST_F(InputTest, CodesOutsideTheirRangeAreNeverHitOrHeld) {
  Tap(SDL_SCANCODE_A);
  // SDL numbers this button 4, so passing its number straight through would show up as a hit on
  // button 4 below.
  PushButton(SDL_BUTTON_X1, true);
  for (int key : {-1, 256, 100000}) {
    EXPECT_EQ(KeyHit(key), 0);
    EXPECT_FALSE(KeyDown(key));
  }
  // Valid button numbers are 1 to 3; 0 and 4 are the nearest values outside.
  for (int button : {-1, 0, 4, 5}) {
    EXPECT_EQ(MouseHit(button), 0);
    EXPECT_FALSE(MouseDown(button));
  }
}

TEST_F(InputTest, MouseButtonsArePositionAndNumberedLeftRightMiddle) {
  PushButton(SDL_BUTTON_LEFT, true, 10, 20);
  PushButton(SDL_BUTTON_LEFT, false, 11, 21);
  PushButton(SDL_BUTTON_LEFT, true, 12, 22);
  PushButton(SDL_BUTTON_RIGHT, true, 13, 23);
  PushButton(SDL_BUTTON_MIDDLE, true, 14, 24);
  // Two left presses were queued, and the release between them does not count. The position
  // expected further down, 14, 24, is that of the last button event, so button events update the
  // pointer without any motion event.
  EXPECT_EQ(MouseHit(1), 2);
  EXPECT_EQ(MouseHit(2), 1) << "SDL's right button is 3";
  EXPECT_EQ(MouseHit(3), 1) << "SDL's middle button is 2";
  EXPECT_EQ(MouseHit(1), 0);
  EXPECT_TRUE(MouseDown(1));
  EXPECT_TRUE(MouseDown(2));
  EXPECT_TRUE(MouseDown(3));
  EXPECT_EQ(MouseX(), 14);
  EXPECT_EQ(MouseY(), 24);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 200;
  SDL_PushEvent(&motion);
  PushButton(SDL_BUTTON_RIGHT, false, 300, 200);
  EXPECT_EQ(MouseX(), 300);
  EXPECT_EQ(MouseY(), 200);
  EXPECT_FALSE(MouseDown(2));

  // This press is still in SDL's queue when FlushMouse runs, so the flush has to take in or drop
  // waiting events as well as reset the counts. The middle button, down since the first part, must
  // also read as up although no release was pushed.
  PushButton(SDL_BUTTON_LEFT, true);
  FlushMouse();
  EXPECT_EQ(MouseHit(1), 0);
  EXPECT_FALSE(MouseDown(1));
  EXPECT_FALSE(MouseDown(3));
}

TEST_F(InputTest, AClickQuickerThanOnePollStillReadsAsHeldOnce) {
  PushButton(SDL_BUTTON_LEFT, true, 10, 20);
  PushButton(SDL_BUTTON_LEFT, false, 10, 20);
  // The first look reports the finished tap and uses it up, so the second reads false. The hit
  // count is kept apart from this: looking at MouseDown leaves the 1 for MouseHit.
  EXPECT_TRUE(MouseDown(1)) << "a tap pressed and released between two looks";
  EXPECT_FALSE(MouseDown(1));
  EXPECT_EQ(MouseHit(1), 1);

  PushButton(SDL_BUTTON_RIGHT, true);
  PushButton(SDL_BUTTON_RIGHT, false);
  FlushMouse();
  EXPECT_FALSE(MouseDown(2)) << "a flush forgets the tap too";
}

TEST_F(InputTest, PointerMovesAndTheSystemPointerShowsAndHides) {
  MoveMouse(123, 45);
  EXPECT_EQ(MouseX(), 123);
  EXPECT_EQ(MouseY(), 45);
  HideSystemPointer();
  // SDL_QUERY returns the cursor state without changing it. Ending on the shown state leaves the
  // pointer visible for later tests.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  ShowSystemPointer();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(InputTest, TypedCharactersQueueInOrderAsEightBitCodes) {
  PushText("a\xC3\xA9");          // "aé": é is 233
  // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
  // one: unsplit, it would become part of the last escape. The euro sign is dropped without a
  // placeholder, so 'b' comes directly after 233.
  PushText("\xE2\x82\xAC" "b");   // the euro sign has no 8-bit code
  // These characters come from key events, not text events, yet must share one queue with the
  // typed text to come out in the order pushed.
  Tap(SDL_SCANCODE_RETURN);
  PushKey(SDL_SCANCODE_BACKSPACE, true);
  PushKey(SDL_SCANCODE_BACKSPACE, true, 0, true);  // a held Backspace repeats
  Tap(SDL_SCANCODE_ESCAPE);
  Tap(SDL_SCANCODE_TAB);
  Tap(SDL_SCANCODE_LEFT);  // no character
  const int expected[] = {'a', 233, 'b', 13, 8, 8, 27, 9};
  for (int c : expected) EXPECT_EQ(GetChar(), c);
  // 0 means that the queue is empty.
  EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, FlushKeysForgetsHitsHeldKeysAndTypedCharacters) {
  PushKey(SDL_SCANCODE_X, true);
  PushText("xyz");
  FlushKeys();
  EXPECT_EQ(KeyHit(KEY_X), 0);
  EXPECT_FALSE(KeyDown(KEY_X));
  EXPECT_EQ(GetChar(), 0);
  // The release arrives for a key already marked as up. It must change nothing, so that the press
  // after it counts as one fresh hit.
  PushKey(SDL_SCANCODE_X, false);  // the late release of a forgotten key
  PushKey(SDL_SCANCODE_X, true);
  EXPECT_TRUE(KeyDown(KEY_X));
  EXPECT_EQ(KeyHit(KEY_X), 1);
}

TEST_F(InputTest, QuitRequestsSetAppTerminateUntilCleared) {
  struct Case {
    const char* name;
    void (*push)();
    bool quits;
  };
  // Lambdas without captures convert to the plain function pointer in Case. Ctrl is recognised in
  // two ways: from an earlier Ctrl press that is still held, or from the modifier bits in the Q
  // event itself.
  const Case cases[] = {
      {"close request", [] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }, true},
      {"quit event",
       [] {
         SDL_Event e{};
         e.type = SDL_QUIT;
         SDL_PushEvent(&e);
       },
       true},
      {"Ctrl held, then Q",
       [] {
         // The Q event that follows carries modifier bits of 0, so the quit depends on remembering
         // this press.
         PushKey(SDL_SCANCODE_LCTRL, true);
         PushKey(SDL_SCANCODE_Q, true);
       },
       true},
      {"Q with the Ctrl modifier",
       [] { PushKey(SDL_SCANCODE_Q, true, KMOD_RCTRL, false, SDLK_q); }, true},
      {"Q alone", [] { Tap(SDL_SCANCODE_Q); }, false},
      {"Ctrl and another key", [] {
         PushKey(SDL_SCANCODE_RCTRL, true);
         Tap(SDL_SCANCODE_W);
       }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.push();
    EXPECT_EQ(AppTerminate(), c.quits);
    EXPECT_EQ(AppTerminate(), c.quits) << "reading does not clear it";
    ClearAppTerminate();
    EXPECT_FALSE(AppTerminate());
    // Some cases leave Ctrl down. Without this flush the "Q alone" case would find it still held
    // and ask to quit.
    FlushKeys();
  }
}

TEST_F(InputTest, LosingTheFocusSuspendsTheApplication) {
  // Both states are checked in one test, and regaining the focus last keeps the suspended state
  // from carrying over.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(AppSuspended());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(AppSuspended());
}

TEST_F(InputTest, WithoutAJoystickEveryAxisReadsMinusOneAndNoButtonPresses) {
  if (JoyCount() > 0) GTEST_SKIP() << "a joystick is attached";
  // An absent axis reads -1, the same value as an axis pushed fully to its low end, so a caller
  // can't tell the two apart by value. Axis numbers outside the range get the same answer.
  for (int axis : {0, 1, 2, 3, 4, -1}) EXPECT_EQ(JoyAxisValue(axis), -1.0f);
  for (int button = -1; button <= 16; ++button) {
    EXPECT_EQ(JoyHit(button), 0);
    EXPECT_FALSE(JoyDown(button));
  }
  EXPECT_EQ(JoyAxisValue(kJoyX, 1), -1.0f);
}

// A virtual two-axis device stands in for a joystick SDL knows no layout of.
TEST_F(InputTest, TheFirstJoystickReadsItsAxesAndCountsButtonPresses) {
  if (JoyCount() > 0) GTEST_SKIP() << "a joystick is attached";
  // Two axes, sixteen buttons and no hats. With a real joystick attached this device might not be
  // the first one, hence the skip above.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 16, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The test needs its own handle to set the virtual device's state; it is closed again before the
  // device is detached.
  SDL_Joystick* device = SDL_JoystickOpen(index);
  ASSERT_NE(device, nullptr) << SDL_GetError();
  EXPECT_EQ(JoyCount(), 1);

  const struct { int raw; float value; } readings[] = {
      {-32768, -1.0f}, {-32767, -1.0f}, {0, 0.0f}, {32767, 1.0f}, {16384, 16384.0f / 32767.0f}};
  for (const auto& r : readings) {
    SCOPED_TRACE(r.raw);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(device, 0, Sint16(r.raw)), 0);
    // -raw - 1 mirrors the whole 16-bit range onto itself: -32768 becomes 32767 and 32767 becomes
    // -32768. A plain -raw would turn -32768 into 32768, which does not fit in Sint16.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(device, 1, Sint16(-r.raw - 1)), 0);
    EXPECT_FLOAT_EQ(JoyAxisValue(kJoyX), r.value);
    EXPECT_FLOAT_EQ(JoyAxisValue(kJoyY), internal::JoyAxisFromRaw(-r.raw - 1));
    EXPECT_EQ(JoyAxisValue(kJoyZ), -1.0f) << "the device has no Z axis";
    EXPECT_EQ(JoyAxisValue(kJoyR), -1.0f) << "the device has no R axis";
  }

  // Each state change is let in before the next one: SDL reports changes.
  auto setButton = [&](int button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(device, button, down ? SDL_PRESSED : SDL_RELEASED), 0);
    // This look also brings SDL up to date. A press undone before SDL next compares the device's
    // state would leave no change to report, and the hit would be lost.
    EXPECT_EQ(JoyDown(button), down) << "button " << button;
  };
  // The first button, one in between and the last of the sixteen. Press, release, press gives two
  // hits with the button still held.
  for (int button : {0, 3, 15}) {
    setButton(button, true);
    setButton(button, false);
    setButton(button, true);
    EXPECT_EQ(JoyHit(button), 2) << "button " << button;
    EXPECT_EQ(JoyHit(button), 0) << "asking clears the count";
    EXPECT_TRUE(JoyDown(button));
    setButton(button, false);
  }
  EXPECT_EQ(JoyHit(1), 0);
  setButton(5, true);
  // The device itself still has button 5 pressed, but after the flush it reads as up until a new
  // press is reported.
  FlushJoy();
  EXPECT_EQ(JoyHit(5), 0);
  EXPECT_FALSE(JoyDown(5));
  setButton(5, false);
  EXPECT_EQ(JoyHit(0, 1), 0) << "only the first device is read";

  // Unplugged: every axis reads -1 again and nothing stays held.
  setButton(7, true);
  // Button 7 is still down with its hit unread, so losing the device has to clear both the held
  // state and the count.
  SDL_JoystickClose(device);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  EXPECT_EQ(JoyCount(), 0);
  EXPECT_EQ(JoyAxisValue(kJoyX), -1.0f);
  EXPECT_FALSE(JoyDown(7));
  EXPECT_EQ(JoyHit(7), 0);
}

// A pad SDL knows the layout of reads its two sticks as X/Y and Z/R; each
// press counts once although SDL reports it as a joystick and as a pad event.
TEST_F(InputTest, AKnownPadReadsBothSticksAndCountsEachPressOnce) {
  if (JoyCount() > 0) GTEST_SKIP() << "a joystick is attached";
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                              SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* device = SDL_JoystickOpen(index);
  ASSERT_NE(device, nullptr) << SDL_GetError();
  // The stick layout checked below depends on SDL having a mapping for the device; without one it
  // would be handled as a plain joystick.
  ASSERT_TRUE(SDL_IsGameController(index));
  EXPECT_EQ(JoyCount(), 1);

  // Four different values, so that swapped axes would show: they read as -1, about 0.244, about
  // 0.488 and 1.
  const Sint16 raw[] = {-32768, 8000, 16000, 32767};  // left x, left y, right x, right y
  for (int axis = 0; axis < 4; ++axis) ASSERT_EQ(SDL_JoystickSetVirtualAxis(device, axis, raw[axis]), 0);
  EXPECT_EQ(JoyAxisValue(kJoyX), -1.0f);
  EXPECT_FLOAT_EQ(JoyAxisValue(kJoyY), 8000.0f / 32767.0f);
  EXPECT_FLOAT_EQ(JoyAxisValue(kJoyZ), 16000.0f / 32767.0f);
  EXPECT_EQ(JoyAxisValue(kJoyR), 1.0f);

  ASSERT_EQ(SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED), 0);
  EXPECT_TRUE(JoyDown(SDL_CONTROLLER_BUTTON_Y));
  // Counting both of SDL's reports of this press would give 2 here.
  EXPECT_EQ(JoyHit(SDL_CONTROLLER_BUTTON_Y), 1);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_Y, SDL_RELEASED), 0);
  EXPECT_FALSE(JoyDown(SDL_CONTROLLER_BUTTON_Y));

  SDL_JoystickClose(device);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  EXPECT_EQ(JoyCount(), 0);
  EXPECT_EQ(JoyAxisValue(kJoyZ), -1.0f);
}

// Readings are divided by 32767, so that 32767 gives exactly 1. By itself that would take -32768
// to about -1.00003, so the low end is held at -1 and the two lowest readings give the same value.
TEST(JoyAxisTest, RawReadingsScaleToTheUnitRange) {
  EXPECT_EQ(internal::JoyAxisFromRaw(-32768), -1.0f);
  EXPECT_EQ(internal::JoyAxisFromRaw(-32767), -1.0f);
  EXPECT_EQ(internal::JoyAxisFromRaw(32767), 1.0f);
  EXPECT_EQ(internal::JoyAxisFromRaw(0), 0.0f);
  EXPECT_FLOAT_EQ(internal::JoyAxisFromRaw(13107), 13107.0f / 32767.0f);
  EXPECT_FLOAT_EQ(internal::JoyAxisFromRaw(-16384), -16384.0f / 32767.0f);
}

TEST(ClockTest, MillisecsAdvancesAcrossADelay) {
  const int32_t start = Millisecs();
  Delay(30);
  const int32_t elapsed = Millisecs() - start;
  EXPECT_GE(elapsed, 30);
  // The upper bound is loose to allow for a busy machine, while still catching a clock that runs
  // in finer units than milliseconds.
  EXPECT_LT(elapsed, 1000);
}

TEST(AppTest, ExecutablePathAndFolderComeFromTheSystem) {
  const std::string file = AppFile();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file[0], '/');
  EXPECT_NE(file.find("platform_tests"), std::string::npos);
  // AppDir has no trailing slash: folder, "/" and the name after the last slash must rebuild the
  // full path.
  EXPECT_EQ(AppDir() + "/" + file.substr(file.rfind('/') + 1), file);
}

// The real entry, started through a symbolic link from another folder: the
// executable's path comes from the system, not from argument 0, its folder
// becomes the working directory, and a file named relative to the starting
// folder is handed over in full.
TEST(AppTest, EntryHandsOverTheExecutableItsFolderAndTheArguments) {
  char real[PATH_MAX];
  // Resolves links in the probe's own path, so that the expected text matches the path the system
  // reports.
  ASSERT_NE(::realpath(BV_ENTRY_PROBE, real), nullptr);
  const std::string probe = real;
  const std::string probeDir = probe.substr(0, probe.rfind('/'));

  bvtest::Sandbox box;
  ASSERT_TRUE(box.Ok()) << box.Error();
  const std::string link = box.Root() + "/game";
  ASSERT_EQ(::symlink(probe.c_str(), link.c_str()), 0);
  ASSERT_TRUE(bvtest::WriteFileBytes(box.Home() + "/My Set.BVXL", "x"));

  bvtest::LaunchOptions options;
  options.exe = link;
  options.workDir = box.Home();
  // One argument for each rule: a relative name that exists in the starting folder is made
  // absolute, a relative name with no file stays as typed, an absolute path is unchanged, and an
  // empty argument is kept as an empty one.
  options.args = {"My Set.BVXL", "Missing.BVXL", "/abs/path.BVXL", ""};
  auto run = box.Launch(options);
  ASSERT_TRUE(run);
  const bvtest::ExitStatus status = run->WaitExit(10000);
  EXPECT_TRUE(status.Exited(3)) << status.Describe() << run->Stderr();
  // Argument 0 comes out as the probe's real path although the link was started. The first file
  // name is completed with the starting folder while cwd is already the probe's, so names must be
  // resolved against the folder in use before the change.
  EXPECT_EQ(run->Stdout(), "cwd=" + probeDir + "\n" + "file=" + probe + "\n" + "arg=" + probe +
                               "\n" + "arg=" + box.Home() + "/My Set.BVXL\n" +
                               "arg=Missing.BVXL\n" + "arg=/abs/path.BVXL\n" + "arg=\n");
}

TEST(AppTest, NotifyWithoutADisplayWritesTheTextToTheErrorOutput) {
  SetAppTitle("Brimvale XL");
  ::testing::internal::CaptureStderr();
  Notify("Failed to load all sound effects");
  // Fetching the text also ends the capture, so the failure messages of the checks below reach the
  // real error output.
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Failed to load all sound effects"), std::string::npos);
  EXPECT_EQ(AppTitle(), "Brimvale XL");
}

}  // namespace
