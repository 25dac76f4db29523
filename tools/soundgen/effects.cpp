#include "effects.h"

#include <cmath>
#include <functional>

using namespace synth;

namespace {

// Renders `seconds` of sound from a function of the time in seconds.
Mono Render(double seconds, const std::function<double(double)>& at) {
  Mono out(Samples(seconds));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(at(static_cast<double>(i) / kRate));
  return out;
}

// Adds `part` into `into` starting at `offset` seconds, scaled by `gain`.
void Mix(Mono& into, const Mono& part, double offset, double gain = 1.0) {
  size_t start = Samples(offset);
  if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0f);
  for (size_t i = 0; i < part.size(); ++i) into[start + i] += static_cast<float>(part[i] * gain);
}

// A struck bell or glass: a few sine partials, each dying away on its own.
struct Partial {
  double ratio, gain, decay;
};
Mono Bell(double frequency, double seconds, std::initializer_list<Partial> partials) {
  std::vector<Partial> p(partials);
  return Render(seconds, [&](double t) {
    double v = 0;
    for (const Partial& q : p) v += q.gain * std::sin(kTwoPi * frequency * q.ratio * t) * Decay(t, q.decay);
    double attack = t < 0.002 ? t / 0.002 : 1.0;
    return v * attack;
  });
}

// A falling sine for knocks and thumps: from `high` Hz down to `low` Hz.
Mono Thump(double high, double low, double sweep, double decay, double seconds) {
  double phase = 0;
  return Render(seconds, [&](double t) {
    double f = low + (high - low) * std::exp(-t / sweep);
    phase += f / kRate;
    double attack = t < 0.001 ? t / 0.001 : 1.0;
    return std::sin(kTwoPi * phase) * Decay(t, decay) * attack;
  });
}

// Noise through a filter whose cutoff and gain follow functions of time.
enum class Pass { kLow, kBand, kHigh };
Mono FilteredNoise(uint32_t seed, double seconds, Pass pass, double resonance,
                   const std::function<double(double)>& cutoff,
                   const std::function<double(double)>& gain) {
  Noise noise(seed);
  StateVariable filter;
  return Render(seconds, [&](double t) {
    filter.Set(cutoff(t), resonance);
    double in = noise.White();
    double v = pass == Pass::kLow ? filter.Low(in) : pass == Pass::kBand ? filter.Band(in) : filter.High(in);
    return v * gain(t);
  });
}

// A tone of a given wave through a low pass, for the melodic effects.
struct Note {
  double start, length, midi;
};
Mono Melody(Wave wave, double pulseWidth, double cutoff, double decay, const std::vector<Note>& notes,
          double vibrato = 0.0) {
  double end = 0;
  for (const Note& n : notes) end = std::fmax(end, n.start + n.length + 0.05);
  Mono out(Samples(end), 0.0f);
  for (const Note& n : notes) {
    Oscillator osc(wave, pulseWidth);
    StateVariable filter;
    filter.Set(cutoff, 0.2);
    double f = NoteFrequency(n.midi);
    Mono part = Render(n.length + 0.05, [&](double t) {
      double wobble = 1.0 + vibrato * std::sin(kTwoPi * 6.0 * t) * std::fmin(1.0, t / 0.1);
      double env = (t < 0.003 ? t / 0.003 : 1.0) * Decay(t, decay);
      if (t > n.length) env *= std::fmax(0.0, 1.0 - (t - n.length) / 0.05);
      return filter.Low(osc.Next(f * wobble)) * env;
    });
    Mix(out, part, n.start);
  }
  return out;
}

Mono Finish(Mono s, float peak) {
  Normalise(s, peak);
  EdgeFades(s);
  return s;
}

// --- the effects ------------------------------------------------------------

