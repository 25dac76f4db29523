/*
 * Parses the text form of a tune and renders it as a seamless stereo loop. ParseTune reads line by
 * line in a single pass, so instruments must come before the patterns that use them, and patterns
 * before the play lines that name them. RenderTune walks the sections, has RenderNote add each
 * note to left, right and a mono echo send, and folds whatever rings past the end back onto the
 * start. The echo runs round that folded loop, and one last gain sets the peak. The renderer
 * relies on checks made while parsing, such as patterns that are not empty.
 */
#include "tune.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

using namespace synth;

namespace {

constexpr int kStepsPerBar = 16;

// Splits at white space; a word that begins with '#' ends the line as a comment. A '#' inside a
// word is kept, so the sharp in "f#2" survives.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) {
    if (w[0] == '#') break;
    out.push_back(w);
  }
  return out;
}

bool ReadNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole word must be used up, so "3x" fails, and so do "inf" and "nan".
  return end && *end == '\0' && std::isfinite(out);
}

// Goes through ReadNumber, so "4.0" counts as 4 while "4.5" is refused. The limit of a million
// keeps the cast to int in range.
bool ReadInt(const std::string& s, int& out) {
  double d;
  if (!ReadNumber(s, d) || d != std::floor(d) || std::fabs(d) > 1e6) return false;
  out = static_cast<int>(d);
  return true;
}

// "c4", "f#2", "bb3" -> MIDI note number (c4 = 60).
bool ReadNote(const std::string& s, int& note) {
  // Semitones above c, indexed from 'a'. "bb3" starts at 11, drops to 10 for the flat and gives 10
  // + 12 * 4 = 58.
  static const int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (s.size() < 2) return false;
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  if (letter < 'a' || letter > 'g') return false;
  int n = kBase[letter - 'a'];
  size_t i = 1;
  if (s[i] == '#') {
    ++n;
    ++i;
  } else if (s[i] == 'b' && i + 1 < s.size()) {
    --n;
    ++i;
  }
  int octave;
  if (i >= s.size() || !ReadInt(s.substr(i), octave) || octave < 0 || octave > 8) return false;
  note = n + 12 * (octave + 1);
  return true;
}

// Applies one key=value setting. The value is stored before the ranges are checked, so after a
// false return the instrument must be thrown away, as ParseTune does by failing.
bool SetInstrumentValue(Instrument& ins, const std::string& key, const std::string& value) {
  if (key == "wave") {
    // For the drums the second entry is only a filler, as RenderNote picks their sound by voice
    // and never reads the wave.
    static const std::map<std::string, std::pair<Voice, Wave>> kWaves = {
        {"saw", {Voice::kTone, Wave::kSaw}},       {"square", {Voice::kTone, Wave::kSquare}},
        {"triangle", {Voice::kTone, Wave::kTriangle}}, {"sine", {Voice::kTone, Wave::kSine}},
        {"kick", {Voice::kKick, Wave::kSine}},
        {"snare", {Voice::kSnare, Wave::kSine}},   {"hat", {Voice::kHat, Wave::kSine}},
    };
    auto it = kWaves.find(value);
    if (it == kWaves.end()) return false;
    ins.voice = it->second.first;
    ins.wave = it->second.second;
    return true;
  }
  double v;
  if (!ReadNumber(value, v)) return false;
  static const std::map<std::string, double Instrument::*> kFields = {
      {"pw", &Instrument::pulseWidth},     {"cutoff", &Instrument::cutoff},
      {"fenv", &Instrument::filterEnv},    {"fdecay", &Instrument::filterDecay},
      {"res", &Instrument::resonance},     {"vol", &Instrument::volume},
      {"pan", &Instrument::pan},           {"detune", &Instrument::detune},
      {"vib", &Instrument::vibrato},       {"vibrate", &Instrument::vibratoRate},
      {"echo", &Instrument::echo},         {"pitch", &Instrument::pitch},
  };
  if (key == "attack") ins.envelope.attack = v;
  else if (key == "decay") ins.envelope.decay = v;
  else if (key == "sustain") ins.envelope.sustain = v;
  else if (key == "release") ins.envelope.release = v;
  else if (key == "arp") ins.arpeggio = static_cast<int>(v);
  else if (auto it = kFields.find(key); it != kFields.end()) ins.*(it->second) = v;
  else return false;
  if (ins.pulseWidth <= 0.05 || ins.pulseWidth >= 0.95 || ins.resonance < 0 || ins.resonance > 0.95 ||
      ins.pan < -1 || ins.pan > 1 || ins.arpeggio < 0 || ins.arpeggio > 8 || ins.envelope.attack < 0 ||
      ins.envelope.release < 0 || ins.volume < 0)
    return false;
  return true;
}

