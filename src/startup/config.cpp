// The configuration file "config.ini".
#include "startup/config.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "levels/profile.h"
#include "media/display_modes.h"
#include "media/keymap.h"
#include "platform/files.h"
#include "core/debug_log.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "core/settings.h"

// --- config.ini -----------------------------------------------------------

namespace {

const char kHeader[] = "[bvxl_prefs]";

std::string ConfigPath() { return pathCommonData + "config.ini"; }

std::string ModeText(int w, int h, int d, int r) {
  return std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(d) + " @ " +
         std::to_string(r) + "hz";
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }  // NaN fails

bool IsOnlyBlanks(const std::string& text) {
  for (char c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

void ApplyDisplay(const std::string& value) {
  // A line with fewer than four numbers leaves the settings it does not
  // give as they are, not at whatever an earlier line left in tempVars.
  const int given = GetConfigParas(value);
  if (lastRunOK != 0) {
    int* const settings[] = {&scrWidth, &scrHeight, &scrDepth, &scrHertz};
    for (int i = 0; i < 4 && i < given; ++i) *settings[i] = tempVars[i];
    LogLine("    Display: " + ModeText(scrWidth, scrHeight, scrDepth, scrHertz) + " requested");
  } else {
    scrWidth = 1024;
    scrHeight = 768;
    scrDepth = 16;
    scrHertz = 60;
    LogLine("    Display defaults selected - last run error");
  }
  gfxCurMode = FindGraphicsMode(scrWidth, scrHeight, scrDepth, scrHertz);
  if (gfxCurMode >= 0) {
    LogLine("    Display mode found");
    return;
  }
  // Without any stored mode the requested one stays; opening the screen
  // has its own fallback.
  if (gfxCntModes <= 0 || gfxModes.empty()) return;
  const auto& row = gfxModes[0];
  scrWidth = row[0];
  scrHeight = row[1];
  scrDepth = row[2];
  scrHertz = row[3];
  gfxCurMode = 0;
  LogLine("    Display mode not found.  Using " + ModeText(scrWidth, scrHeight, scrDepth, scrHertz));
}

// An entry taken when its integer value is 0 or 1.
void ApplyFlag(const std::string& value, int& setting, const char* label) {
  int v = ParseInt(value);
  if (v != 0 && v != 1) return;
  setting = v;
  LogLine(std::string(label) + std::to_string(v));
}

void ApplyUnitFloat(const std::string& value, float& setting, const char* label) {
  float v = ParseFloat(value);
  if (!IsUnitRange(v)) return;
  setting = v;
  LogLine(std::string(label) + FormatFloat(v));
}

void ApplyEntry(const std::string& key, const std::string& value) {
  if (key == "[display]") {
    ApplyDisplay(value);
  } else if (key == "[fullscreen]") {
    int v = ParseInt(value);
    if (lastRunOK == 0) {
      LogLine("    Fullscreen default - last run error");
    } else if (v == 0 || v == 1) {
      fullscreen = v;
      LogLine("    Fullscreen: " + std::to_string(v));
    }
  } else if (key == "[resize]") {
    autoResize = ParseInt(value);
  } else if (key == "[vsync]") {
    ApplyFlag(value, vSync, "    V-Sync: ");
  } else if (key == "[show_dust]") {
    ApplyFlag(value, showDust, "    Show dust: ");
  } else if (key == "[custom_cursor]") {
    ApplyFlag(value, customCursors, "    Custom mouse cursor: ");
  } else if (key == "[cpu_save]") {
    ApplyFlag(value, cpuSave, "    CPU save mode: ");
  } else if (key == "[hud_alpha]") {
    ApplyUnitFloat(value, HUDalpha, "    HUD Alpha: ");
  } else if (key == "[fx_volume]") {
    ApplyUnitFloat(value, fxVolume, "    Sound FX volume: ");
  } else if (key == "[music_volume]") {
    ApplyUnitFloat(value, musicVolume, "    Music volume: ");
  } else if (key == "[cache_music]") {
    int v = ParseInt(value);
    if (v == 0 || (v == 1 && lastRunOK != 0)) {
      musicCache = v;
      if (v == 0) musicSeq = 0;
      LogLine("    Cache music: " + std::to_string(v));
    }
  } else if (key == "[music_seq]") {
    int v = ParseInt(value);
    if (v == 0 || v == 1) {
      musicSeq = musicCache != 0 ? v : 0;
      LogLine("    Play music sequentially: " + std::to_string(v));
    }
  } else if (key == "[gfx_driver]") {
    if (lastRunOK == 0) {
      LogLine("    Graphics driver selection ignored - last run error");
    } else if (ParseInt(value) == 0 && openGL == 1) {
      gfxDriver = 0;
      LogLine("    OpenGL graphics driver selected");
    }
  } else if (key == "[last_profile]") {
    // A name of nothing but blanks would make a nameless profile.
    if (IsOnlyBlanks(value)) return;
    LogLine("    Last profile: " + value);
    TProfile::LoadAnyCase(value);
    if (profile) LogLine("    Profile in use: " + profile->name);
  }
}

bool IsKey(const std::string& line) {
  static const char* const kKeys[] = {
      "[display]",   "[fullscreen]",   "[resize]",       "[vsync]",      "[custom_cursor]",
      "[hud_alpha]", "[show_dust]",    "[fx_volume]",    "[music_volume]", "[cache_music]",
      "[music_seq]", "[gfx_driver]",   "[cpu_save]",     "[last_profile]",
  };
  for (const char* key : kKeys) {
    if (line == key) return true;
  }
  return false;
}

}  // namespace

void LoadConfig() {
  platform::StreamRef file;
  if (platform::FileType(ConfigPath()) == platform::kFileFile) file = platform::OpenRead(ConfigPath());
  if (!file) {
    LogLine("  Using defaults, no file found");
    return;
  }
  if (file->ReadLine() != kHeader) {
    LogLine("  Using defaults, file not valid");
    file->Close();
    return;
  }
  LogLine("  File found, loading configuration...");
  // One line at a time, each kept to platform::kMaxLineChars characters.
  while (!file->Eof()) {
    std::string key = file->ReadLine();
    if (!IsKey(key)) continue;
    std::string value = file->ReadLine();  // empty at the end of the file
    ApplyEntry(key, value);
  }
  file->Close();
}

bool SaveConfig() {
  std::string text;
  auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  line(kHeader);
  line("[display]");
  line(std::to_string(scrWidth) + "," + std::to_string(scrHeight) + "," + std::to_string(scrDepth) +
       "," + std::to_string(scrHertz));
  line("[fullscreen]");
  line(std::to_string(fullscreen));
  line("[resize]");
  line(std::to_string(autoResize));
  line("[vsync]");
  line(std::to_string(vSync));
  line("[custom_cursor]");
  line(std::to_string(customCursors));
  line("[hud_alpha]");
  line(FormatFloat(HUDalpha));
  line("[show_dust]");
  line(std::to_string(showDust));
  line("[fx_volume]");
  line(FormatFloat(fxVolume));
  line("[music_volume]");
  line(FormatFloat(musicVolume));
  line("[cache_music]");
  line(std::to_string(musicCache));
  line("[music_seq]");
  line(std::to_string(musicSeq));
  if (profile) {
    line("[last_profile]");
    line(profile->name);
  }
  // Written whole or not at all; a new file gets 0666 less the umask, and a
  // rewritten one keeps its read and write bits, so that a player who closed
  // it to other users finds it closed after the next exit. Its owner can
  // always read and write it again: a file the game could not read would
  // otherwise be written with the defaults at every exit and never read.
  int mode = 0666;
  const int old = platform::FileMode(ConfigPath());
  if (old >= 0) mode = (old & 0666) | 0600;
  const bool written = platform::WriteFileAtomic(ConfigPath(), text, mode);
  // The layout choice and the profiles are saved whatever became of the
  // configuration file: a player's progress must not hang on it.
  const bool layout = TKeymap::SaveConfig();
  const bool profiles = TProfile::Save();
  return written && layout && profiles;
}
