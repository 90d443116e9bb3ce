/*
 * Renders JSON recipes into mono sample buffers. SynthesizeSound adds each tone and then the noise
 * into one zeroed buffer, and only afterwards scales the sum to the wanted volume, so gains matter
 * relative to each other and not as absolute levels. Helpers report a bad recipe by throwing;
 * SynthesizeSound catches that and returns it as text. LoadSoundFolder reads the whole folder
 * first and then renders recipe by recipe, logging and skipping failures.
 */
#include "engine/SoundRecipe.h"

#include <cmath>
#include <numbers>
#include <random>

#include "engine/Files.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"

namespace quorvel {

namespace {

using Json = OrderedJson;

struct Envelope {
    double delay = 0.0;
    double attack = 0.002;
    double decay = 0.1;

    // Level at `t` seconds into the clip: silence, a straight rise to 1, then an exponential fall.
    // With delay 0.1, attack 0.01 and decay 0.1 it gives 0 at 0.05, 0.5 at 0.105, 1 at 0.11 and
    // about 0.37 at 0.21.
    double At(double t) const {
        t -= delay;
        if (t < 0.0) return 0.0;
        if (t < attack) return t / attack;
        return std::exp(-(t - attack) / decay);
    }
};

Envelope ReadEnvelope(const Json& part) {
    Envelope envelope;
    envelope.delay = part.value("delay", 0.0);
    // Attack and decay are divisors in At, so zero or negative values are raised to a tiny
    // positive one.
    envelope.attack = std::max(part.value("attack", 0.002), 1e-4);
    envelope.decay = std::max(part.value("decay", 0.1), 1e-4);
    return envelope;
}

void AddTone(const Json& tone, double duration, int rate, std::vector<float>& out) {
    std::string wave = tone.value("wave", "sine");
    if (wave != "sine" && wave != "triangle")
        throw std::runtime_error("unknown wave '" + wave + "'");
    double from = tone.at("frequency").get<double>();
    double to = tone.value("endFrequency", from);
    // The sweep below takes the ratio of the two and raises it to a power, which needs both above
    // zero.
    if (from <= 0.0 || to <= 0.0) throw std::runtime_error("frequencies must be positive");
    double gain = tone.value("gain", 1.0);
    Envelope envelope = ReadEnvelope(tone);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // An exponential sweep sounds even to the ear, unlike a linear one.
        double frequency = from * std::pow(to / from, t / duration);
        // Phase is summed step by step, since the frequency changes with each sample; computing it
        // from `t` and the current frequency would bend the sweep. It counts whole cycles, and
        // dropping the integer part keeps it in [0, 1).
        phase += frequency / rate;
        phase -= std::floor(phase);
        // The triangle runs from -1 at phase 0 up to 1 at phase 0.5 and back.
        double value = wave == "sine" ? std::sin(2.0 * std::numbers::pi * phase)
                                      : 1.0 - 4.0 * std::abs(phase - 0.5);
        out[i] += static_cast<float>(value * gain * envelope.At(t));
    }
}

void AddNoise(const Json& noise, int rate, std::vector<float>& out) {
    double gain = noise.value("gain", 1.0);
    double cutoff = noise.value("lowpass", 4000.0);
    Envelope envelope = ReadEnvelope(noise);
    // Seeded: a recipe renders the same every time and leaves the game's random source alone.
    std::minstd_rand noiseSource(12345);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    // Share of the gap to the new white sample that the one-pole low-pass closes per step. A
    // cutoff of 4000 at rate 48000 gives about 0.41; a lower cutoff gives a smaller share and a
    // duller noise.
    double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
    double filtered = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        filtered += alpha * (white(noiseSource) - filtered);
        out[i] += static_cast<float>(filtered * gain * envelope.At(static_cast<double>(i) / rate));
    }
}

}  // namespace

// Does not throw for a bad recipe: a missing key, a wrong type or a failed check ends in `error`,
// with no samples.
SoundRecipeResult SynthesizeSound(std::string_view recipeJson, int sampleRate) {
    SoundRecipeResult result;
    result.clip.sampleRate = sampleRate;
    try {
        const Json recipe = ParseJson(recipeJson);
        if (!recipe.is_object()) throw std::runtime_error("not a JSON object");
        double duration = recipe.at("duration").get<double>();
        // The length decides how much memory is taken, so it is checked before the buffer is
        // sized.
        if (duration <= 0.0 || duration > 10.0) throw std::runtime_error("duration out of range");
        std::vector<float>& samples = result.clip.samples;
        samples.assign(static_cast<size_t>(duration * sampleRate), 0.0f);
        for (const Json& tone : recipe.value("tones", Json::array())) {
            AddTone(tone, duration, sampleRate, samples);
        }
        if (recipe.contains("noise")) AddNoise(recipe.at("noise"), sampleRate, samples);

        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        // Brings the loudest sample to `volume`: a peak of 0.8 with volume 0.4 scales by 0.5. A
        // silent mix keeps scale 0 and avoids a division by zero.
        float scale = peak > 0.0f ? static_cast<float>(recipe.value("volume", 0.5)) / peak : 0.0f;
        // The last few milliseconds fade to silence, or the cut would click.
        size_t fade = std::min(samples.size(), static_cast<size_t>(0.005 * sampleRate));
        // At rate 48000 the fade covers 240 samples: the first of them gets a factor just below 1,
        // the last 1/240. A clip shorter than that fades over its whole length.
        for (size_t i = 0; i < samples.size(); ++i) {
            size_t left = samples.size() - i;
            float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f;
            samples[i] *= scale * tail;
        }
    } catch (const std::exception& e) {
        // Drops what was rendered before the failure, so a half-mixed clip never leaves with an
        // error.
        result.clip.samples.clear();
        result.error = e.what();
    }
    return result;
}

std::map<std::string, std::string> ReadSoundFolder(const std::string& folder) {
    std::map<std::string, std::string> recipes;
    const std::optional<std::vector<std::string>> names = files::List(folder, ".json");
    if (!names) {
        Log::Error("sounds folder " + folder + " cannot be read");
        // An unreadable folder gives an empty map, the same as a folder without recipes; only the
        // log tells them apart.
        return recipes;
    }
    for (const std::string& name : *names) {
        const std::string file = files::Join(folder, name + ".json");
        if (std::optional<std::string> text = files::Read(file))
            recipes[name] = std::move(*text);
        else
            Log::Error("sound " + file + " cannot be read");
    }
    return recipes;
}

std::map<std::string, SoundClip> LoadSoundFolder(const std::string& folder, int sampleRate) {
    std::map<std::string, SoundClip> clips;
    for (const auto& [name, recipe] : ReadSoundFolder(folder)) {
        SoundRecipeResult sound = SynthesizeSound(recipe, sampleRate);
        if (!sound.error.empty()) {
            Log::Error("sound " + files::Join(folder, name + ".json") + ": " + sound.error);
            // The name stays out of the map altogether, so a lookup finds nothing, not an empty
            // clip.
            continue;
        }
        clips[name] = std::move(sound.clip);
    }
    return clips;
}

}  // namespace quorvel
