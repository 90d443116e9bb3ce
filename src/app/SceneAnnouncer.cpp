/*
 * Reads the main scene into a SceneWords and puts the difference between two of them into words.
 * Nothing is remembered here: the parts are looked up by name on each reading, and the caller
 * keeps the earlier words and passes them back to Announcement.
 */
#include "app/SceneAnnouncer.h"

#include <vector>

#include "app/MainScene.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "shell/ScoreCounter.h"

namespace quorvel {

namespace {

const ViewObject* Shown(const char* name) {
    const ViewObject* object = Scene::Find(name);
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

std::string TextOf(const char* name) {
    const ViewObject* object = Scene::Find(name);
    const Text* text = object ? object->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text : "";
}

// The score the counter is going to, not each number it counts through on the way.
std::string ScoreOf(const char* name) {
    const ViewObject* object = Scene::Find(name);
    const ScoreCounter* counter = object ? object->GetComponent<ScoreCounter>() : nullptr;
    return counter ? std::to_string(counter->Value()) : "";
}

// Empty sentences leave no stray separator, and no full stop ends the result: "Score 120", "" and
// "Coins 5" give "Score 120. Coins 5".
std::string Joined(const std::vector<std::string>& sentences) {
    std::string all;
    for (const std::string& sentence : sentences) {
        if (sentence.empty()) continue;
        if (!all.empty()) all += ". ";
        all += sentence;
    }
    return all;
}

// A finished game is tested first, so a lock and its price go unsaid when both hold.
std::string ModeSentence(const SceneWords& now) {
    if (now.over) return now.mode + ", game over, score " + now.score;
    if (!now.locked) return now.mode + ", score " + now.score;
    std::string sentence = now.mode + ", locked";
    if (!now.price.empty()) sentence += ", unlocks for " + now.price;
    return sentence;
}

}  // namespace

SceneWords ReadSceneWords() {
    SceneWords words;
    words.mode = TextOf(main_scene::ModeTitle);
    words.locked = Shown(main_scene::FieldBlocker) != nullptr;
    // Read only while locked, so a leftover price text cannot make two readings of an unlocked
    // mode differ.
    if (words.locked) words.price = TextOf(main_scene::PriceLabel);
    words.score = ScoreOf(main_scene::ScoreLabel);
    words.coins = TextOf(main_scene::CoinsLabel);
    words.over = Shown(main_scene::GameOver) != nullptr;
    return words;
}

std::string Announcement(const std::optional<SceneWords>& before, const SceneWords& now) {
    // A new mode is introduced whole; comparing its score with the previous mode's would report a
    // change nobody played.
    if (!before || before->mode != now.mode) return Joined({ModeSentence(now)});
    std::vector<std::string> said;
    if (before->locked && !now.locked) said.push_back(now.mode + " unlocked");
    // The end of a game carries the score itself: going from 40 to 52 on the last move says only
    // "Game over, score 52".
    if (!now.over && before->score != now.score) said.push_back("Score " + now.score);
    if (now.over && !before->over) said.push_back("Game over, score " + now.score);
    if (before->coins != now.coins) said.push_back("Coins " + now.coins);
    return Joined(said);
}

std::string CueWords(const std::string& clip) {
    if (clip == "merging") return "Merged";
    if (clip == "blocks_clear" || clip == "blast") return "Cleared";
    return "";
}

}  // namespace quorvel
