#include "game/decorations.h"
#include "game/front_end.h"

#include "cave/game_level.h"
#include "core/game_state.h"
#include "game/counters.h"
#include "game/editor_services.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/screen_machine.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/input_reading.h"
#include "media/music.h"
#include "media/panels.h"
#include "platform/input.h"
#include "ui/audio_dialogue.h"
#include "ui/controls_dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/display_dialogue.h"
#include "ui/level_select.h"
#include "ui/load_set_dialogue.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"
#include "ui/profile_dialogue.h"

int option = 0;
int menuInactive = 0;

namespace {

constexpr float kMusicFadeSeconds = 3.0f;
constexpr const char* kSaveWarningBox = "SAVE";
constexpr int kSaveWarningWidth = 480;

void OpenMenu(int m) { menu = TMenu::Create(m, 8, 8, -1, -1); }

void EnterMainMenu() {
  OpenMenu(MENU_MAIN);
  gameState = GS_MAIN_MENU;
  menuInactive = kMenuIdleTicks;
}

bool EscapeHit() { return KeyHit(platform::KEY_ESCAPE) > 0; }

// The cover that hides the demo before a game or the tutorial starts.
void StartCover() {
  fadeRequest = 1.0f;
  textFade = 0.0f;
  textFadeRequest = 1.0f;
}

// A save that failed in the game just ended is told once, in a message box
// over the Hall of Fame or the title. True while the box is up: the screen
// under it waits, and the answer that closes it does nothing more.
bool SaveWarningShown() {
  if (dialogueBox && dialogueBox->id == kSaveWarningBox) {
    if (dialogueBox->Check().empty()) return true;
    dialogueBox->Close();
    if (gameState == GS_TITLE) HidePointer();
    return true;
  }
  if (saveWarning.empty()) return false;
  TDialogueBox::Create(kSaveWarningBox, saveWarning, "OK", 1, kSaveWarningWidth);
  saveWarning.clear();
  ShowPointer();
  return true;
}

void Title() {
  if (welcomeTime != 0) --welcomeTime;
  if (scorePosition != 0) {
    // A finished game has just entered the Hall of Fame: it opens once the
    // cover over the title has gone.
    if (fadeLevel != 0.0f) return;
    fromPreviousScr = -1;
    PrepareHighScoreTable();
    gameState = GS_HALL_OF_FAME;
    ShowPointer();
    FlushAll();
    SaveWarningShown();
    return;
  }
  if (fadeLevel == 0.0f && SaveWarningShown()) return;
  // Any fire press counts, a left click among them.
  if (GetFireButton() >= 0) {
    FlushAll();
    OpenMenu(MENU_MAIN);
    gameState = GS_MAIN_MENU;
    ShowPointer();
    fromPreviousScr = -1;
    welcomeTime = 0;
    menuInactive = kMenuIdleTicks;
    return;
  }
  if (EscapeHit()) exitGame = 1;
}

void MainMenu() {
  option = menu ? menu->Check() : 0;
  if (option == 0 && GetFireButton() == 0) option = 1;
  if (option == 0) {
    --menuInactive;
    if (EscapeHit() || menuInactive <= 0) {
      gameState = GS_TITLE;
      menu = nullptr;
      HidePointer();
      FlushAll();
    }
    return;
  }
  FlushAll();
  switch (option) {
    case 1:
      OpenMenu(MENU_START);
      gameState = GS_START_MENU;
      break;
    case 2:
      PrepareHighScoreTable();
      MouseRelease();
      break;
    case 3:
      OpenMenu(MENU_PREFERENCES);
      gameState = GS_PREFERENCES;
      menuActive = 0;
      break;
    case 4:
      OpenMenu(MENU_EXTRAS);
      gameState = GS_EXTRAS;
      break;
    case 5:
      exitGame = 1;
      break;
    default:
      break;
  }
}

void StartMenu() {
  option = menu ? menu->Check() : 0;
  if (option == 0) {
    if (GetFireButton() == 0) {
      option = 1;
    } else if (EscapeHit()) {
      option = 4;
    }
  }
  if (option == 0) return;
  FlushAll();
  switch (option) {
    case 1:
      TMusic::Kill(kMusicFadeSeconds);
      menu = nullptr;
      CreateLevelSelectDialogue();
      gameState = GS_LEVEL_SELECT;
      StartCover();
      option = 0;
      MouseRelease();
      break;
    case 2:
      TMusic::Kill(kMusicFadeSeconds);
      menu = nullptr;
      gameState = GS_TUTORIAL_START;
      StartCover();
      MouseRelease();
      break;
    case 3:
      menu = nullptr;
      CreateProfileDialogue();
      gameState = GS_PROFILES;
      MouseRelease();
      break;
    case 4:
      EnterMainMenu();
      break;
    default:
      break;
  }
}

void LevelSelect() {
  if (fadeLevel == 1.0f && level && level->active == 1) level->active = 0;
  if (option == 0) option = CheckLevelSelectScreen();
  if (option != 0 && fadeLevel == 1.0f) {
    FlushAll();
    InitGame(option - 1, GS_GAME);
  }
}

void TutorialStart() {
  // Starts once the cover is complete, whether or not the cave behind it
  // still runs: nothing else leaves this state.
  if (fadeLevel != 1.0f) return;
  if (level) level->active = 0;
  FlushAll();
  InitGame(0, GS_TUTORIAL);
}

void Extras() {
  option = menu ? menu->Check() : 0;
  if (option == 0 && EscapeHit()) option = 5;
  switch (option) {
    case 1:
      menu = nullptr;
      CreateLoadSetDialogue();
      gameState = GS_LOAD_SET;
      break;
    case 2:
      if (profile && EditorServices::Installed()) {
        menu = nullptr;
        EditorServices::Get().Main();
      }
      break;
    case 3:
      menu = nullptr;
      gameScreen = SCR_DEMO_START;
      fadeRequest = 1.0f;
      mainMenus = 0;
      THUD::Hide(1);
      TCounters::Hide(1);
      break;
    case 4:
      menu = nullptr;
      gameState = GS_CREDITS;
      break;
    case 5:
      EnterMainMenu();
      break;
    default:
      break;
  }
}

void HallOfFame() {
  if (SaveWarningShown()) return;
  if (GetFireButton() >= 0) {
    ++scoresPage;
    // Past the last page the table is left. Without a level set there is
    // only the one notice to leave, and a page count that was never set (or
    // a page already beyond it) leaves at once too.
    if (!levelSet || scoresPage >= scoresPages) {
      EnterMainMenu();
      scorePosition = 0;
    }
    FlushAll();
    return;
  }
  if (EscapeHit()) {
    EnterMainMenu();
    scorePosition = 0;
    FlushAll();
  }
}

void Preferences() {
  switch (menuActive) {
    case 0:
      option = menu ? menu->Check() : 0;
      if (option == 0 && EscapeHit()) option = 4;
      if (option >= 1 && option <= 3) {
        // Items 1 to 3 open the dialogue that menuActive then names.
        static void (*const kDialogues[3])() = {CreateDisplayDialogue, CreateAudioDialogue,
                                                CreateControlsDialogue};
        menu = nullptr;
        kDialogues[option - 1]();
        menuActive = option;
      } else if (option == 4) {
        EnterMainMenu();
      }
      break;
    case 1: CheckDisplayDialogue(); break;
    case 2: CheckAudioDialogue(); break;
    case 3: CheckControlsDialogue(); break;
    case 4: CheckKeysDialogue(); break;
    default: break;
  }
}

void Credits() {
  if (mb != 0 || EscapeHit()) {
    OpenMenu(MENU_EXTRAS);
    gameState = GS_EXTRAS;
    FlushAll();
  }
}

}  // namespace

void UpdateFrontEnd() {
  switch (gameState) {
    case GS_TITLE: Title(); break;
    case GS_MAIN_MENU: MainMenu(); break;
    case GS_START_MENU: StartMenu(); break;
    case GS_LEVEL_SELECT: LevelSelect(); break;
    case GS_TUTORIAL_START: TutorialStart(); break;
    case GS_PROFILES: CheckProfileDialogue(); break;
    case GS_EXTRAS: Extras(); break;
    case GS_LOAD_SET: CheckLoadSetDialogue(); break;
    case GS_EDITOR:
      EditorServices::Get().Main();
      break;
    case GS_HALL_OF_FAME: HallOfFame(); break;
    case GS_PREFERENCES: Preferences(); break;
    case GS_CREDITS: Credits(); break;
    default: break;
  }
}

