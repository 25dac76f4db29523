// Tunes written as note data: a tempo, instruments, patterns of notes per
// sixteenth step and an order of play. ParseTune reads the text form (see
// data/music/README for the format) and RenderTune plays it through the
// generator's own small synthesiser into a stereo loop.
#pragma once
#include <string>
#include <vector>

#include "synth.h"

enum class Voice { kTone, kKick, kSnare, kHat };

struct Instrument {
  std::string name;
  Voice voice = Voice::kTone;
  synth::Wave wave = synth::Wave::kSaw;
  double pulseWidth = 0.5;
  synth::Adsr envelope;
  double cutoff = 4000;    // low-pass cutoff in Hz
  double filterEnv = 0;    // Hz added to the cutoff at a note's start...
  double filterDecay = 0.2;  // ...dying away over this many seconds
  double resonance = 0.1;
  double volume = 0.5;
  double pan = 0;          // -1 left .. 1 right
  double detune = 0;       // cents between the two oscillators (0: one)
  double vibrato = 0;      // depth in semitones
  double vibratoRate = 5.5;
  int arpeggio = 0;        // chord notes played in turn, this many per step
  double echo = 0;         // send to the echo
  double pitch = 0;        // drums: tuning in Hz (0: the drum's own)
};

struct NoteEvent {
  int step = 0;    // start within the pattern
  int length = 1;  // in steps
  std::vector<int> notes;  // MIDI note numbers (one, or a chord)
  float velocity = 1.0f;
};

struct Pattern {
  std::string name;
  int instrument = 0;
  int steps = 0;
  std::vector<NoteEvent> events;
};

struct SectionPart {
  int pattern = 0;
  int transpose = 0;
};

struct Section {
  int repeat = 1;
  std::vector<SectionPart> parts;
};

struct Tune {
  std::string name;
  double tempo = 120;      // beats (four steps) per minute
  int echoSteps = 3;
  double echoFeedback = 0.3;
  double level = 0.5;      // peak of the finished loop
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<Section> sections;

  double StepSeconds() const { return 60.0 / tempo / 4.0; }
  int TotalSteps() const;
};

// Parses the text of a tune. On an error returns false with a message that
// names the line.
bool ParseTune(const std::string& text, Tune& tune, std::string& error);

struct StereoLoop {
  synth::Mono left, right;
};

// Renders the tune as a loop: notes still sounding at the end are carried
// over into the start, and the echo runs round the loop, so the last sample
// flows straight into the first.
StereoLoop RenderTune(const Tune& tune);
