// Drains SDL's event queue into the keyboard, mouse, joystick and
// application state. Everything is kept from the events themselves, so
// events pushed with SDL_PushEvent count like real ones.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/event_state.h"
#include "platform/sdl_internal.h"

namespace platform::internal {

namespace {

// Turns SDL events into the single EventState that Events() hands out. ProcessEvents polls the
// queue until it is empty and passes each event to Handle, which sorts it by type and lets the
// helpers above it update hit counts, held keys, typed characters and the suspended and terminate
// flags. Key positions become virtual-key codes through a table built once, on first use.
// OpenJoystick picks the device whose buttons are counted, while OnScreenOpened and
// OnScreenClosing fit the state to the life of a window.
std::array<uint8_t, SDL_NUM_SCANCODES> BuildKeyTable() {
  // Starts all zero, so a position not filled in below reads as having no code.
  std::array<uint8_t, SDL_NUM_SCANCODES> t{};
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = uint8_t(KEY_A + i);
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = uint8_t(KEY_1 + i);
  // SDL lists the digit positions as 1 to 9 and then 0, so 0 cannot join the loop; the keypad
  // digits below follow the same order.
  t[SDL_SCANCODE_0] = KEY_0;
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = uint8_t(KEY_NUM1 + i);
  t[SDL_SCANCODE_KP_0] = KEY_NUM0;
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = uint8_t(KEY_F1 + i);
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = uint8_t(KEY_F12 + 1 + i);  // 124-135
  // Positions that form no regular run. Two of them may share a code, as both backslash positions
  // do, which is why held keys are counted per code and not just flagged.
  const std::pair<SDL_Scancode, int> pairs[] = {
      {SDL_SCANCODE_RETURN, KEY_RETURN}, {SDL_SCANCODE_KP_ENTER, KEY_ENTER},
      {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}, {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
      {SDL_SCANCODE_TAB, KEY_TAB}, {SDL_SCANCODE_SPACE, KEY_SPACE},
      {SDL_SCANCODE_MINUS, KEY_MINUS}, {SDL_SCANCODE_EQUALS, KEY_EQUALS},
      {SDL_SCANCODE_LEFTBRACKET, KEY_OPENBRACKET}, {SDL_SCANCODE_RIGHTBRACKET, KEY_CLOSEBRACKET},
      {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH}, {SDL_SCANCODE_NONUSHASH, KEY_BACKSLASH},
      {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON}, {SDL_SCANCODE_APOSTROPHE, KEY_QUOTES},
      {SDL_SCANCODE_GRAVE, KEY_TILDE}, {SDL_SCANCODE_COMMA, KEY_COMMA},
      {SDL_SCANCODE_PERIOD, KEY_PERIOD}, {SDL_SCANCODE_SLASH, KEY_SLASH},
      {SDL_SCANCODE_NONUSBACKSLASH, KEY_ISO_EXTRA}, {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK},
      {SDL_SCANCODE_PRINTSCREEN, KEY_PRINTSCREEN}, {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLL},
      {SDL_SCANCODE_PAUSE, KEY_PAUSE}, {SDL_SCANCODE_INSERT, KEY_INSERT},
      {SDL_SCANCODE_HOME, KEY_HOME}, {SDL_SCANCODE_PAGEUP, KEY_PAGEUP},
      {SDL_SCANCODE_DELETE, KEY_DELETE}, {SDL_SCANCODE_END, KEY_END},
      {SDL_SCANCODE_PAGEDOWN, KEY_PAGEDOWN}, {SDL_SCANCODE_RIGHT, KEY_RIGHT},
      {SDL_SCANCODE_LEFT, KEY_LEFT}, {SDL_SCANCODE_DOWN, KEY_DOWN}, {SDL_SCANCODE_UP, KEY_UP},
      {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK}, {SDL_SCANCODE_CLEAR, KEY_CLEAR},
      {SDL_SCANCODE_KP_DIVIDE, KEY_NUMDIVIDE}, {SDL_SCANCODE_KP_MULTIPLY, KEY_NUMMULTIPLY},
      {SDL_SCANCODE_KP_MINUS, KEY_NUMSUBTRACT}, {SDL_SCANCODE_KP_PLUS, KEY_NUMADD},
      {SDL_SCANCODE_KP_PERIOD, KEY_NUMDECIMAL}, {SDL_SCANCODE_APPLICATION, 93},
      {SDL_SCANCODE_LCTRL, KEY_LCONTROL}, {SDL_SCANCODE_RCTRL, KEY_RCONTROL},
      {SDL_SCANCODE_LSHIFT, KEY_LSHIFT}, {SDL_SCANCODE_RSHIFT, KEY_RSHIFT},
      {SDL_SCANCODE_LALT, KEY_LALT}, {SDL_SCANCODE_RALT, KEY_RALT},
      {SDL_SCANCODE_LGUI, KEY_LSYS}, {SDL_SCANCODE_RGUI, KEY_RSYS},
  };
  for (const auto& [scancode, code] : pairs) t[scancode] = uint8_t(code);
  return t;
}

// The common code that a left or right modifier also counts for, else 0.
int CommonCode(int code) {
  switch (code) {
    case KEY_LSHIFT: case KEY_RSHIFT: return KEY_SHIFT;
    case KEY_LCONTROL: case KEY_RCONTROL: return KEY_CONTROL;
    case KEY_LALT: case KEY_RALT: return KEY_ALT;
    default: return 0;
  }
}

// When the queue is full the new character is dropped and the older ones stay, so typed text that
// nobody reads cannot grow without limit.
void PushTyped(EventState& s, int c) {
  if (s.typed.size() < kMaxTypedChars) s.typed.push_back(c);
}

// Typed text arrives as UTF-8; the queue holds 8-bit characters, so code
// points above 255 are dropped.
void PushText(EventState& s, const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned cp;
    int extra;
    // The lead byte gives the top bits and the number of bytes to follow; a byte that cannot lead
    // is skipped. Example: C3 A9 gives cp 3 and extra 1, then 3 << 6 | 0x29 = 233, which fits and
    // is queued.
    if (*p < 0x80) { cp = *p; extra = 0; }
    else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
    else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
    else { ++p; continue; }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      // The closing zero is no continuation byte either, so a sequence cut short ends here and is
      // not read past the string. p stays on the odd byte, which the outer loop then tries as a
      // new lead.
      if ((*p & 0xC0) != 0x80) { ok = false; break; }
      cp = cp << 6 | (*p & 0x3F);
    }
    if (ok && cp <= 255) PushTyped(s, int(cp));
  }
}

// Queues typed control characters first, since repeats must type again, and only then leaves on a
// repeat, so holding a key down adds neither hits nor held counts.
void KeyPressed(EventState& s, const SDL_KeyboardEvent& e) {
  const int scancode = e.keysym.scancode;
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
  const int code = KeyCodeOfScancode(scancode);
  if (code == KEY_RETURN || code == KEY_BACKSPACE || code == KEY_ESCAPE || code == KEY_TAB)
    PushTyped(s, code);  // repeats type again
  if (e.repeat || code == 0) return;
  // A second press without a release between must not raise the held count, or the one release
  // would leave the key stuck. With both Shift keys down KEY_SHIFT counts 2; letting one go leaves
  // 1, still held.
  if (!s.scancodeHeld[scancode]) {
    s.scancodeHeld[scancode] = true;
    ++s.keyHeld[code];
    if (const int common = CommonCode(code)) ++s.keyHeld[common];
  }
  ++s.keyHits[code];
  if (const int common = CommonCode(code)) ++s.keyHits[common];

  // Ctrl+Q stands for Command-Q.
  const bool isQ = e.keysym.sym == SDLK_q ||
                   (e.keysym.sym == SDLK_UNKNOWN && scancode == SDL_SCANCODE_Q);
  // Pushed events may carry no modifier state, so modifiers held according to earlier events count
  // as well.
  const bool command = (e.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0 ||
                       s.keyHeld[KEY_CONTROL] > 0 || s.keyHeld[KEY_LSYS] > 0 ||
                       s.keyHeld[KEY_RSYS] > 0;
  if (isQ && command) s.terminate = true;
}

// Undoes exactly what KeyPressed counted: a release without a recorded press is ignored, so the
// counts of other keys sharing the code stay right.
void KeyReleased(EventState& s, const SDL_KeyboardEvent& e) {
  const int scancode = e.keysym.scancode;
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES || !s.scancodeHeld[scancode]) return;
  s.scancodeHeld[scancode] = false;
  const int code = KeyCodeOfScancode(scancode);
  if (s.keyHeld[code] > 0) --s.keyHeld[code];
  if (const int common = CommonCode(code); common && s.keyHeld[common] > 0) --s.keyHeld[common];
}

// SDL numbers the middle button 2 and the right one 3, the other way round from the game's
// numbering. Other buttons give 0, which the caller ignores.
int MouseButtonOf(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

// Takes buttons of the opened device alone; numbers from kJoyButtons up have no slot and are
// dropped.
void JoyButton(EventState& s, SDL_JoystickID which, int button, bool down) {
  if (which != s.joyId || button < 0 || button >= kJoyButtons) return;
  if (down) ++s.joyHits[button];
  s.joyHeld[button] = down;
}

// Forgets the device and its buttons, so nothing stays pressed after it is unplugged. With both
// pointers null the next OpenJoystick call can open a device again.
void CloseJoystick(EventState& s) {
  if (s.controller) SDL_GameControllerClose(s.controller);
  if (s.joystick) SDL_JoystickClose(s.joystick);
  s.controller = nullptr;
  s.joystick = nullptr;
  s.joyId = -1;
  std::fill(std::begin(s.joyHits), std::end(s.joyHits), 0);
  std::fill(std::begin(s.joyHeld), std::end(s.joyHeld), false);
}

void Handle(EventState& s, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      s.terminate = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) s.terminate = true;
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.suspended = true;
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) s.suspended = false;
      break;
    case SDL_KEYDOWN:
      KeyPressed(s, e.key);
      break;
    case SDL_KEYUP:
      KeyReleased(s, e.key);
      break;
    case SDL_TEXTINPUT:
      PushText(s, e.text.text);
      break;
    case SDL_MOUSEMOTION:
      s.mouseX = e.motion.x;
      s.mouseY = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The click brings its own position, so it is right even when no motion event came before
      // it.
      s.mouseX = e.button.x;
      s.mouseY = e.button.y;
      const int b = MouseButtonOf(e.button.button);
      if (b == 0) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down) {
        ++s.mouseHits[b];
        // The release clears mouseHeld but leaves this set, which is how a press and release
        // drained in one go can still be noticed.
        s.mouseUnseen[b] = true;
      }
      s.mouseHeld[b] = down;
      break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // An opened controller also sends these raw joystick events. Taking one kind or the other
      // keeps a press from counting twice and under two different button numbers.
      if (!s.controller) JoyButton(s, e.jbutton.which, e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (s.controller)
        JoyButton(s, e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_JOYDEVICEREMOVED:
      if (e.jdevice.which == s.joyId) CloseJoystick(s);
      break;
    default:
      break;
  }
}

}  // namespace

