#pragma once
// The main scene: everything the player sees, composed from the shell's components, the
// advertising components and the carousel of modes.

#include <string>

namespace quorvel {

// The scene builder (Engine::SetSceneBuilder): background, bar, scores, the current mode's
// board, the carousel, the overlays and the game selector.
void BuildMainScene();

// Names the scene's tests and tools find objects by.
namespace main_scene {
inline constexpr const char* Previous = "Previous";
inline constexpr const char* Next = "Next";
inline constexpr const char* Restart = "Restart";
inline constexpr const char* PauseToggle = "PauseToggle";
inline constexpr const char* SoundButton = "SoundButton";
inline constexpr const char* GetCoins = "GetCoins";
inline constexpr const char* CoinsLabel = "CoinsLabel";
inline constexpr const char* ScoreLabel = "ScoreValue";
inline constexpr const char* BestLabel = "BestValue";
inline constexpr const char* FieldBlocker = "FieldBlocker";
inline constexpr const char* PriceLabel = "PriceLabel";
inline constexpr const char* Unlock = "Unlock";
inline constexpr const char* WatchAds = "WatchAds";
inline constexpr const char* Buy = "Buy";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* PlayAgain = "PlayAgain";
inline constexpr const char* NewBest = "NewBest";
inline constexpr const char* ConfirmRestart = "ConfirmRestart";
inline constexpr const char* NewGame = "NewGame";
inline constexpr const char* KeepPlaying = "KeepPlaying";
inline constexpr const char* SaveProblemNotice = "SaveProblemNotice";
inline constexpr const char* Selector = "GameSelector";
}  // namespace main_scene

}  // namespace quorvel
