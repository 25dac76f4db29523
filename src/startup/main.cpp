// The program's entry: paths, the start-up log, then every subsystem in
// its fixed order, and the hand-over to the main loop on the title screen.
#include <algorithm>
#include <string>
#include <vector>

#include "cave/collision_masks.h"
#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "cave/tile_anims.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/random.h"
#include "editor/editor_shell.h"
#include "game/counters.h"
#include "game/decorations.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/sim_services.h"
#include "game/lesson_texts.h"
#include "game/main_loop.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "levels/user_folders.h"
#include "media/character_anims.h"
#include "media/controls.h"
#include "media/display_modes.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "media/keymap.h"
#include "media/media_loader.h"
#include "media/media_prefetch.h"
#include "media/music.h"
#include "media/panels.h"
#include "media/sound_loader.h"
#include "media/sound_services.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/input.h"
#include "startup/config.h"
#include "startup/startup_failure.h"
#include "ui/menu_tables.h"

namespace {

constexpr int kGreetingTicks = 2000;
constexpr const char* kNoDriver = "No suitable graphics driver available!";
constexpr const char* kNotSavedAtExit =
    "Your settings and progress could not be saved: the disk may be full.";

// The extension of a launched file: the text after the last "." of its
// last path element, "" without one.
std::string LaunchExtension(const std::string& path) {
  std::string name = platform::StripDir(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string LaunchSetName(const std::string& path) {
  std::string name = platform::StripDir(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Steps 1 to 6: title, paths, user name, user-data folders, the verdict on
// the last run and the start-up log.
void SetUpPaths() {
  platform::SetAppTitle("Brimvale XL");
  appName = platform::StripDir(platform::AppFile()) + ".app";
  pathUserData = platform::DocumentsFolder() + "/";
  pathCommonData = platform::AppSupportFolder() + "/";
  // The application-support folder always exists on the system the game was
  // made for; here a fresh account may lack it, and nothing could be kept.
  platform::CreateDirPath(platform::AppSupportFolder(), 0700);
  username = platform::LoginName();
  // The first profile is named after the login: a control character would
  // break the profile's name line, and the progress kept under it.
  std::erase_if(username, IsControlChar);
  pathGameData = appName + "/Contents/Resources/Data/";
  pathLevelsBackup = pathGameData + "Levels/";
  pathMusic = pathGameData + "Music/";
  if (username.empty()) {
    username = " ";
  } else if (username[0] >= 'a' && username[0] <= 'z') {
    username[0] = static_cast<char>(username[0] - 'a' + 'A');
  }
  CreateFileSystem();
  lastRunOK = TerminatedNormally();
  SetGameRunning();
}

// What a save killed half-way left in the user-data folders: its temporary
// file, never renamed into place. Whatever it held is lost already.
void RemoveStaleTemporaryFiles() {
  LogLine("Removing stale temporary files...");
  std::vector<std::string> folders = {pathCommonData, pathLevels, pathProfiles};
  if (!TKeymap::ChoiceFolder().empty()) folders.push_back(TKeymap::ChoiceFolder() + "/");
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  for (const std::string& folder : folders) {
    for (const std::string& name : platform::RemoveTemporaryFiles(folder))
      LogLine("  \"" + name + "\" removed");
  }
}

// The clean exit: the music stops at once, the configuration (with the
// layout choice and the profiles) is written, and the start-up log deleted.
// A save that failed is told: in a message box when the player chose to
// leave, on the error output when the system asked (a box would hold up
// its logout or shutdown).
[[noreturn]] void ExitToDesktop() {
  TMusic::Kill(0);
  const bool saved = SaveConfig();
  SetGameTerminated();
  if (!saved) {
    if (platform::TerminationSignalled()) {
      platform::WriteErrorLine(kNotSavedAtExit);
    } else {
      platform::CloseScreen();
      platform::ShowSystemPointer();
      platform::Notify(kNotSavedAtExit);
    }
  }
  platform::EndProgram(0);
}

// A termination signal during start-up ends the game at the next step
// instead of after the intro and the loading, through the same clean exit.
// Only from the configuration on: an exit writes it.
void LeaveIfSignalled() {
  if (!platform::TerminationSignalled()) return;
  EndMediaPrefetch();
  AbandonLogFile();
  ExitToDesktop();
}

// Imports and loads the first loadable level-set file handed over at launch.
void ImportLaunchedSet() {
  LogLine("Checking command line for level set import...");
  const std::vector<std::string>& args = platform::AppArgs();
  if (args.size() < 2) {
    LogLine("  No file(s) found");
    return;
  }
  LogLine("  File(s) found, checking...");
  for (const std::string& arg : args) {
    if (LaunchExtension(arg) != "BVXL") continue;
    std::string name = LaunchSetName(arg);
    // These names stand for the supplied training sets, not for a file.
    if (name == "<DEMO>" || name == "<TUTS>") continue;
    ImportLevelSet(arg);
    levelSet = TLevelSet::Load(name);
    if (levelSet) break;
  }
  if (levelSet) {
    LogLine("    \"" + levelSet->filename + "\" imported and loaded");
  } else {
    LogLine("    No valid level set found");
  }
}

}  // namespace

void platform::GameMain() {
  SetUpPaths();
  RemoveStaleTemporaryFiles();

  // Display, controls, profile, configuration and media.
  if (!DetectDisplay()) StartupFailed(kNoDriver);
  InitControls();
  LogLine("Initialising player profile...");
  TProfile::Init();
  LogLine("  Profile loaded/created: " + (profile ? profile->name : std::string()));
  LogLine("Loading configuration...");
  LoadConfig();
  LeaveIfSignalled();
  // The pictures and sounds decode on workers from here on.
  StartMediaPrefetch();
  LogLine("Starting graphics...");
  if (StartGraphics() != 0) StartupFailed(kNoDriver);
  LeaveIfSignalled();
  LogLine("Loading graphics...");
  if (const char* failure = LoadMedia(0)) StartupFailed(failure);
  LeaveIfSignalled();
  LogLine("Loading audio...");
  if (!LoadAudio(1)) StartupFailed("Failed to load all sound effects");
  EndMediaPrefetch();
  LeaveIfSignalled();
  // What the decoding freed on the workers' heaps goes back to the system.
  platform::ReleaseFreeMemory();
  InstallSoundServices();
  InstallSimServices();
  Editor::InstallEditorServices();
  LogLine("Initialising global data...");
  // The masks come from the pictures' first decoding, else from the files.
  if (!InstallPrefetchedMasks()) LoadCollisionMasks(pathGameData);

  // Constant tables, animations and keyboard layouts.
  InitObjectTables();
  InitLessonTexts();
  if (!InitCharacterAnims())
    StartupFailed("Failed to initialise character animations - ", FailureExit::kMessageBoxLogClosed);
  if (!TAnim::Init())
    StartupFailed("Failed to initialise tile animations", FailureExit::kMessageBoxLogClosed);
  KM_mapFolder = "/" + appName + "/Contents/Resources" + "/Data/Key Maps/Mac";
  if (!InitInputNames()) StartupFailed("Failed to initialise keymap", FailureExit::kErrorOutput);
  BuildMenuTables();
  LeaveIfSignalled();

  // Hero, cave and level sets.
  player = std::make_shared<TPlayer>();
  CopyLevelFiles();
  demoSet = TLevelSet::Load("<DEMO>");
  tutLevels = TLevelSet::Load("<TUTS>");
  // The demo plays behind the menus from the first frame and the tutorial
  // is one choice away: without either set the game cannot run.
  if (!demoSet || demoSet->numLevels < 1)
    StartupFailed("Failed to load the demo levels", FailureExit::kMessageBoxLogClosed);
  if (!tutLevels || tutLevels->numLevels < 1)
    StartupFailed("Failed to load the tutorial levels", FailureExit::kMessageBoxLogClosed);
  level = std::make_shared<TGameLevel>();
  ImportLaunchedSet();
  if (!levelSet) {
    LogLine("Loading default levels (Brimvale XL)...");
    levelSet = TLevelSet::Load("Brimvale XL");
    LogLine(levelSet ? "  Success" : "  Fail");
  }
  TLevelSet::Init();
  LeaveIfSignalled();
  bufferDemo = TGameRecorder::Init(1);
  bufferGame = TGameRecorder::Init(0);
  TCounters::Init();
  if (profile) {
    welcomeText = "WELCOME " + StripIllegalChars(profile->name);
    welcomeTime = kGreetingTicks;
  }

  // Hand-over to the main loop.
  LogLine("Initialising menu...");
  SeedRand(static_cast<uint32_t>(platform::Millisecs()));
  ResetTime();
  InitMenuGame();
  HidePointer();
  LogLine("Starting menu music...");
  TMusic::Play(kMenuTune, 1);
  FlushAll();
  // What loading the levels and the menus freed goes back to the system.
  platform::ReleaseFreeMemory();
  if (LogIsOpen()) {
    LogLine("Starting main menu loop...");
    CloseLogFile();
  }
  MainLoop();
  ExitToDesktop();
}