// One token of a pattern into the event list. `open` is the event still
// sounding, or -1.
bool AddToken(Pattern& p, const std::string& token, int& open) {
  // A rest closes the open note, so a "-" after it adds a silent step instead of lengthening an
  // earlier note.
  if (token == ".") {
    open = -1;
    ++p.steps;
    return true;
  }
  if (token == "-") {
    if (open >= 0) ++p.events[open].length;
    ++p.steps;
    return true;
  }
  NoteEvent e;
  e.step = p.steps;
  std::string body = token;
  size_t colon = body.find(':');
  if (colon != std::string::npos) {
    int v;
    // Velocity is one digit from 1 to 9 as a share of 9: "c4+e4+g4:7" gives notes 60, 64 and 67 at
    // 7/9, about 0.78.
    if (!ReadInt(body.substr(colon + 1), v) || v < 1 || v > 9) return false;
    e.velocity = v / 9.0f;
    body = body.substr(0, colon);
  }
  if (body == "x") {
    // An unpitched hit still needs a note in the list; the drum voices ignore its number.
    e.notes.push_back(60);
  } else {
    std::stringstream parts(body);
    std::string one;
    while (std::getline(parts, one, '+')) {
      int n;
      if (!ReadNote(one, n)) return false;
      e.notes.push_back(n);
    }
    if (e.notes.empty()) return false;
  }
  p.events.push_back(e);
  // An index rather than a pointer, so it stays good when the event list grows. It also outlives
  // bar lines and line ends, which lets a note be held across them.
  open = static_cast<int>(p.events.size()) - 1;
  ++p.steps;
  return true;
}

// The longest pattern sets the length of a section; shorter ones are repeated to fill it.
int SectionSteps(const Tune& tune, const Section& s) {
  int steps = 0;
  for (const SectionPart& part : s.parts) steps = std::max(steps, tune.patterns[part.pattern].steps);
  return steps;
}

}  // namespace

// Counts repeats but no ringing tail: a section of 32 steps played twice plus one of 16 played
// once gives 80.
int Tune::TotalSteps() const {
  int total = 0;
  for (const Section& s : sections) total += s.repeat * SectionSteps(*this, s);
  return total;
}