// A hidden blockade slams shut: a heavy stone block dropping into place.
Mono Blockade() {
  Mono s = Thump(130, 48, 0.05, 0.3, 0.55);
  Mix(s, FilteredNoise(11, 0.3, Pass::kLow, 0.1, [](double) { return 900.0; },
                       [](double t) { return 1.6 * Decay(t, 0.12); }), 0.0);
  Mix(s, FilteredNoise(12, 0.08, Pass::kBand, 0.6, [](double) { return 1400.0; },
                       [](double t) { return 1.2 * Decay(t, 0.03); }), 0.0);
  return Finish(s, 0.84f);
}

// A letter of the bonus word: a bright, quick run up a major chord.
Mono Bonus() {
  Mono s = Melody(Wave::kSquare, 0.25, 5000, 0.12,
                {{0.0, 0.07, 76}, {0.045, 0.07, 80}, {0.09, 0.07, 83}, {0.135, 0.2, 88}});
  Mix(s, Bell(NoteFrequency(100), 0.3, {{1, 0.2, 0.12}, {1.5, 0.1, 0.08}}), 0.135);
  return Finish(s, 0.7f);
}

// A boulder lands: a dull, deep thud with some grit.
Mono Boulder() {
  Mono s = Thump(120, 36, 0.04, 0.3, 0.5);
  Mix(s, FilteredNoise(31, 0.3, Pass::kLow, 0.2, [](double t) { return 250.0 + 600.0 * std::exp(-t / 0.03); },
                       [](double t) { return 2.0 * Decay(t, 0.12); }), 0.0);
  Mix(s, FilteredNoise(32, 0.1, Pass::kBand, 0.3, [](double) { return 2200.0; },
                       [](double t) { return 0.5 * Decay(t, 0.04); }), 0.003);
  return Finish(s, 0.84f);
}

// Extra time: tick, tock, then a small bell.
Mono Clock() {
  Mono s;
  auto tick = [](uint32_t seed, double pitch) {
    Mono k = FilteredNoise(seed, 0.05, Pass::kBand, 0.8, [=](double) { return pitch; },
                           [](double t) { return Decay(t, 0.01); });
    Mix(k, Bell(pitch * 0.6, 0.05, {{1, 0.4, 0.015}}), 0.0);
    return k;
  };
  Mix(s, tick(41, 3200), 0.0);
  Mix(s, tick(42, 2300), 0.17);
  Mix(s, Bell(1318.5, 0.7, {{1, 0.5, 0.55}, {2.0, 0.2, 0.3}, {2.76, 0.12, 0.18}, {5.4, 0.05, 0.08}}), 0.34);
  return Finish(s, 0.7f);
}

// A gem: a clear crystal chime, twice, the second a fifth higher.
Mono Diamond() {
  Mono s = Bell(1568.0, 0.5, {{1, 0.6, 0.35}, {2.0, 0.25, 0.2}, {2.76, 0.18, 0.12}, {5.4, 0.08, 0.05}});
  Mix(s, Bell(2349.3, 0.45, {{1, 0.5, 0.3}, {2.0, 0.2, 0.18}, {2.76, 0.12, 0.1}}), 0.05);
  Mix(s, FilteredNoise(51, 0.02, Pass::kHigh, 0.0, [](double) { return 7000.0; },
                       [](double t) { return 0.4 * Decay(t, 0.004); }), 0.0);
  return Finish(s, 0.66f);
}

// A time door slides and shuts: a grinding rumble that ends in a clunk.
Mono DoorClosing() {
  Noise wobble(61);
  OnePole jitter;
  jitter.Set(40);
  Mono s = FilteredNoise(62, 0.42, Pass::kBand, 0.5,
                         [](double t) { return 500.0 + 900.0 * t / 0.42; },
                         [&](double t) {
                           double shape = std::sin(kPi * std::fmin(1.0, t / 0.42));
                           double grind = 0.6 + 0.8 * std::fabs(jitter.Low(wobble.White() * 4.0));
                           return 1.2 * shape * grind;
                         });
  Mix(s, Thump(160, 70, 0.03, 0.14, 0.25), 0.4, 1.1);
  Mix(s, FilteredNoise(63, 0.1, Pass::kLow, 0.3, [](double) { return 1800.0; },
                       [](double t) { return Decay(t, 0.025); }), 0.4);
  return Finish(s, 0.8f);
}

