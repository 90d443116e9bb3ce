#pragma once
// The main scene: everything the player sees, composed from the shell's components, the
// advertising components and the carousel of modes.

#include <string>

namespace quorvel {

// The scene builder (Engine::SetSceneBuilder): background, bar, scores, the current mode's
// board, the carousel, the overlays, the theme panel and the game selector.
void BuildMainScene();

// Carries the current board's move in flight to its end and saves it (see
// BaseGameController::FinishMoveNow): for the end of the run, whether the window was closed, a
// signal came or the quit control was pressed.
void FinishMoveInFlight();

// Names the scene's tests and tools find objects by.
namespace main_scene {
inline constexpr const char* Previous = "Previous";
inline constexpr const char* Next = "Next";
inline constexpr const char* Navigation = "Navigation";
inline constexpr const char* ModeTitle = "ModeTitle";
inline constexpr const char* HintArea = "HintArea";
inline constexpr const char* Restart = "Restart";
inline constexpr const char* PauseToggle = "PauseToggle";
inline constexpr const char* GetCoins = "GetCoins";
inline constexpr const char* CoinsLabel = "CoinsLabel";
inline constexpr const char* ScoreLabel = "ScoreValue";
inline constexpr const char* BestLabel = "BestValue";
inline constexpr const char* FieldBlocker = "FieldBlocker";
inline constexpr const char* PriceLabel = "PriceLabel";
inline constexpr const char* Unlock = "Unlock";
inline constexpr const char* WatchAds = "WatchAds";
inline constexpr const char* Buy = "Buy";
inline constexpr const char* UnlockNotice = "UnlockNotice";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* PlayAgain = "PlayAgain";
inline constexpr const char* NewBest = "NewBest";
inline constexpr const char* ConfirmRestart = "ConfirmRestart";
inline constexpr const char* NewGame = "NewGame";
inline constexpr const char* KeepPlaying = "KeepPlaying";
inline constexpr const char* SaveProblemNotice = "SaveProblemNotice";
inline constexpr const char* SaveProblemReason = "SaveProblemReason";
inline constexpr const char* Selector = "GameSelector";
inline constexpr const char* MotionSwitch = "ReduceMotion";
inline constexpr const char* Cursor = "FocusCursor";
inline constexpr const char* ThemesButton = "ThemesButton";
inline constexpr const char* ThemePanel = "ThemePanel";
inline constexpr const char* ThemeScrim = "ThemeScrim";
inline constexpr const char* ThemeSheet = "ThemeSheet";
inline constexpr const char* ThemePreviews = "ThemePreviews";
inline constexpr const char* ThemePreview = "ThemePreview";
inline constexpr const char* CloseThemes = "CloseThemes";
inline constexpr const char* PlayTheme = "PlayTheme";
inline constexpr const char* ThemeUnlock = "ThemeUnlock";
inline constexpr const char* ThemePrice = "ThemePrice";
inline constexpr const char* ThemeWatchAds = "ThemeWatchAds";
inline constexpr const char* ThemeBuy = "ThemeBuy";
inline constexpr const char* SettingsButton = "SettingsButton";
inline constexpr const char* PauseSettings = "PauseSettings";
inline constexpr const char* Settings = "Settings";
inline constexpr const char* CloseSettings = "CloseSettings";
inline constexpr const char* SoundSwitch = "SoundSwitch";
inline constexpr const char* SettingsMotion = "SettingsMotion";
inline constexpr const char* VibrationSwitch = "VibrationSwitch";
inline constexpr const char* KeysHelp = "KeysHelp";
inline constexpr const char* KeysPage = "KeysPage";
inline constexpr const char* ExportSaves = "ExportSaves";
inline constexpr const char* ImportSaves = "ImportSaves";
inline constexpr const char* ResetProgress = "ResetProgress";
inline constexpr const char* ResetPage = "ResetPage";
inline constexpr const char* ConfirmReset = "ConfirmReset";
inline constexpr const char* SettingsStatistics = "SettingsStatistics";
inline constexpr const char* StatisticsButton = "BestStatistics";
inline constexpr const char* Statistics = "Statistics";
inline constexpr const char* CloseStatistics = "CloseStatistics";
inline constexpr const char* StatisticsPrevious = "StatisticsPrevious";
inline constexpr const char* StatisticsNext = "StatisticsNext";
inline constexpr const char* StatisticsMode = "StatisticsMode";
inline constexpr const char* HowToPlay = "HowToPlay";
inline constexpr const char* CloseHowToPlay = "CloseHowToPlay";
inline constexpr const char* HowToPlayMode = "HowToPlayMode";
inline constexpr const char* PauseHowToPlay = "PauseHowToPlay";
inline constexpr const char* SettingsHowToPlay = "SettingsHowToPlay";
inline constexpr const char* LockHowToPlay = "LockHowToPlay";
inline constexpr const char* DailyToggle = "DailyToggle";
inline constexpr const char* DailyStreak = "DailyStreak";
inline constexpr const char* ShareResult = "ShareResult";
}  // namespace main_scene

}  // namespace quorvel