EventState& Events() {
  static EventState state;
  return state;
}

int KeyCodeOfScancode(int scancode) {
  static const auto table = BuildKeyTable();
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return table[scancode];
}

// May be called again and again: the subsystem is started once, and a failed start returns 0 and
// is tried anew on the next call. Device 0 is opened only while none is open.
int OpenJoystick() {
  EventState& s = Events();
  if (!s.joyStarted) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return 0;
    s.joyStarted = true;
  }
  const int count = std::max(0, SDL_NumJoysticks());
  if (count > 0 && !s.controller && !s.joystick) {
    // A pad SDL knows the layout of reads its two sticks as X/Y and Z/R, all
    // centred at rest; any other device reads its first four raw axes.
    if (SDL_IsGameController(0)) s.controller = SDL_GameControllerOpen(0);
    // Events name a device by its instance ID and not by its index 0, so the ID is kept for
    // comparing.
    if (s.controller) s.joyId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.controller));
    else if ((s.joystick = SDL_JoystickOpen(0))) s.joyId = SDL_JoystickInstanceID(s.joystick);
  }
  return count;
}

void ProcessEvents() {
  // Video brings the event queue with it; without video the queue is started alone. SDL counts
  // each start of a subsystem, so SDL_WasInit is asked first to avoid starting it again on each
  // call.
  if (!EnsureVideo() && SDL_WasInit(SDL_INIT_EVENTS) == 0 &&
      SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    return;
  EventState& s = Events();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(s, e);
}

// Typed text arrives only while text input is on. The mouse position is asked for once because no
// motion event comes until the mouse moves.
void OnScreenOpened() {
  SDL_StartTextInput();
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  Events().mouseX = x;
  Events().mouseY = y;
}

void OnScreenClosing() {
  // Releases that would have come to the closing window are lost: nothing
  // may stay held for ever.
  ProcessEvents();
  // Cleared after the queue is drained, as a press still waiting there would set the state again.
  // Hits and typed characters stay for the game to read. A late key release finds scancodeHeld
  // false and changes nothing.
  EventState& s = Events();
  std::fill(std::begin(s.mouseHeld), std::end(s.mouseHeld), false);
  std::fill(std::begin(s.mouseUnseen), std::end(s.mouseUnseen), false);
  std::fill(std::begin(s.keyHeld), std::end(s.keyHeld), 0);
  std::fill(std::begin(s.scancodeHeld), std::end(s.scancodeHeld), false);
}

}  // namespace platform::internal