// The hero dies: a sad three-note fall and a long droop with a wobble.
Mono Dying() {
  Mono s = Melody(Wave::kSquare, 0.4, 2200, 0.5, {{0.0, 0.2, 67}, {0.22, 0.2, 66}, {0.44, 0.2, 65}});
  Oscillator osc(Wave::kSquare, 0.4);
  StateVariable filter;
  Mono tail = Render(0.95, [&](double t) {
    double f = NoteFrequency(64) * std::pow(0.55, t / 0.9) * (1.0 + 0.03 * std::sin(kTwoPi * 7.0 * t));
    filter.Set(2200 - 1500 * t, 0.3);
    double env = (t < 0.005 ? t / 0.005 : 1.0) * (1.0 - t / 0.95);
    return filter.Low(osc.Next(f)) * env;
  });
  Mix(s, tail, 0.66);
  return Finish(s, 0.55f);
}

// The exit opens: a rising, ringing chord with a sparkle over it.
Mono Exit() {
  Mono s;
  const double notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    Mix(s, Bell(NoteFrequency(notes[i]), 1.0, {{1, 0.5, 0.8}, {2.0, 0.15, 0.4}, {3.0, 0.06, 0.2}}), 0.07 * i);
  }
  // Sparkle: quiet glints of bright noise scattered over the chord.
  Noise glint(71);
  OnePole bright;
  bright.Set(6000);
  Mix(s, Render(1.2, [&](double t) {
        double flicker = std::pow(glint.Unit(), 40.0);  // mostly near 0, now and then 1
        return bright.High(glint.White()) * (0.06 + 0.5 * flicker) * std::sin(kPi * t / 1.2);
      }), 0.05);
  return Finish(s, 0.72f);
}

// An explosion: a deep boom under a roaring burst that darkens as it dies.
Mono Explosion() {
  Mono s = FilteredNoise(81, 1.6, Pass::kLow, 0.15,
                         [](double t) { return 180.0 + 3200.0 * std::exp(-t / 0.18); },
                         [](double t) { return (t < 0.004 ? t / 0.004 : 1.0) * Decay(t, 1.4); });
  Mix(s, Thump(90, 32, 0.08, 0.9, 1.2), 0.0, 0.9);
  // Crackle: short bright bursts scattered over the first half second.
  Noise pick(82);
  for (int i = 0; i < 14; ++i) {
    double at = 0.02 + pick.Unit() * 0.5;
    double pitch = 1500 + pick.Unit() * 2500;
    Mix(s, FilteredNoise(83 + i, 0.04, Pass::kBand, 0.5, [=](double) { return pitch; },
                         [](double t) { return Decay(t, 0.012); }), at, 0.5 * (1.0 - at));
  }
  return Finish(s, 0.86f);
}

// A key: a small bunch of metal keys jingling.
Mono Key() {
  Mono s;
  const double pitches[] = {2900, 3500, 3150};
  for (int i = 0; i < 3; ++i) {
    Mix(s, Bell(pitches[i], 0.25, {{1, 0.5, 0.12}, {1.48, 0.3, 0.09}, {2.31, 0.25, 0.06}, {3.07, 0.15, 0.04}}),
        0.065 * i, 1.0 - 0.2 * i);
    Mix(s, FilteredNoise(91 + i, 0.02, Pass::kHigh, 0.0, [](double) { return 6000.0; },
                         [](double t) { return 0.5 * Decay(t, 0.005); }), 0.065 * i);
  }
  return Finish(s, 0.66f);
}