bool ParseTune(const std::string& text, Tune& tune, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Points into tune.patterns, which may move when it grows. That is sound because a pattern is
  // added only after closePattern has cleared the pointer, and it is set again right after.
  Pattern* current = nullptr;
  int open = -1;
  int barStart = 0;
  std::map<std::string, int> instrumentIndex, patternIndex;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  // With bar lines in a pattern, its last bar must be whole as well.
  auto closePattern = [&]() {
    // A pattern without bar lines has barStart 0 and may have any length. With them the steps
    // after the last line must make 16, so bar lines belong between bars and not at the end.
    if (current && barStart > 0 && current->steps - barStart != kStepsPerBar)
      return fail("the last bar of pattern \"" + current->name + "\" has " +
                  std::to_string(current->steps - barStart) + " steps");
    current = nullptr;
    return true;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    const std::string& key = w[0];
    const bool keyword = key == "tempo" || key == "level" || key == "echo" || key == "instrument" ||
                         key == "pattern" || key == "play";
    // Any keyword ends the pattern being written, so a short last bar is reported with the number
    // of the line that follows the pattern.
    if (keyword && !closePattern()) return false;
    if (key == "tempo" || key == "level") {
      double v;
      if (w.size() != 2 || !ReadNumber(w[1], v) || v <= 0) return fail("bad " + key);
      if (key == "tempo") {
        if (v < 30 || v > 300) return fail("tempo out of range");
        tune.tempo = v;
      } else {
        if (v > 0.9) return fail("level above 0.9");
        tune.level = v;
      }
      current = nullptr;
    } else if (key == "echo") {
      int steps;
      double feedback;
      if (w.size() != 3 || !ReadInt(w[1], steps) || steps < 1 || steps > 64 || !ReadNumber(w[2], feedback) ||
          feedback < 0 || feedback > 0.9)
        return fail("bad echo");
      tune.echoSteps = steps;
      tune.echoFeedback = feedback;
      current = nullptr;
    } else if (key == "instrument") {
      if (w.size() < 2 || instrumentIndex.count(w[1])) return fail("instrument needs a new name");
      Instrument ins;
      ins.name = w[1];
      for (size_t i = 2; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        if (eq == std::string::npos || !SetInstrumentValue(ins, w[i].substr(0, eq), w[i].substr(eq + 1)))
          return fail("bad instrument setting \"" + w[i] + "\"");
      }
      instrumentIndex[ins.name] = static_cast<int>(tune.instruments.size());
      tune.instruments.push_back(ins);
      current = nullptr;
    } else if (key == "pattern") {
      if (w.size() != 3 || patternIndex.count(w[1])) return fail("pattern needs a new name and an instrument");
      auto ins = instrumentIndex.find(w[2]);
      if (ins == instrumentIndex.end()) return fail("unknown instrument \"" + w[2] + "\"");
      Pattern p;
      p.name = w[1];
      p.instrument = ins->second;
      patternIndex[p.name] = static_cast<int>(tune.patterns.size());
      tune.patterns.push_back(p);
      current = &tune.patterns.back();
      open = -1;
      barStart = 0;
    } else if (key == "play") {
      Section s;
      if (w.size() < 3 || !ReadInt(w[1], s.repeat) || s.repeat < 1 || s.repeat > 256)
        return fail("play needs a count and patterns");
      for (size_t i = 2; i < w.size(); ++i) {
        SectionPart part;
        std::string name = w[i];
        size_t at = name.find('@');
        if (at != std::string::npos) {
          if (!ReadInt(name.substr(at + 1), part.transpose) || std::abs(part.transpose) > 24)
            return fail("bad transposition in \"" + w[i] + "\"");
          name = name.substr(0, at);
        }
        auto p = patternIndex.find(name);
        if (p == patternIndex.end()) return fail("unknown pattern \"" + name + "\"");
        // The remainder below and the repeat loop in RenderTune both step by this count, so zero
        // must not get through.
        if (tune.patterns[p->second].steps == 0) return fail("pattern \"" + name + "\" is empty");
        part.pattern = p->second;
        s.parts.push_back(part);
      }
      // Patterns that do not fit the bars of the longest one are a slip
      // in the writing, not something to play.
      const int steps = SectionSteps(tune, s);
      if (steps % kStepsPerBar != 0) return fail("the longest pattern is not whole bars");
      for (const SectionPart& part : s.parts) {
        const Pattern& p = tune.patterns[part.pattern];
        // With a longest pattern of 32 steps, one of 16 fits twice, but one of 12 leaves 8 over
        // and is refused.
        if (steps % p.steps != 0)
          return fail("pattern \"" + p.name + "\" (" + std::to_string(p.steps) + " steps) does not fit " +
                      std::to_string(steps) + " steps");
      }
      tune.sections.push_back(s);
      current = nullptr;
    } else if (current) {
      for (const std::string& word : w) {
        // "tok*N" is the token N times over.
        std::string token = word;
        int times = 1;
        size_t star = word.find('*');
        if (star != std::string::npos) {
          if (!ReadInt(word.substr(star + 1), times) || times < 1 || times > 256)
            return fail("bad repeat \"" + word + "\"");
          token = word.substr(0, star);
        }
        if (token == "|") {
          // Each bar line closes exactly 16 steps counted from the one before, so a miscounted bar
          // is caught where it occurs.
          if (current->steps - barStart != kStepsPerBar)
            return fail("a bar of " + std::to_string(current->steps - barStart) + " steps in pattern \"" +
                        current->name + "\"");
          barStart = current->steps;
          continue;
        }
        // Repeating goes through AddToken each time: "x*4" is four separate hits, while "-*3"
        // holds the open note for three more steps.
        for (int i = 0; i < times; ++i) {
          if (!AddToken(*current, token, open)) return fail("bad note \"" + word + "\"");
        }
      }
    } else {
      return fail("unknown line \"" + key + "\"");
    }
  }
  // The last pattern has no keyword after it, so its closing check happens here.
  if (!closePattern()) return false;
  if (tune.sections.empty()) return fail("nothing to play");
  return true;
}

