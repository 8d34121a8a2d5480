/*
 * Synthesises mono sounds by adding up events, and encodes samples as MP3. synthesiseSound clears
 * the buffer, wraps it in a Mix and lets each event add its samples from its own start time; the
 * sum is then scaled to the wanted peak, so event gains matter relative to each other. Noise
 * events draw from one Random in turn, which makes their order in the entry part of the result.
 * encodeMp3 is a separate step that takes finished samples.
 */
#include "Sound.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "Json.h"

namespace artgen {

namespace {

using rapidjson::Value;

// A small deterministic generator (xorshift), so noises repeat byte for byte.
class Random {
  public:
    // Xorshift cannot leave the state 0, so a zero seed is replaced by a fixed nonzero one.
    explicit Random(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    float next() {  // -1 .. 1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ / 4294967295.0 * 2.0 - 1.0);
    }

  private:
    uint32_t s_;
};

// Adds `v` at sample `i`; in a loop the tail wraps round to the start, so it joins seamlessly.
struct Mix {
    // Held by reference: the vector must have its final length before mixing starts, since that
    // length is also the loop period.
    std::vector<float>& out;
    bool loop;
    // Values add up, so events may overlap. With 44100 samples, index 44200 lands on 100 in a loop
    // and is dropped otherwise; the remainder also handles tails several loops long.
    void add(long i, float v) {
        const long n = static_cast<long>(out.size());
        if (i < 0) return;
        if (i >= n) {
            if (!loop) return;
            i %= n;
        }
        out[static_cast<size_t>(i)] += v;
    }
};

// Only the fraction of the phase counts, so callers may let it grow without limit. Square and saw
// reach 0.6, where sine and triangle reach 1. An unknown kind gives a sine.
double wave(const std::string& kind, double phase) {
    const double x = phase - std::floor(phase);
    if (kind == "square") return x < 0.5 ? 0.6 : -0.6;
    if (kind == "triangle") return 4 * std::fabs(x - 0.5) - 1;
    if (kind == "saw") return (2 * x - 1) * 0.6;
    return std::sin(2 * M_PI * x);
}

// Envelope: linear attack, then exponential decay to about -60 dB at the end of `dur`, with a
// short linear release at the very end so nothing clicks.
double envelope(double t, double dur, double attack, double sustain) {
    if (t < 0 || t > dur) return 0;
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    // The lower bound keeps the divisor above zero when the attack takes up the whole duration.
    const double decayT = std::max(1e-3, dur - attack);
    // Sustain is the level the decay sinks towards: with 0.5 the tone falls from 1 to about 0.5,
    // with 0 to about 0.001, which is exp(-6.9).
    if (t >= attack) e *= sustain + (1 - sustain) * std::exp(-6.9 * (t - attack) / decayT);
    // The release takes 10 ms, or a fifth of the duration below 50 ms: a 20 ms blip gets 4 ms.
    const double rel = std::min(0.01, dur * 0.2);
    if (t > dur - rel) e *= (dur - t) / rel;
    return e;
}

void tone(Mix& mix, const Value& ev, double t0) {
    const double dur = getNumber(ev, "dur", 0.2);
    const double f0 = getNumber(ev, "freq", 440);
    const double f1 = getNumber(ev, "freqEnd", f0);
    const double gain = getNumber(ev, "gain", 0.5);
    const double attack = getNumber(ev, "attack", 0.005);
    const double sustain = getNumber(ev, "sustain", 0.0);
    const double vib = getNumber(ev, "vibrato", 0);
    const std::string kind = getString(ev, "wave", "sine");
    const long start = std::lround(t0 * kSampleRate);
    const long n = std::lround(dur * kSampleRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The glide is geometric, so equal times give equal musical intervals: 440 to 880 passes
        // about 622 Hz half way. Vibrato is a fraction of the frequency at 6 Hz, so 0.01 swings it
        // by one percent.
        const double f = f0 * std::pow(f1 / f0, t / dur) * (1 + vib * std::sin(2 * M_PI * 6 * t));
        // The phase is summed sample by sample because the frequency changes; f * t would give a
        // wrong pitch during a glide.
        phase += f / kSampleRate;
        mix.add(start + i,
                static_cast<float>(gain * envelope(t, dur, attack, sustain) * wave(kind, phase)));
    }
}

// Inharmonic partials with their own decays: a small bell or a chime.
void bell(Mix& mix, double t0, double freq, double dur, double gain) {
    // Each row holds a frequency ratio, a level and a share of the duration. For a one second bell
    // at 880 Hz the last row sounds at about 7858 Hz, with 0.08 of the gain, for 0.2 s.
    static const double partials[][3] = {
        {1.0, 1.0, 1.0}, {2.0, 0.5, 0.7}, {2.76, 0.35, 0.5}, {5.4, 0.18, 0.3}, {8.93, 0.08, 0.2}};
    const long start = std::lround(t0 * kSampleRate);
    const long n = std::lround(dur * kSampleRate);
    for (const auto& p : partials) {
        const double f = freq * p[0];
        // Partials above about 20045 Hz are left out, since those past half the sample rate would
        // fold back as false lower tones.
        if (f > kSampleRate / 2.2) continue;
        // Runs over the full duration for each partial; envelope() returns 0 once a shorter one
        // has ended.
        for (long i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            mix.add(start + i, static_cast<float>(gain * p[1] * envelope(t, dur * p[2], 0.002, 0) *
                                                  std::sin(2 * M_PI * f * t)));
        }
    }
}

// Voices for melodies.
void voice(Mix& mix, const std::string& kind, double t0, double freq, double dur, double gain) {
    const long start = std::lround(t0 * kSampleRate);
    if (kind == "bell") {
        bell(mix, t0, freq, std::max(dur, 1.2), gain);
        return;
    }
    // musicbox: bright pluck; marimba: woody; soft: round sine pad; bass: low sine.
    double len = dur, attack = 0.004, sustain = 0;
    // Levels of the second and third partial against the fundamental. A kind that matches none of
    // the names below keeps these values.
    double h2 = 0.3, h3 = 0.1;
    if (kind == "musicbox") {
        // The note rings for at least a second, while melody() moves on by the written length, so
        // quick notes overlap.
        len = std::max(dur, 1.0);
        h2 = 0.25;
        h3 = 0.12;
    }
    if (kind == "marimba") {
        len = std::max(dur, 0.6);
        h2 = 0.05;
        h3 = 0.25;
    }
    if (kind == "soft") {
        // The attack shrinks with short notes: 0.03 s for a 0.1 s note, and 0.08 s at most.
        attack = std::min(0.08, dur * 0.3);
        sustain = 0.5;
        h2 = 0.1;
        h3 = 0;
    }
    if (kind == "bass") {
        attack = 0.01;
        sustain = 0.3;
        h2 = 0.15;
        h3 = 0;
    }
    // The marimba's upper partial sits at four times the fundamental instead of three.
    const double h3ratio = kind == "marimba" ? 4.0 : 3.0;
    const long n = std::lround(len * kSampleRate);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double e = envelope(t, len, attack, sustain);
        // The upper partials end after 40 percent of the note and have no sustain, even where the
        // fundamental has one.
        const double e2 = envelope(t, len * 0.4, attack, 0);
        // Upper harmonics fade faster than the fundamental, as in struck instruments.
        const double s =
            e * std::sin(2 * M_PI * freq * t) + e2 * (h2 * std::sin(4 * M_PI * freq * t) +
                                                      h3 * std::sin(2 * M_PI * h3ratio * freq * t));
        mix.add(start + i, static_cast<float>(gain * s));
    }
}

// "C5", "F#4", "Bb3" to a frequency; 0 for a rest ("-").
double noteFrequency(const std::string& name) {
    // Returns three kinds of value that melody() tells apart: 0 for a rest, -1 for a name it
    // cannot read, and a positive frequency. An empty name counts as a rest.
    if (name.empty() || name[0] == '-') return 0;
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    // Lower case letters work as well. A flat sign is looked for from the second character on, so
    // "b3" is the note B and "bb3" is B flat.
    auto it = base.find(static_cast<char>(std::toupper(name[0])));
    if (it == base.end()) return -1;
    int semis = it->second;
    size_t i = 1;
    if (i < name.size() && name[i] == '#') {
        ++semis;
        ++i;
    } else if (i < name.size() && name[i] == 'b') {
        --semis;
        ++i;
    }
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    const int octave = name[i] - '0';
    // C4 becomes 60 and A4 (4 + 1) * 12 + 9 = 69, which gives 440 Hz below. Bb3 is 48 + 10 = 58,
    // about 233 Hz.
    const int midi = (octave + 1) * 12 + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// "C5 E5:2 - G5" with ":beats" lengths; returns false on a bad note.
bool melody(Mix& mix, const Value& ev, double t0) {
    // Step is the length of one beat in seconds: at 0.25 the note "E5:2" takes half a second.
    const double step = getNumber(ev, "step", 0.25);
    const double gain = getNumber(ev, "gain", 0.3);
    const std::string kind = getString(ev, "voice", "musicbox");
    std::istringstream in(getString(ev, "notes"));
    std::string tok;
    double t = t0;
    while (in >> tok) {
        double beats = 1;
        const auto colon = tok.find(':');
        if (colon != std::string::npos) {
            // The length is cut off before the chord is split, so in "C4+E4:2" it holds for both
            // notes.
            beats = std::atof(tok.c_str() + colon + 1);
            tok = tok.substr(0, colon);
        }
        // Chords: "C4+E4+G4".
        std::istringstream chord(tok);
        std::string part;
        while (std::getline(chord, part, '+')) {
            const double f = noteFrequency(part);
            if (f < 0) {
                std::fprintf(stderr, "artgen: bad note \"%s\"\n", part.c_str());
                return false;
            }
            if (f > 0) voice(mix, kind, t, f, beats * step, gain);
        }
        // Time advances once per token, whether it was a note, a chord or a rest.
        t += beats * step;
    }
    return true;
}

// Filters white noise with two low-passes in a row, then optionally a high-pass and grains, and
// shapes it with the same envelope as the tones.
void noise(Mix& mix, const Value& ev, double t0, Random& rng) {
    const double dur = getNumber(ev, "dur", 0.3);
    const double gain = getNumber(ev, "gain", 0.3);
    const double attack = getNumber(ev, "attack", 0.01);
    const double sustain = getNumber(ev, "sustain", 0);
    const double c0 = getNumber(ev, "cutoff", 4000);
    const double c1 = getNumber(ev, "cutoffEnd", c0);
    const double hp = getNumber(ev, "highpass", 0);
    // Bursts: amplitude modulated into grains (applause, bubbles).
    const double grains = getNumber(ev, "grains", 0);
    const long start = std::lround(t0 * kSampleRate);
    const long n = std::lround(dur * kSampleRate);
    double lp = 0, lp2 = 0, hpState = 0;
    double grain = 1, grainLeft = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The cutoff glides geometrically like the pitch in tone(): 4000 to 1000 passes 2000 half
        // way.
        const double cutoff = c0 * std::pow(c1 / c0, t / dur);
        // Share of the gap to the input that the filter closes per sample: about 0.43 for a 4000
        // Hz cutoff. Higher cutoffs follow the input more closely.
        const double a = 1 - std::exp(-2 * M_PI * cutoff / kSampleRate);
        const double x = rng.next();
        lp += a * (x - lp);
        lp2 += a * (lp - lp2);
        double y = lp2;
        if (hp > 0) {
            const double b = 1 - std::exp(-2 * M_PI * hp / kSampleRate);
            // hpState follows the slow part of the signal; subtracting it leaves what lies above
            // the high-pass frequency.
            hpState += b * (y - hpState);
            y -= hpState;
        }
        if (grains > 0) {
            if (grainLeft <= 0) {
                // At 20 grains a second each lasts between 1102 and 2205 samples, at a level from
                // 0.3 to 1. These draws come from the shared generator, so turning grains on also
                // changes later noises.
                grainLeft = kSampleRate / grains * (0.5 + 0.5 * std::fabs(rng.next()));
                grain = 0.3 + 0.7 * std::fabs(rng.next());
            }
            grainLeft -= 1;
            y *= grain;
        }
        mix.add(start + i, static_cast<float>(gain * 2.5 * envelope(t, dur, attack, sustain) * y));
    }
}

// FNV-1a, which gives a name the same value on each run and platform; std::hash promises no such
// thing.
uint32_t hashName(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

bool synthesiseSound(const Value& entry, std::vector<float>& samples) {
    const std::string file = getString(entry, "file");
    const double duration = getNumber(entry, "duration", 0);
    if (duration <= 0 || duration > 60) {
        std::fprintf(stderr, "artgen: sound %s needs a duration in seconds\n", file.c_str());
        return false;
    }
    // The length is settled before the Mix is made, since Mix wraps or drops samples by it.
    samples.assign(static_cast<size_t>(std::lround(duration * kSampleRate)), 0.0f);
    Mix mix{samples, getBool(entry, "loop", false)};
    // Without a seed the file name supplies one, so renaming such a sound changes its noise.
    Random rng(static_cast<uint32_t>(getInt(entry, "seed", static_cast<int>(hashName(file)))));
    auto it = entry.FindMember("events");
    if (it == entry.MemberEnd() || !it->value.IsArray()) {
        std::fprintf(stderr, "artgen: sound %s has no events\n", file.c_str());
        return false;
    }
    for (const auto& ev : it->value.GetArray()) {
        const std::string kind = getString(ev, "kind");
        const double t0 = getNumber(ev, "t", 0);
        if (kind == "tone") {
            tone(mix, ev, t0);
        } else if (kind == "bell") {
            bell(mix, t0, getNumber(ev, "freq", 880), getNumber(ev, "dur", 1.0),
                 getNumber(ev, "gain", 0.4));
        } else if (kind == "noise") {
            noise(mix, ev, t0, rng);
        } else if (kind == "melody") {
            // A failure here leaves the buffer partly mixed, so the caller has to discard it.
            if (!melody(mix, ev, t0)) return false;
        } else {
            std::fprintf(stderr, "artgen: sound %s: unknown event kind \"%s\"\n", file.c_str(),
                         kind.c_str());
            return false;
        }
    }
    // Normalise to the wanted peak; short fades at both ends unless the sound loops.
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    const double want = getNumber(entry, "peak", 0.8);
    // Silence is left alone, as its peak of 0 would be a divisor. A mix that reaches 2.0 with a
    // wanted peak of 0.8 is multiplied by 0.4.
    if (peak > 0)
        for (float& s : samples)
            s = static_cast<float>(s * want / peak);
    if (!mix.loop) {
        // 88 samples, about 2 ms, or a quarter of a very short sound, so the two fades cannot
        // meet. A loop skips this because a fade would be heard as a dip at each repeat.
        const size_t fade = std::min<size_t>(samples.size() / 4, kSampleRate / 500);
        for (size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / fade;
            samples[i] *= g;
            samples[samples.size() - 1 - i] *= g;
        }
    }
    return true;
}

bool encodeMp3(const std::vector<float>& samples, int kbps, std::vector<uint8_t>& mp3) {
    lame_global_flags* gf = lame_init();
    if (!gf) return false;
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_mode(gf, MONO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    // Applies the settings above, so it has to follow them and come before the first encode call.
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }
    std::vector<short> pcm(samples.size());
    // The clamp keeps the conversion within a short: 1.0 becomes 32767, and anything louder does
    // too.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    const size_t chunk = 8192;
    // LAME's stated worst case of 1.25 bytes per sample plus 7200: 17440 bytes for a chunk of
    // 8192.
    std::vector<unsigned char> buf(chunk * 5 / 4 + 7200);
    mp3.clear();
    for (size_t off = 0; off < pcm.size(); off += chunk) {
        const int n = static_cast<int>(std::min(chunk, pcm.size() - off));
        const int got = lame_encode_buffer(gf, pcm.data() + off, nullptr, n, buf.data(),
                                           static_cast<int>(buf.size()));
        // Zero is a normal answer while the encoder is still filling a frame; negative values are
        // errors.
        if (got < 0) {
            lame_close(gf);
            return false;
        }
        mp3.insert(mp3.end(), buf.begin(), buf.begin() + got);
    }
    // Fetches the frames the encoder still holds; without it the end of the sound would be lost.
    const int got = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
    if (got > 0) mp3.insert(mp3.end(), buf.begin(), buf.begin() + got);
    lame_close(gf);
    return got >= 0 && !mp3.empty();
}

}  // namespace artgen