// An extra life: a cheerful little fanfare.
Mono Life() {
  Mono s = Melody(Wave::kSquare, 0.5, 4500, 0.6,
                {{0.0, 0.07, 79}, {0.08, 0.07, 84}, {0.16, 0.07, 88}, {0.24, 0.07, 91},
                 {0.32, 0.07, 88}, {0.4, 0.45, 91}},
                0.012);
  Mix(s, Melody(Wave::kTriangle, 0.5, 3000, 0.6,
              {{0.0, 0.07, 67}, {0.08, 0.07, 72}, {0.16, 0.07, 76}, {0.24, 0.07, 79},
               {0.32, 0.07, 76}, {0.4, 0.45, 79}}),
      0.0, 0.6);
  return Finish(s, 0.72f);
}

// The map: a rustle of paper, then two soft notes.
Mono Map() {
  Noise flutter(101);
  OnePole smooth;
  smooth.Set(25);
  Mono s = FilteredNoise(102, 0.28, Pass::kBand, 0.3, [](double) { return 3800.0; },
                         [&](double t) {
                           double f = std::fabs(smooth.Low(flutter.White() * 6.0));
                           return 0.7 * std::fmin(1.5, f) * std::sin(kPi * t / 0.28);
                         });
  Mix(s, Bell(NoteFrequency(81), 0.3, {{1, 0.7, 0.2}, {2, 0.12, 0.1}}), 0.2);
  Mix(s, Bell(NoteFrequency(86), 0.4, {{1, 0.7, 0.28}, {2, 0.12, 0.12}}), 0.32);
  return Finish(s, 0.62f);
}

// A monster dies: a squelchy growl sinking away, with a splat.
Mono Monster() {
  Oscillator osc(Wave::kSaw);
  StateVariable filter;
  Mono s = Render(0.65, [&](double t) {
    double f = (60.0 + 160.0 * std::exp(-t / 0.25)) * (1.0 + 0.25 * std::sin(kTwoPi * 23.0 * t));
    filter.Set(300.0 + 1800.0 * std::exp(-t / 0.2), 0.75);
    double env = (t < 0.01 ? t / 0.01 : 1.0) * Decay(t, 0.6);
    return filter.Low(osc.Next(f)) * env;
  });
  Mix(s, FilteredNoise(111, 0.2, Pass::kLow, 0.5, [](double t) { return 1200.0 - 3000.0 * t; },
                       [](double t) { return 0.9 * Decay(t, 0.08); }), 0.0);
  return Finish(s, 0.8f);
}

// A pulsator is caged: an electric zap and a buzz that pulses out.
Mono Pulsator() {
  Oscillator buzz(Wave::kSquare, 0.3);
  Oscillator ring(Wave::kSine);
  StateVariable filter;
  filter.Set(3000, 0.4);
  Mono s = Render(0.8, [&](double t) {
    double pulse = 0.5 + 0.5 * std::cos(kTwoPi * 7.5 * t);
    double body = filter.Low(buzz.Next(110.0) * (0.6 + 0.4 * ring.Next(1230.0)));
    return body * pulse * (1.0 - t / 0.8);
  });
  double phase = 0;
  Mix(s, Render(0.16, [&](double t) {
        double f = 200.0 + 2600.0 * std::exp(-t / 0.04);
        phase += f / kRate;
        return Shape(Wave::kSaw, phase) * Decay(t, 0.16) * 0.8;
      }), 0.0);
  return Finish(s, 0.72f);
}

// A push starts: stone scraping over stone.
Mono Pushing() {
  Noise wobble(121);
  OnePole jitter;
  jitter.Set(30);
  Mono s = FilteredNoise(122, 0.38, Pass::kLow, 0.35, [](double) { return 650.0; },
                         [&](double t) {
                           double env = std::fmin(1.0, t / 0.03) * std::fmin(1.0, (0.38 - t) / 0.12);
                           return env * (0.5 + std::fmin(1.0, std::fabs(jitter.Low(wobble.White() * 5.0))));
                         });
  Mix(s, Thump(75, 55, 0.1, 0.3, 0.38), 0.0, 0.25);
  return Finish(s, 0.55f);
}