namespace {

// Renders one note of an instrument (all of a chord) into the mix and the
// echo send, starting at sample `start`. The buffers are long enough for
// the note's release.
void RenderNote(const Instrument& ins, const NoteEvent& e, int transpose, double stepSeconds, size_t start,
                std::vector<float>& mixL, std::vector<float>& mixR, std::vector<float>& send, uint32_t seed) {
  const double held = e.length * stepSeconds;
  double seconds;
  // Drums ring for a set time however long the step is held; only tones depend on the held length
  // plus the release.
  switch (ins.voice) {
    case Voice::kKick: seconds = 0.5; break;
    case Voice::kSnare: seconds = 0.35; break;
    case Voice::kHat: seconds = ins.envelope.decay + 0.02; break;
    default: seconds = ins.envelope.Length(held); break;
  }
  const size_t n = static_cast<size_t>(Samples(seconds));
  // Equal-power panning, scaled so the centre has gain 1: pan 0 gives cos(45°) * sqrt(2) = 1 on
  // both sides, and pan -1 gives about 1.41 left and 0 right.
  const double angle = (ins.pan + 1.0) * kPi / 4.0;
  const double gainL = std::cos(angle) * ins.volume * e.velocity * std::sqrt(2.0);
  const double gainR = std::sin(angle) * ins.volume * e.velocity * std::sqrt(2.0);
  Noise noise(seed);
  StateVariable filter, filter2;

  std::vector<double> freqs;
  for (int note : e.notes) freqs.push_back(NoteFrequency(note + transpose));
  // Sorted so that an arpeggio runs from the lowest note up, in whatever order the chord was
  // written.
  std::sort(freqs.begin(), freqs.end());
  std::vector<Oscillator> oscA, oscB;
  for (size_t i = 0; i < freqs.size(); ++i) {
    oscA.emplace_back(ins.wave, ins.pulseWidth);
    oscB.emplace_back(ins.wave, ins.pulseWidth);
    // The second, detuned oscillator starts elsewhere in its cycle (0.37, 0.74, then 0.11 after
    // wrapping), so the pair does not begin in step.
    oscB.back().SetPhase(0.37 * (i + 1));
  }
  // Detune is in cents, 1200 to the octave: 12 cents multiply the frequency by about 1.007.
  const double detune = std::pow(2.0, ins.detune / 1200.0);
  // Samples per arpeggio note: a step of 0.125 s split in 4 gives 1378. The minimum of 1 keeps the
  // division by it valid.
  const size_t arpSamples = ins.arpeggio > 0 ? std::max<size_t>(1, Samples(stepSeconds / ins.arpeggio)) : 0;
  const double fadeIn = 0.002;

  for (size_t i = 0; i < n && start + i < mixL.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 0;
    // Setting the filter costs a sine and a square root, so the cutoff moves only every 16
    // samples, about 0.36 ms. Sample 0 is included, so the filter is set before its first use.
    if ((i & 15) == 0) {
      double cut = ins.cutoff + ins.filterEnv * Decay(t, ins.filterDecay);
      filter.Set(cut, ins.resonance);
    }
    switch (ins.voice) {
      case Voice::kTone: {
        double vib = 1.0;
        if (ins.vibrato > 0) {
          // Vibrato depth is in semitones. It stays at zero for the first 0.12 s and reaches full
          // depth at 0.32 s, so short notes remain steady.
          double depth = ins.vibrato * std::fmin(1.0, std::fmax(0.0, (t - 0.12) / 0.2));
          vib = std::pow(2.0, depth * std::sin(kTwoPi * ins.vibratoRate * t) / 12.0);
        }
        double raw = 0;
        if (arpSamples > 0 && freqs.size() > 1) {
          // Each chord note in turn, each struck afresh; the whole run
          // fades over the release once the chord is let go.
          size_t k = (i / arpSamples) % freqs.size();
          raw = oscA[k].Next(freqs[k] * vib);
          if (ins.detune != 0) raw = 0.5 * (raw + oscB[k].Next(freqs[k] * vib * detune));
          // Time since this arpeggio note began; using it for the envelope is what strikes each
          // one afresh. The gate uses the note's overall time instead.
          double local = static_cast<double>(i % arpSamples) / kRate;
          double gate = t < held ? 1.0 : std::fmax(0.0, 1.0 - (t - held) / std::fmax(ins.envelope.release, 0.001));
          // Fades each arpeggio note in over 2 ms and out over its last 88 samples, also about 2
          // ms, to avoid clicks where the pitch changes.
          double click = std::fmin(1.0, local / 0.002) * std::fmin(1.0, (arpSamples - i % arpSamples) / 88.0);
          v = filter.Low(raw) * ins.envelope.LevelHeld(local) * gate * click;
          break;
        } else {
          for (size_t k = 0; k < freqs.size(); ++k) {
            double a = oscA[k].Next(freqs[k] * vib);
            if (ins.detune != 0) a = 0.5 * (a + oscB[k].Next(freqs[k] * vib * detune));
            raw += a;
          }
          // Dividing by the root of the note count keeps chords near the loudness of a single
          // note; four notes are halved.
          raw /= std::sqrt(static_cast<double>(freqs.size()));
        }
        v = filter.Low(raw) * ins.envelope.Level(t, held);
        break;
      }
      case Voice::kKick: {
        double base = ins.pitch > 0 ? ins.pitch : 50.0;
        // The integral of a falling pitch, base * (1 + 3 * exp(-t / 0.03)): with base 50 it starts
        // at 200 Hz and sinks towards 50. Multiplying the changing frequency by t instead would
        // bend the sweep.
        double phase = base * t + base * 3.0 * 0.03 * (1.0 - std::exp(-t / 0.03));
        v = std::sin(kTwoPi * phase) * Decay(t, ins.envelope.decay > 0 ? ins.envelope.decay : 0.3);
        v += 0.3 * filter.Low(noise.White()) * Decay(t, 0.01);
        break;
      }
      case Voice::kSnare: {
        double tone = ins.pitch > 0 ? ins.pitch : 190.0;
        double d = ins.envelope.decay > 0 ? ins.envelope.decay : 0.18;
        // The tone dies twice as fast as the noise, which leaves the rattle at the end. The noise
        // is high-passed at the instrument's cutoff.
        v = 0.45 * std::sin(kTwoPi * tone * t) * Decay(t, d * 0.5);
        if ((i & 15) == 0) filter2.Set(ins.cutoff, 0.2);
        v += filter2.High(noise.White()) * Decay(t, d);
        break;
      }
      case Voice::kHat: {
        // For a hat, pitch is the high-pass cutoff of the noise and not a note.
        if ((i & 15) == 0) filter2.Set(ins.pitch > 0 ? ins.pitch : 7000.0, 0.3);
        double d = ins.envelope.decay > 0 ? ins.envelope.decay : 0.05;
        v = filter2.High(noise.White()) * Decay(t, d);
        break;
      }
    }
    if (t < fadeIn) v *= t / fadeIn;
    if (ins.voice != Voice::kTone) {
      double end = static_cast<double>(n - i) / n;  // drums: reach zero at their end
      // The last tenth falls in a straight line: a kick of 22050 samples fades over its final
      // 2205.
      if (end < 0.1) v *= end / 0.1;
    }
    mixL[start + i] += static_cast<float>(v * gainL);
    mixR[start + i] += static_cast<float>(v * gainR);
    // The send is mono and leaves out pan; the two echo delays in RenderTune spread it again.
    send[start + i] += static_cast<float>(v * ins.echo * ins.volume * e.velocity);
  }
}

// Folds everything past the loop's end back onto its start.
void Fold(std::vector<float>& buffer, size_t loop) {
  // The remainder matters when the tail is longer than the loop: with a loop of 100000, sample
  // 250000 lands on 50000. The loop length must not be zero.
  for (size_t i = loop; i < buffer.size(); ++i) buffer[i % loop] += buffer[i];
  buffer.resize(loop);
}

// A feedback echo run round the loop: two passes, so the echoes of the end
// are already sounding at the start.
std::vector<float> CircularEcho(const std::vector<float>& send, size_t delay, double feedback) {
  const size_t n = send.size();
  std::vector<float> wet(n, 0.0f);
  OnePole tone;
  tone.Set(3500);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      // Adding n first keeps the unsigned subtraction from going below zero: with n 100 and delay
      // 30, sample 10 reads from 80. The remainder allows a delay longer than the loop.
      size_t from = (i + n - delay % n) % n;
      // Assigned, not added, so the second pass replaces the first and does not double it. The low
      // pass sits inside the feedback, so each repeat is duller than the last.
      wet[i] = tone.Low(send[from] + feedback * wet[from]);
    }
  }
  return wet;
}

}  // namespace

