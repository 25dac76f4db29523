/*
 * Builds the audio settings dialogue and turns its answers into changes of the global settings.
 * CreateAudioDialogue places the gadgets and saves the current settings; CheckAudioDialogue then
 * takes one answer per call, changes the setting and redraws its gadget through Update. Since
 * changes apply at once, leaving by "X" has to write the saved settings back, so a dialogue must
 * be created before it is checked.
 */
#include "ui/audio_dialogue.h"

#include <algorithm>
#include <string>

#include "core/number_readers.h"
#include "core/settings.h"
#include "media/input_reading.h"
#include "media/music.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

namespace {

// The volumes at opening, kept as they were so that Cancel gives them back
// to the last bit.
float fxAtOpening = 0.0f;
float musicAtOpening = 0.0f;
int& cacheAtOpening = tempVars[3];
int& seqAtOpening = tempVars[4];

// The fraction is cut off, not rounded: 0.555 gives 55.
int Percent(float volume) { return static_cast<int>(volume * 100.0f); }

// The clamp shortens the last step: 0.95 plus 0.1 gives 1.0.
float Stepped(float volume, float step) { return std::clamp(volume + step, 0.0f, 1.0f); }

}  // namespace

void CreateAudioDialogue() {
  dialogue = TDialogue::Create(600, 240, 1);
  // Each label shares its gadget's y, so a row moves as one.
  auto row = [](const std::string& id, int kind, int x, int y, int w, int value, int maximum,
                const std::string& text) {
    dialogue->AddGadget(id, kind, x, y, w, 24, value, "", maximum, {});
    dialogue->AddLabel(text, 24, y, -1, -1);
  };
  row("SFX", HSlider, 192, 24, 384, Percent(fxVolume), 100, "Effects volume:");
  row("MUS", HSlider, 192, 64, 384, Percent(musicVolume), 100, "Music volume:");
  row("CAC", CheckBox, 552, 104, 24, musicCache, 0,
      "Pre-load music (needs 512MB, active next restart):");
  row("SEQ", CheckBox, 552, 144, 24, musicSeq, 0, "Play music sequentially (pre-loaded mode only):");
  dialogue->AddGadget("OK", Button, 196, 191, 96, 24, 0, "Apply", 0, {});
  dialogue->AddGadget("X", Button, 308, 191, 96, 24, 0, "Cancel", 0, {});
  fxAtOpening = fxVolume;
  musicAtOpening = musicVolume;
  cacheAtOpening = musicCache;
  seqAtOpening = musicSeq;
}

void CheckAudioDialogue() {
  if (!dialogue) return;
  std::string answer = dialogue->Check();
  // The keyboard is asked only when the pointer gave no answer, so a click wins over Enter or
  // Escape.
  if (answer.empty()) answer = KeyAnswer("OK", "X");
  if (answer == "SFXL" || answer == "SFXR") {
    fxVolume = Stepped(fxVolume, answer == "SFXL" ? -0.1f : 0.1f);
    dialogue->Update("SFX", Percent(fxVolume), "", {});
    MouseRelease();
  } else if (answer == "SFXS") {
    // Check has just set guiSliderRel for this answer, from 0 to 1. No MouseRelease follows, so
    // the volume keeps following the pointer while the button is held.
    fxVolume = guiSliderRel;
    dialogue->Update("SFX", Percent(guiSliderRel), "", {});
  } else if (answer == "MUSL" || answer == "MUSR") {
    musicVolume = Stepped(musicVolume, answer == "MUSL" ? -0.1f : 0.1f);
    dialogue->Update("MUS", Percent(musicVolume), "", {});
    TMusic::Volume(musicVolume);
    MouseRelease();
  } else if (answer == "MUSS") {
    musicVolume = guiSliderRel;
    TMusic::Volume(musicVolume);
    dialogue->Update("MUS", Percent(musicVolume), "", {});
  } else if (answer == "CAC") {
    musicCache = musicCache == 0 ? 1 : 0;
    dialogue->Update("CAC", musicCache, "", {});
    MouseRelease();
  } else if (answer == "SEQ") {
    musicSeq = musicSeq == 0 ? 1 : 0;
    dialogue->Update("SEQ", musicSeq, "", {});
    MouseRelease();
  } else if (answer == "OK") {
    // Sequential play needs the pre-loaded music, so it is dropped here if pre-loading is off.
    // Until then the two boxes may disagree.
    if (musicSeq != 0 && musicCache == 0) musicSeq = 0;
    BackToPreferences();
  } else if (answer == "X") {
    fxVolume = fxAtOpening;
    musicVolume = musicAtOpening;
    // The player already had the changed volume, so it must be told of the old one too.
    TMusic::Volume(musicVolume);
    musicCache = cacheAtOpening;
    musicSeq = seqAtOpening;
    BackToPreferences();
  }
}