// The exit switch is armed: a clear two-note chime, rising.
Mono Tasks() {
  Mono s = Melody(Wave::kTriangle, 0.5, 6000, 0.35, {{0.0, 0.18, 81}, {0.16, 0.45, 88}});
  Mix(s, Bell(NoteFrequency(81), 0.4, {{1, 0.3, 0.3}, {3, 0.05, 0.1}}), 0.0);
  Mix(s, Bell(NoteFrequency(88), 0.6, {{1, 0.3, 0.45}, {3, 0.05, 0.15}}), 0.16);
  return Finish(s, 0.7f);
}

// Thirty seconds left: an urgent two-tone alarm, three times.
Mono TimeOut() {
  std::vector<Note> notes;
  for (int i = 0; i < 3; ++i) {
    notes.push_back({0.24 * i, 0.1, 83});
    notes.push_back({0.24 * i + 0.1, 0.1, 79});
  }
  Mono s = Melody(Wave::kSquare, 0.5, 3500, 2.0, notes);
  return Finish(s, 0.5f);
}

// Teleporting away: a shimmering sweep rising out of hearing.
Mono TransporterOut() {
  Oscillator a(Wave::kSine), b(Wave::kSine);
  Mono s = Render(0.8, [&](double t) {
    double f = 220.0 * std::pow(10.0, t / 0.8);
    double tremolo = 0.65 + 0.35 * std::sin(kTwoPi * 32.0 * t);
    double env = std::fmin(1.0, t / 0.05) * std::fmin(1.0, (0.8 - t) / 0.25);
    return (a.Next(f) + 0.5 * b.Next(f * 1.504)) * tremolo * env;
  });
  return Finish(s, 0.66f);
}

// Arriving from a teleport: the sweep coming down, settling with a soft pop.
Mono TransporterIn() {
  Oscillator a(Wave::kSine), b(Wave::kSine);
  Mono s = Render(0.55, [&](double t) {
    double f = 2200.0 * std::pow(0.12, t / 0.5);
    double tremolo = 0.65 + 0.35 * std::sin(kTwoPi * 32.0 * t);
    double env = std::fmin(1.0, t / 0.03) * std::fmin(1.0, (0.55 - t) / 0.15);
    return (a.Next(f) + 0.5 * b.Next(f * 1.504)) * tremolo * env;
  });
  Mix(s, Thump(400, 150, 0.02, 0.08, 0.15), 0.45, 0.7);
  return Finish(s, 0.66f);
}

// An egg lands: the shell cracks, a few sharp snaps and a hollow knock.
Mono EggCrack() {
  Mono s;
  const double at[] = {0.0, 0.022, 0.05, 0.085};
  const double pitch[] = {2800, 3600, 2400, 3100};
  for (int i = 0; i < 4; ++i) {
    double p = pitch[i];
    Mix(s, FilteredNoise(141 + i, 0.05, Pass::kBand, 0.6, [=](double) { return p; },
                         [](double t) { return Decay(t, 0.012); }), at[i], 1.0 - 0.18 * i);
  }
  Mix(s, Thump(520, 300, 0.02, 0.07, 0.15), 0.0, 0.5);
  return Finish(s, 0.8f);
}

}  // namespace

std::vector<SoundEffect> MakeEffects() {
  return {
      {"Blockade.wav", Blockade()},
      {"Bonus.wav", Bonus()},
      {"Boulder.wav", Boulder()},
      {"Clock.wav", Clock()},
      {"Diamond.wav", Diamond()},
      {"Door Closing.wav", DoorClosing()},
      {"Dying.wav", Dying()},
      {"Exit.wav", Exit()},
      {"Explosion.wav", Explosion()},
      {"Key.wav", Key()},
      {"Life.wav", Life()},
      {"Map.wav", Map()},
      {"Monster.wav", Monster()},
      {"Pulsator.wav", Pulsator()},
      {"Pushing.wav", Pushing()},
      {"Tasks.wav", Tasks()},
      {"TimeOut.wav", TimeOut()},
      {"Transporter.wav", TransporterOut()},
      {"Transporter1.wav", TransporterIn()},
      {"Egg Crack.wav", EggCrack()},
  };
}