StereoLoop RenderTune(const Tune& tune) {
  const double stepSeconds = tune.StepSeconds();
  const size_t loop = static_cast<size_t>(std::llround(tune.TotalSteps() * stepSeconds * kRate));
  const size_t tail = static_cast<size_t>(Samples(6.0));
  std::vector<float> left(loop + tail, 0.0f), right(loop + tail, 0.0f), send(loop + tail, 0.0f);

  // Stepped once per rendered note by a linear congruential formula that wraps at 32 bits.
  // Repeated drum hits thus get different noise, yet each run gives the same result.
  uint32_t seed = 12345;
  double stepAt = 0;  // in steps from the loop's start
  for (const Section& s : tune.sections) {
    const int steps = SectionSteps(tune, s);
    for (int r = 0; r < s.repeat; ++r) {
      for (const SectionPart& part : s.parts) {
        const Pattern& p = tune.patterns[part.pattern];
        for (int offset = 0; offset < steps; offset += p.steps) {
          for (const NoteEvent& e : p.events) {
            // Notes neither start nor are held past the end of their section; only their release
            // may ring on into the next.
            if (offset + e.step >= steps) continue;
            NoteEvent cut = e;
            cut.length = std::min(e.length, steps - offset - e.step);
            // Computed from the step position each time and not by adding rounded lengths, so
            // rounding errors cannot build up over a long tune.
            size_t start = static_cast<size_t>(std::llround((stepAt + offset + e.step) * stepSeconds * kRate));
            RenderNote(tune.instruments[p.instrument], cut, part.transpose, stepSeconds, start, left, right, send,
                       seed = seed * 1664525u + 1013904223u);
          }
        }
      }
      stepAt += steps;
    }
  }
  Fold(left, loop);
  Fold(right, loop);
  // Folding must come before the echo, so that tails wrapped to the start are echoed as well.
  Fold(send, loop);

  const size_t delay = static_cast<size_t>(std::llround(tune.echoSteps * stepSeconds * kRate));
  std::vector<float> echoL = CircularEcho(send, delay, tune.echoFeedback);
  // The right echo is half as long again as the left, for example 33075 samples against 22050, so
  // the repeats fall apart in time and sound wide.
  std::vector<float> echoR = CircularEcho(send, delay + delay / 2, tune.echoFeedback);
  StereoLoop out{std::move(left), std::move(right)};
  for (size_t i = 0; i < loop; ++i) {
    out.left[i] += echoL[i];
    out.right[i] += echoR[i];
  }
  // One gain from the louder channel keeps the stereo balance. A peak of 1.8 with level 0.9 gives
  // a gain of 0.5, and a silent tune is left alone, which avoids dividing by zero.
  float peak = std::max(Peak(out.left), Peak(out.right));
  if (peak > 0) {
    float g = static_cast<float>(tune.level) / peak;
    for (size_t i = 0; i < loop; ++i) {
      out.left[i] *= g;
      out.right[i] *= g;
    }
  }
  return out;
}
