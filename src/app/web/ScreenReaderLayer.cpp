/*
 * Wraps the game's audio device to turn clips into spoken cues, and on each Frame tells the page
 * what is new. ListeningDevice::Play and Frame meet in the one State that Mirror returns: Play
 * adds to its cue, Frame speaks the cue and clears it. The same State keeps the controls and scene
 * words last seen, against which Frame compares the present ones.
 */
#include "app/web/ScreenReaderLayer.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <utility>

#include "app/SceneAnnouncer.h"
#include "app/UiDump.h"
#include "engine/Vibration.h"

namespace quorvel::screen_reader {

namespace {

// Long enough to feel in the hand, short enough not to linger over a chain of merges.
constexpr int VibrationMs = 30;

EM_JS(void, ShowControls, (const char* json), {
    if (Module['onControls']) Module['onControls'](UTF8ToString(json));
});

EM_JS(void, Announce, (const char* text), {
    if (Module['onAnnounce']) Module['onAnnounce'](UTF8ToString(text));
});

EM_JS(void, Vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

struct State {
    std::string controls;
    // Empty until the first Frame, so Announcement can tell a first look from a change.
    std::optional<SceneWords> words;
    // Merges and clears heard since the last frame, said once, whatever their number.
    std::string cue;
};

State& Mirror() {
    static State state;
    return state;
}

class ListeningDevice : public AudioDevice {
public:
    explicit ListeningDevice(std::unique_ptr<AudioDevice> sounds) : sounds_(std::move(sounds)) {}

    void Play(const std::string& clip, float volume, float pitch) override {
        sounds_->Play(clip, volume, pitch);
        const std::string words = CueWords(clip);
        if (words.empty()) return;
        std::string& cue = Mirror().cue;
        // Cues "A", "B", "A" end as "A. B": words already in the text are not added again, though
        // the phone still vibrates for the repeat.
        if (cue.find(words) == std::string::npos) cue += (cue.empty() ? "" : ". ") + words;
        if (Vibration::IsOn()) Vibrate(VibrationMs);
    }

    void SetMasterVolume(float volume) override { sounds_->SetMasterVolume(volume); }

private:
    std::unique_ptr<AudioDevice> sounds_;
};

}  // namespace

std::unique_ptr<AudioDevice> Listening(std::unique_ptr<AudioDevice> sounds) {
    // With no device given, a silent one stands in, so Play can forward without a null check and
    // cues are still heard.
    if (!sounds) sounds = std::make_unique<SilentAudioDevice>();
    return std::make_unique<ListeningDevice>(std::move(sounds));
}

void Frame(Engine& engine) {
    State& state = Mirror();
    std::string controls = UiDumpJson(engine);
    if (controls != state.controls) {
        state.controls = std::move(controls);
        ShowControls(state.controls.c_str());
    }
    SceneWords words = ReadSceneWords();
    std::string said = Announcement(state.words, words);
    // Stored after Announcement has compared, since it needs the former words.
    state.words = std::move(words);
    if (!state.cue.empty()) said = state.cue + (said.empty() ? "" : ". ") + said;
    state.cue.clear();
    if (!said.empty()) Announce(said.c_str());
}

}  // namespace quorvel::screen_reader
