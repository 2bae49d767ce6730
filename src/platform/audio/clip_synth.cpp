/*
 * Synthesises sounds from sine-based tones, triangles and filtered noise. Prepare looks a name up
 * in the recipe table and returns a clip whose length is known but whose samples wait for a maker.
 * When that runs, it creates a MixBuffer, lets the recipe add its parts through Tone and Noise,
 * and scales the sum to 16-bit samples. Times are in seconds until those two turn them into
 * frames, and amplitudes matter only relative to each other within a sound.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gw::synth {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kFrequency);
constexpr float kTwoPi = 6.2831853f;

// A float mix buffer. In a looping one, sound that runs past the end comes round to the start,
// which is what makes the loop seamless.
class MixBuffer {
 public:
  MixBuffer(float seconds, int channels, bool loop)
      : channels_(channels), frames_(FramesOf(seconds)), loop_(loop),
        data_(static_cast<size_t>(frames_ * channels), 0.0f) {}

  // Also used for the clip's announced length, so that and the buffer round alike.
  static int FramesOf(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
  int frames() const { return frames_; }

  // pan: -1 left .. 1 right (ignored for mono).
  void Add(int frame, float value, float pan) {
    // In a one-second loop of 44100 frames, frame 44200 lands on 100. Frames must not be negative:
    // neither branch catches them.
    if (loop_) frame %= frames_;
    else if (frame >= frames_) return;
    if (channels_ == 1) {
      data_[frame] += value;
      return;
    }
    // Panning only turns down the far side: -0.4 leaves the left at 1 and puts the right at 0.6,
    // while 0 gives both sides the full value.
    data_[2 * frame] += value * std::min(1.0f, 1.0f - pan);
    data_[2 * frame + 1] += value * std::min(1.0f, 1.0f + pan);
  }

  // Scaled so the loudest sample reaches `peakTarget` of full scale.
  AudioClip::Samples ToSamples(float peakTarget) const {
    float peak = 0;
    for (float v : data_) peak = std::max(peak, std::fabs(v));
    // A silent buffer gets gain 0 instead of a division by zero. With a peak of 2.0 and a target
    // of 0.8 the gain is 0.4, and the loudest sample becomes 26214 in size.
    float gain = peak > 0 ? peakTarget / peak : 0;
    AudioClip::Samples out(data_.size());
    for (size_t i = 0; i < data_.size(); ++i) out[i] = static_cast<int16_t>(std::lround(data_[i] * gain * 32767.0f));
    return out;
  }

 private:
  int channels_;
  int frames_;
  bool loop_;
  std::vector<float> data_;
};

enum class Wave { Sine, Triangle, Square, Bell };

// Sine and Triangle stay within -1..1, but Bell can approach 1.65; ToSamples evens that out at the
// end.
float WaveAt(Wave w, float phase) {  // phase in cycles
  float a = kTwoPi * phase;
  switch (w) {
    case Wave::Sine:
      return std::sin(a);
    case Wave::Triangle: {
      // The fraction of the cycle: 0 gives 1, 0.25 gives 0 and 0.5 gives -1, so this wave starts
      // at its crest and relies on the attack to begin softly.
      float p = phase - std::floor(phase);
      return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    }
    case Wave::Square:  // the first odd harmonics only: bright but not harsh
      return std::sin(a) + std::sin(3 * a) / 3 + std::sin(5 * a) / 5;
    case Wave::Bell:  // inharmonic partials of a small bell
      return std::sin(a) + 0.45f * std::sin(2.76f * a) + 0.2f * std::sin(5.4f * a);
  }
  return 0;
}

struct Envelope {
  float attack = 0.005f;
  float decay = 0;  // time constant of the exponential fall; 0 holds the level
  float release = 0.01f;
};

// The level at t seconds into a sound of the given duration. Decay runs from the very start,
// overlapping the attack, and release is a straight fade over the last stretch: with a duration of
// 0.25 and a release of 0.03, t = 0.235 leaves 0.015 s and halves the level.
float EnvelopeAt(const Envelope& e, float t, float duration) {
  float v = e.attack > 0 ? std::min(1.0f, t / e.attack) : 1.0f;
  if (e.decay > 0) v *= std::exp(-t / e.decay);
  float left = duration - t;
  if (e.release > 0 && left < e.release) v *= std::max(0.0f, left / e.release);
  return v;
}

// Adds one note to what the buffer already holds. Time is counted from the note's own start, so
// its phase begins at 0 wherever it is placed.
void Tone(MixBuffer& m, float start, float duration, float freq, float amp, Wave w, Envelope e, float pan = 0) {
  int first = static_cast<int>(std::lround(start * kRate));
  int count = static_cast<int>(duration * kRate);
  for (int i = 0; i < count; ++i) {
    float t = i / kRate;
    m.Add(first + i, amp * EnvelopeAt(e, t, duration) * WaveAt(w, freq * t), pan);
  }
}

// White noise through a one-pole low-pass; each burst has its own seed so hits differ.
void Noise(MixBuffer& m, float start, float duration, float amp, float cutoffHz, Envelope e, uint32_t seed,
           float pan = 0) {
  int first = static_cast<int>(std::lround(start * kRate));
  int count = static_cast<int>(duration * kRate);
  // The share of the gap to the new value closed per frame: about 0.08 at 600 Hz, which sounds
  // dull, and 0.57 at 6000 Hz, which keeps more hiss.
  float alpha = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
  float low = 0;
  // The multiplication wraps and drives neighbouring seeds such as 20 and 21 far apart. The shifts
  // below can never leave a state of zero, so the 1 keeps seed 0 from producing one. Equal seeds
  // give the same noise on every run.
  uint32_t s = seed * 2654435761u + 1;
  for (int i = 0; i < count; ++i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the 32-bit state to -1..1.
    float white = static_cast<float>(s) / 2147483648.0f - 1.0f;
    low += alpha * (white - low);
    m.Add(first + i, amp * EnvelopeAt(e, i / kRate, duration) * low, pan);
  }
}

// Equal-tempered pitch: note 69 is 440 Hz and 12 more doubles it, so 81 is 880 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// ---- short sounds

void Click(MixBuffer& m) {
  Noise(m, 0, 0.05f, 0.6f, 6000, {0.0005f, 0.004f, 0.005f}, 1);
  Tone(m, 0, 0.05f, 1500, 0.5f, Wave::Sine, {0.0005f, 0.008f, 0.005f});}

void Checkpoint(MixBuffer& m) {
  Tone(m, 0.0f, 0.75f, 1318.5f, 0.6f, Wave::Bell, {0.002f, 0.25f, 0.05f});
  Tone(m, 0.12f, 0.75f, 1975.5f, 0.5f, Wave::Bell, {0.002f, 0.25f, 0.05f});}

void Notification(MixBuffer& m) {
  Tone(m, 0.0f, 0.25f, 880.0f, 0.5f, Wave::Sine, {0.004f, 0.12f, 0.03f});
  Tone(m, 0.0f, 0.25f, 880.0f, 0.15f, Wave::Triangle, {0.004f, 0.12f, 0.03f});
  Tone(m, 0.11f, 0.38f, 1318.5f, 0.5f, Wave::Sine, {0.004f, 0.15f, 0.05f});}

void Win(MixBuffer& m) {
  const float arpeggio[] = {523.25f, 659.25f, 783.99f};
  // Notes start 0.12 s apart but last 0.3 s, so they overlap; the long top note takes the next
  // step at 0.36 s.
  for (int i = 0; i < 3; ++i) Tone(m, 0.12f * i, 0.3f, arpeggio[i], 0.35f, Wave::Square, {0.004f, 0.2f, 0.05f});
  Tone(m, 0.36f, 1.2f, 1046.5f, 0.4f, Wave::Square, {0.004f, 0.5f, 0.2f});
  for (float f : {523.25f, 659.25f, 783.99f}) Tone(m, 0.36f, 1.2f, f, 0.15f, Wave::Sine, {0.02f, 0.6f, 0.2f});}

void Fail(MixBuffer& m) {
  const float falling[] = {392.0f, 370.0f, 349.2f};
  for (int i = 0; i < 3; ++i) Tone(m, 0.3f * i, 0.3f, falling[i], 0.5f, Wave::Triangle, {0.01f, 0.4f, 0.04f});
  // Ends at 1.4 s, exactly the recipe's length; a longer note would be cut off.
  Tone(m, 0.9f, 0.5f, 329.6f, 0.5f, Wave::Triangle, {0.01f, 0.4f, 0.15f});}

void Crash(MixBuffer& m) {
  // Two noise layers with different seeds, a brighter one that dies quickly and a duller one that
  // lingers, over a low thump; the bell tones follow one by one like loose parts.
  Noise(m, 0, 1.5f, 1.0f, 2500, {0.001f, 0.3f, 0.1f}, 7);
  Noise(m, 0, 1.5f, 0.6f, 600, {0.002f, 0.5f, 0.1f}, 8);
  Tone(m, 0, 0.8f, 55, 0.9f, Wave::Sine, {0.002f, 0.15f, 0.05f});
  Tone(m, 0.02f, 0.9f, 523, 0.3f, Wave::Bell, {0.001f, 0.2f, 0.05f});
  Tone(m, 0.09f, 0.9f, 1187, 0.25f, Wave::Bell, {0.001f, 0.2f, 0.05f});
  Tone(m, 0.2f, 0.9f, 880, 0.2f, Wave::Bell, {0.001f, 0.2f, 0.05f});}

// ---- loops

void Counting(MixBuffer& m) {
  for (int i = 0; i < 4; ++i) {
    // Every other tick is softer. Four ticks 0.08 s apart fill the 0.32 s loop, so the rhythm
    // carries on evenly across the seam.
    float amp = i % 2 ? 0.4f : 0.5f;
    Tone(m, 0.08f * i, 0.07f, 2093, amp, Wave::Sine, {0.001f, 0.02f, 0.01f});
    Tone(m, 0.08f * i, 0.07f, 3136, amp * 0.5f, Wave::Sine, {0.001f, 0.015f, 0.01f});
  }}

void Typing(MixBuffer& m) {
  // Uneven gaps, to avoid a mechanical beat. The last stroke at 0.47 s is 0.15 s ahead of the
  // first one of the next round.
  const float at[] = {0.02f, 0.15f, 0.24f, 0.39f, 0.47f};
  const float amp[] = {0.7f, 0.5f, 0.65f, 0.55f, 0.6f};
  for (int i = 0; i < 5; ++i) {
    Noise(m, at[i], 0.04f, amp[i], 5000, {0.0005f, 0.006f, 0.005f}, 20 + i);
    Tone(m, at[i], 0.04f, 400, amp[i] * 0.4f, Wave::Sine, {0.0005f, 0.01f, 0.005f});
  }}

void TireChange(MixBuffer& m) {
  // An impact wrench: ten hammer blows per half second over a motor whine.
  for (int i = 0; i < 10; ++i) {
    Noise(m, 0.05f * i, 0.045f, 0.7f, 3000, {0.0005f, 0.008f, 0.005f}, 40 + i);
    Tone(m, 0.05f * i, 0.045f, 150, 0.4f, Wave::Sine, {0.0005f, 0.01f, 0.005f});
  }
  // No attack, decay or release: the level must hold right up to the seam. Half a second contains
  // 300 and 600 whole cycles, so the waves join there.
  Tone(m, 0, 0.5f, 600, 0.08f, Wave::Sine, {0, 0, 0});
  Tone(m, 0, 0.5f, 1200, 0.04f, Wave::Sine, {0, 0, 0});}

void EngineHum(MixBuffer& m) {
  // Harmonics of 30 Hz, pulsed by the firing rate; every part repeats exactly in one second.
  const float amp[] = {1.0f, 0.7f, 0.5f, 0.45f, 0.3f, 0.25f, 0.15f, 0.12f, 0.08f, 0.05f};
  for (int i = 0; i < m.frames(); ++i) {
    float t = i / kRate;
    float tone = 0;
    // The 0.7 * k offset gives each harmonic its own starting phase, so they do not all line up at
    // the start.
    for (int k = 1; k <= 10; ++k) tone += amp[k - 1] * std::sin(kTwoPi * 30.0f * k * t + 0.7f * k);
    // The fourth power narrows the pulse: 1 at the crest, 0.0625 halfway down. The tone is thus
    // scaled between 0.6 and 1.0 and never falls silent.
    float firing = std::pow(0.5f + 0.5f * std::cos(kTwoPi * 60.0f * t), 4.0f);
    m.Add(i, tone * (0.6f + 0.4f * firing), 0);
  }}

void Footsteps(MixBuffer& m) {
  for (int step = 0; step < 2; ++step) {
    // Steps fall at 0.05 and 0.55 s, so the gap is half a second across the seam too.
    float at = 0.05f + 0.5f * step;
    float amp = step ? 0.85f : 1.0f;
    Tone(m, at, 0.2f, 90, 0.8f * amp, Wave::Sine, {0.002f, 0.03f, 0.02f});
    Noise(m, at, 0.25f, 0.5f * amp, 1500, {0.002f, 0.05f, 0.03f}, 60 + step);
  }}

// ---- music: short loops of a few bars; notes that ring past the end sound at the start

constexpr float kMenuBeat = 0.5f;  // 120 beats a minute, four bars
constexpr float kPlayBeat = 0.4f;  // 150 beats a minute, eight bars

// A melody note: `beat` counts from the start of its bar, `beats` is its length.
struct Note {
  float beat;
  int midi;
  float beats;
};

// barOffset is in beats, not bars. With 0.5 s beats and an offset of 4, the note {2.5, 79, 0.5}
// starts at 3.25 s and lasts 0.25 s.
void Melody(MixBuffer& m, float beatSeconds, float barOffset, const std::vector<Note>& notes, float amp, float pan) {
  for (const Note& n : notes)
    Tone(m, (barOffset + n.beat) * beatSeconds, n.beats * beatSeconds, Midi(n.midi), amp, Wave::Square,
         {0.01f, 0.5f, 0.05f}, pan);
}

void Pad(MixBuffer& m, float start, float duration, std::initializer_list<int> chord, float amp) {
  // Spreads a three-note chord across the stereo field at -0.3, 0 and 0.3, in the order given.
  float pan = -0.3f;
  for (int n : chord) {
    Tone(m, start, duration, Midi(n), amp, Wave::Sine, {0.3f, 0, 0.4f}, pan);
    pan += 0.3f;
  }
}

void MusicMenu(MixBuffer& m) {
  const float beat = kMenuBeat;
  // One chord and one line of the tune per bar; the bass plays the chord's first note an octave
  // lower, on beats 0 and 2.
  const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const std::vector<std::vector<Note>> tune = {
      {{0, 76, 1}, {1, 79, 1}, {2, 81, 0.5f}, {2.5f, 79, 0.5f}, {3, 76, 1}},
      {{0, 72, 1}, {1, 76, 1}, {2, 74, 1.5f}, {3.5f, 72, 0.5f}},
      {{0, 69, 1}, {1, 72, 1}, {2, 77, 1}, {3, 76, 1}},
      {{0, 74, 1.5f}, {1.5f, 71, 0.5f}, {2, 74, 1}, {3, 79, 1}}};
  for (int bar = 0; bar < 4; ++bar) {
    const auto& ch = chords[bar];
    Pad(m, bar * 4 * beat, 4 * beat, {ch[0], ch[1], ch[2]}, 0.08f);
    for (int b : {0, 2})
      Tone(m, (bar * 4 + b) * beat, 0.9f, Midi(ch[0] - 12), 0.3f, Wave::Triangle, {0.01f, 0.6f, 0.1f});
    Melody(m, beat, bar * 4.0f, tune[bar], 0.16f, -0.4f);
  }}

void MusicPlay(MixBuffer& m) {
  const float beat = kPlayBeat;
  const int roots[] = {48, 43, 45, 41, 48, 43, 41, 43};
  const std::vector<std::vector<Note>> tune = {
      {{0, 72, .5f}, {.5f, 74, .5f}, {1, 76, 1}, {2, 79, .5f}, {2.5f, 76, .5f}, {3, 74, 1}},
      {{0, 71, .5f}, {.5f, 74, .5f}, {1, 79, 1}, {2, 77, .5f}, {2.5f, 74, .5f}, {3, 71, 1}},
      {{0, 72, .5f}, {.5f, 76, .5f}, {1, 81, 1}, {2, 79, 1}, {3, 76, 1}},
      {{0, 77, 1}, {1, 76, .5f}, {1.5f, 74, .5f}, {2, 72, 2}},
      {{0, 72, .5f}, {.5f, 74, .5f}, {1, 76, 1}, {2, 79, .5f}, {2.5f, 76, .5f}, {3, 74, 1}},
      {{0, 71, .5f}, {.5f, 74, .5f}, {1, 79, 1}, {2, 77, .5f}, {2.5f, 74, .5f}, {3, 71, 1}},
      {{0, 77, .5f}, {.5f, 79, .5f}, {1, 81, 1}, {2, 77, 1}, {3, 74, 1}},
      {{0, 74, 1}, {1, 79, 1}, {2, 83, 2}}};
  for (int bar = 0; bar < 8; ++bar) {
    int root = roots[bar];
    // Root 45 is the one here that takes a minor third, 3 semitones up instead of 4: its pad is
    // 57, 60, 64, while root 48 gives 60, 64, 67.
    bool minor = root == 45;
    Pad(m, bar * 4 * beat, 4 * beat, {root + 12, root + (minor ? 15 : 16), root + 19}, 0.06f);
    for (int e = 0; e < 8; ++e) {
      float at = (bar * 4 + e * 0.5f) * beat;
      // The bass moves in half beats, alternating between an octave below the root and the root
      // itself: 36, 48, 36, 48 for root 48.
      Tone(m, at, 0.5f * beat, Midi(root - 12 + (e % 2) * 12), 0.28f, Wave::Triangle, {0.005f, 0.15f, 0.02f});
      // A short hiss on the off-beats, to the right while the melody sits left. The seed is
      // different for every hit in the loop.
      if (e % 2) Noise(m, at, 0.05f, 0.12f, 9000, {0.001f, 0.02f, 0.01f}, 100 + bar * 8 + e, 0.3f);
    }
    // The 60 here is a frequency in hertz, not a note number: a low drum on beats 0 and 2.
    for (int b : {0, 2}) Tone(m, (bar * 4 + b) * beat, 0.25f, 60, 0.5f, Wave::Sine, {0.002f, 0.08f, 0.02f});
    Melody(m, beat, bar * 4.0f, tune[bar], 0.12f, -0.3f);
  }}

// What each sound is: its length and channels are known without making it.
struct Recipe {
  const char* name;
  float seconds;
  int channels;
  bool loop;
  // Share of full scale; above 1 the scaled samples would no longer fit 16 bits.
  float peak;
  void (*play)(MixBuffer&);
};

// Lengths must match what the recipes play. The music has 4 beats a bar: 4 bars of 0.5 s beats
// make 8 s, and 8 bars of 0.4 s beats make 12.8 s. A bar added to a tune without more length here
// would wrap round and sound over the start.
constexpr Recipe kRecipes[] = {
    // name           seconds          channels loop   peak  recipe
    {"click",         0.05f,           1,       false, 0.7f, Click},
    {"checkpoint",    0.9f,            1,       false, 0.8f, Checkpoint},
    {"notification",  0.5f,            1,       false, 0.8f, Notification},
    {"win",           1.6f,            1,       false, 0.8f, Win},
    {"fail",          1.4f,            1,       false, 0.8f, Fail},
    {"crash",         1.5f,            1,       false, 0.9f, Crash},
    {"counting",      0.32f,           1,       true,  0.7f, Counting},
    {"typing",        0.6f,            1,       true,  0.7f, Typing},
    {"tirechange",    0.5f,            1,       true,  0.7f, TireChange},
    {"engine",        1.0f,            1,       true,  0.6f, EngineHum},
    {"footsteps",     1.0f,            1,       true,  0.7f, Footsteps},
    {"music_menu",    16 * kMenuBeat,  2,       true,  0.7f, MusicMenu},
    {"music_play",    32 * kPlayBeat,  2,       true,  0.7f, MusicPlay},
};

}  // namespace

std::shared_ptr<AudioClip> Prepare(const std::string& name) {
  for (const Recipe& r : kRecipes) {
    if (name != r.name) continue;
    // The maker may run long after this call returns; it can refer to the recipe because the table
    // lives as long as the program.
    return std::make_shared<AudioClip>(name, r.channels, MixBuffer::FramesOf(r.seconds), [&r] {
      MixBuffer m(r.seconds, r.channels, r.loop);
      r.play(m);
      return m.ToSamples(r.peak);
    });
  }
  return nullptr;
}

}  // namespace gw::synth
