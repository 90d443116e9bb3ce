/*
 * Plays the main scene as a user would and checks what is shown against what is stored. A test
 * first sets up presets, balance and saves, then calls Start, taps controls, lets the driver run
 * frames or seconds, and reads labels, objects, UserProgress and Time::TimeScale. Presets and the
 * current id have to be in place before Start, which builds the scene from them. Most taps are
 * followed by a few frames so that the scene can settle. An advertisement can be started only
 * after readyDelaySeconds, at start-up and again after each showing.
 */
#include "MainSceneFixture.h"
#include "RecordingAudio.h"

#include "app/GameSelector.h"
#include "engine/Engine.h"
#include "engine/ReducedMotion.h"
#include "engine/Time.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/play/DicePlayer.h"
#include "shell/SaveProblemNotice.h"
#include "shell/ScoreCounter.h"

namespace quorvel {
namespace {

using testing::MainSceneFixture;
using testing::PresetLine;

class MainScene : public MainSceneFixture {};

// Neither preset has a price, so the first one starts unlocked: time runs and there is no blocker
// or price label.
TEST_F(MainScene, AFreshStoreStartsOnTheFirstPreset) {
    UsePresets({{"Merged", 0, 0}, {"Second", 0, 0}});
    Start();
    ASSERT_NE(Find("Merged"), nullptr);
    EXPECT_EQ(Find("Second"), nullptr);
    EXPECT_EQ(UserProgress::Current().CurrentGameId(), "Merged");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Find(main_scene::GameOver), nullptr);
    EXPECT_EQ(Find(main_scene::FieldBlocker), nullptr);
    EXPECT_EQ(Find(main_scene::PriceLabel), nullptr);
}

TEST_F(MainScene, TheBarAndTheScoresFollowTheProgressAndTheModesState) {
    Start();
    UserProgress::Current().SetCoins(7);
    auto state = UserProgress::Current().GetGameState<GameStateMerged>("Merged");
    ASSERT_TRUE(state);
    state->SetScore(42);
    // The score goes down on purpose: the best must stay at 42 while the score label ends at 40.
    state->SetScore(40);
    // Gains count up for a moment.
    EXPECT_NE(TextOf(main_scene::ScoreLabel), "40");
    driver->RunSeconds(ScoreCounter::CountSeconds);
    EXPECT_EQ(TextOf(main_scene::CoinsLabel), "7");
    EXPECT_EQ(TextOf(main_scene::ScoreLabel), "40");
    EXPECT_EQ(TextOf(main_scene::BestLabel), "42");
}

TEST_F(MainScene, ASavedCurrentIdResumesThatMode) {
    UsePresets({{"Merged", 0, 0}, {"Second", 0, 0}, {"Third", 0, 0}});
    // Set before Start, because the scene chooses its first mode from the stored id.
    UserProgress::Current().SetCurrentGameId("Third");
    Start();
    EXPECT_NE(Find("Third"), nullptr);
    EXPECT_EQ(Find("Merged"), nullptr);
}

TEST_F(MainScene, FlippingWrapsBothWays) {
    UsePresets({{"Merged", 0, 0}, {"Second", 0, 0}, {"Third", 0, 0}});
    Start();
    struct Step {
        const char* button;
        const char* mode;
    };
    // From Merged, the first Previous wraps to the last preset, and the second Next from Third
    // wraps to the first. The stored id has to follow at each step.
    for (Step step : {Step{main_scene::Previous, "Third"}, Step{main_scene::Previous, "Second"},
                      Step{main_scene::Next, "Third"}, Step{main_scene::Next, "Merged"},
                      Step{main_scene::Next, "Second"}}) {
        TapOn(step.button);
        driver->RunFrames(2);
        EXPECT_NE(Find(step.mode), nullptr) << step.button << " → " << step.mode;
        EXPECT_EQ(UserProgress::Current().CurrentGameId(), step.mode);
    }
    // One board at a time.
    EXPECT_EQ(Find("Merged"), nullptr);
    EXPECT_EQ(Find("Third"), nullptr);
}

TEST_F(MainScene, ALockedModeFreezesTimeShowsItsPriceAndUnlocksByWatchedAds) {
    // A preset line gives the id, the kind of price and the amount. Kind 1 is paid in watched
    // advertisements, here two; kind 0 is paid in coins.
    UsePresets({{"Merged", 0, 0}, {"Locked", 1, 2}});
    Start();
    TapOn(main_scene::Next);
    driver->RunFrames(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    ASSERT_NE(Find(main_scene::FieldBlocker), nullptr);
    EXPECT_EQ(TextOf(main_scene::PriceLabel), "2");
    EXPECT_NE(Find("AdsIcon"), nullptr);
    EXPECT_EQ(Find(main_scene::Buy), nullptr);  // an advertisement price is not for sale

    // The locked mode holds the time scale at 0, yet the advertisement still becomes ready, so its
    // delay must not depend on game time.
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    int coins = UserProgress::Current().Coins();
    TapOn(main_scene::WatchAds);
    ASSERT_TRUE(CardShown());
    driver->RunSeconds(0.5);
    TapOn(AdsCardView::CloseName);  // closed early: skipped, no credit
    driver->RunFrames(2);
    EXPECT_EQ(TextOf(main_scene::PriceLabel), "2");
    EXPECT_EQ(UserProgress::Current().Coins(), coins);

    // Each full showing pays 25 coins and also takes one off the price, so the balance rises by 25
    // and then 50, and the second showing unlocks the mode.
    for (int watched = 1; watched <= 2; ++watched) {
        driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
        TapOn(main_scene::WatchAds);
        WatchCardToTheEnd();
        EXPECT_EQ(UserProgress::Current().Coins(), coins + 25 * watched);
    }
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Locked"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Find(main_scene::FieldBlocker), nullptr);
    EXPECT_NE(Find("Locked"), nullptr);
}

TEST_F(MainScene, BuyingUnlocksACoinPriceOnlyWhenTheBalanceCoversIt) {
    UsePresets({{"Merged", 0, 0}, {"Dear", 0, 300}});
    // One coin short, then exactly enough: the buy control must appear at 300 and not at 299, and
    // the purchase must leave 0.
    UserProgress::Current().SetCoins(299);
    Start();
    TapOn(main_scene::Next);
    driver->RunFrames(2);
    EXPECT_EQ(TextOf(main_scene::PriceLabel), "300");
    EXPECT_NE(Find("CoinIcon"), nullptr);
    EXPECT_EQ(Find(main_scene::Buy), nullptr);
    UserProgress::Current().SetCoins(300);
    // The offer stays open while the balance changes; one frame is enough for it to show the buy
    // control, with no flip away and back.
    driver->RunFrames(1);
    ASSERT_NE(Find(main_scene::Buy), nullptr);
    TapOn(main_scene::Buy);
    driver->RunFrames(2);
    EXPECT_EQ(UserProgress::Current().Coins(), 0);
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Dear"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// A skipped showing leaves the lock offer's request standing; the bar's get-coins showing that
// follows is still one advertisement, paid once to the control that started it.
TEST_F(MainScene, OneAdvertisementPaysOnceToTheControlThatStartedIt) {
    UsePresets({{"Merged", 0, 0}, {"Locked", 1, 2}});
    Start();
    TapOn(main_scene::Next);
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    TapOn(main_scene::WatchAds);
    ASSERT_TRUE(CardShown());
    driver->RunSeconds(0.5);
    TapOn(AdsCardView::CloseName);  // skipped
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);

    TapOn(main_scene::GetCoins);
    ASSERT_TRUE(CardShown());
    WatchCardToTheEnd();
    // 25 and not 50: one showing pays one reward. The lock's progress stays at 0 because the
    // showing was started from the bar.
    EXPECT_EQ(UserProgress::Current().Coins(), 25);
    EXPECT_EQ(UserProgress::Current().GetItemPurchaseProgress("Locked"), 0);
    EXPECT_EQ(TextOf(main_scene::PriceLabel), "2");

    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    TapOn(main_scene::WatchAds);
    WatchCardToTheEnd();
    // This showing was started by the lock offer, so it pays its 25 coins, making 50, and also
    // lowers the price from 2 to 1.
    EXPECT_EQ(UserProgress::Current().Coins(), 50);
    EXPECT_EQ(TextOf(main_scene::PriceLabel), "1");
}

// Each advertisement watched on a coin price takes a coin off the amount shown, and "Unlock"
// takes exactly that amount. The buy control's coin keeps its gold.
TEST_F(MainScene, UnlockChargesTheAmountShownAndItsCoinIsGold) {
    UsePresets({{"Merged", 0, 0}, {"Dear", 0, 100}});
    Start();
    TapOn(main_scene::Next);
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    TapOn(main_scene::WatchAds);
    WatchCardToTheEnd();
    EXPECT_EQ(TextOf(main_scene::PriceLabel), "99");
    EXPECT_EQ(UserProgress::Current().Coins(), 25);
    // The balance of 25 does not cover the remaining 99.
    EXPECT_EQ(Find(main_scene::Buy), nullptr);

    UserProgress::Current().SetCoins(120);
    driver->RunFrames(1);
    ASSERT_NE(Find(main_scene::Buy), nullptr);
    // The balance may have a coin picture of its own, so only coins whose centre lies within the
    // buy control's rectangle are counted. Corners 0 and 2 are opposite, so half their sum is the
    // centre.
    auto corners = Find(main_scene::Buy)->GetWorldCorners();
    int coins = 0;
    for (const DrawCommand& command : driver->Draw().commands) {
        if (command.kind != DrawCommand::Kind::Sprite || command.sprite != "coin") continue;
        Point2 centre = (command.corners[0] + command.corners[2]) * 0.5f;
        if (centre.x < corners[0].x || centre.x > corners[2].x || centre.y < corners[0].y ||
            centre.y > corners[2].y)
            continue;
        ++coins;
        // White leaves a sprite's own colours as they are; another tint would change the gold.
        EXPECT_EQ(command.color, (ColorRgba{1, 1, 1, 1})) << "drawn in its own colours";
    }
    EXPECT_EQ(coins, 1);

    TapOn(main_scene::Buy);
    driver->RunFrames(2);
    // 120 less the 99 shown, not less the full price of 100.
    EXPECT_EQ(UserProgress::Current().Coins(), 21);
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Dear"));
}

// After start-up and after every showing a moment passes with no advertisement ready: the
// controls that would start one show that they wait, readable, and take no press until then.
TEST_F(MainScene, WatchAdAndGetCoinsWaitVisiblyUntilAnAdvertisementIsReady) {
    UsePresets({{"Merged", 0, 0}, {"Locked", 1, 2}});
    Start();
    TapOn(main_scene::Next);
    driver->RunFrames(2);
    // A control counts as waiting only while its "Waiting" child exists and is active in the
    // hierarchy; a missing child and a hidden one both read as ready.
    auto waits = [this](const char* control) {
        const ViewObject* face = Find(control)->FindChild("Waiting");
        return face && face->ActiveInHierarchy();
    };
    // The second round begins just after the first round's showing has closed, when the delay has
    // started over.
    for (const char* round : {"at start-up", "after a showing"}) {
        SCOPED_TRACE(round);
        for (const char* control : {main_scene::WatchAds, main_scene::GetCoins}) {
            EXPECT_TRUE(waits(control)) << control;
            TapOn(control);
            driver->RunFrames(2);
            EXPECT_FALSE(CardShown()) << control;
        }
        int labels = 0;
        for (const DrawCommand& command : driver->Draw().commands) {
            if (command.kind != DrawCommand::Kind::Text || command.text != "Watch ad") continue;
            ++labels;
            // The board's colour under it: the text colour reads there in every theme.
            EXPECT_EQ(command.color, ThemeController::Instance().CurrentTheme()->text);
        }
        EXPECT_EQ(labels, 1);

        driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
        for (const char* control : {main_scene::WatchAds, main_scene::GetCoins})
            EXPECT_FALSE(waits(control)) << control;
        TapOn(main_scene::WatchAds);
        ASSERT_TRUE(CardShown());
        driver->RunSeconds(0.3);
        // Closing early earns nothing, which is why the balance can be checked against 0 after
        // both rounds.
        TapOn(AdsCardView::CloseName);  // skipped
        driver->RunFrames(2);
    }
    EXPECT_EQ(UserProgress::Current().Coins(), 0);
}

// A reward's coins fly from the control that asked for it into the balance, though a locked
// mode holds the game's time, and are gone once they have landed.
TEST_F(MainScene, ARewardsCoinsFlyFromTheControlIntoTheBalance) {
    UsePresets({{"Merged", 0, 0}, {"Locked", 1, 2}});
    Start();
    TapOn(main_scene::Next);
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    // Both places are read before the tap, while the controls still stand where the flight is
    // expected to begin and end.
    const Point2 from = At(main_scene::WatchAds);
    const Point2 balance = At(main_scene::CoinsLabel);
    TapOn(main_scene::WatchAds);
    WatchCardToTheEnd();
    EXPECT_EQ(TextOf(main_scene::CoinsLabel), "25");
    // A Ref can be tested after its object is gone, which the last check needs; a plain pointer
    // would dangle by then.
    const Ref<ViewObject> coin(Find("CoinVFX"));
    ASSERT_TRUE(coin);
    EXPECT_EQ(TextOf("CoinVFX"), "+25");
    EXPECT_EQ(coin->Parent(), &driver->GetEngine().Layer(SceneLayer::Modal)) << "above the lock";
    EXPECT_LT((coin->Position() - from).Length(), 1.0f);

    driver->RunSeconds(1.1);
    // One of two advertisements has been watched, so the mode is still locked and time still
    // stands. The coin has reached the balance all the same, so its flight cannot run on game
    // time.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "one advertisement is still due";
    ASSERT_TRUE(coin);
    EXPECT_LT((coin->Position() - balance).Length(), 1.0f);
    driver->RunSeconds(0.5);
    EXPECT_FALSE(coin);
}

TEST_F(MainScene, StoredProgressThatCoversThePriceCompletesOnTheNextOffer) {
    UsePresets({{"Merged", 0, 0}, {"Paid", 1, 3}});
    UserProgress::Current().SetItemPurchaseProgress("Paid", 3);
    UserProgress::Current().SetCurrentGameId("Paid");
    Start();
    // Current at start-up: it stays locked until it is offered again.
    EXPECT_FALSE(UserProgress::Current().IsItemPurchased("Paid"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // With two presets, two steps forward lead from Paid through Merged back to Paid, which makes
    // the offer again. The stored progress of 3 equals the price, so no further advertisement is
    // needed.
    TapOn(main_scene::Next);
    TapOn(main_scene::Next);
    driver->RunFrames(2);
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Paid"));
    EXPECT_NE(Find("Paid"), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// The parameter turns reduced motion on or off; the same test runs once with each.
class MainSceneUnlock : public MainSceneFixture, public ::testing::WithParamInterface<bool> {};

// An unlock plays a short reveal: its sound, the board growing from the size the locked one
// stood at to its own (within a few frames with reduced motion), and a notice naming the mode.
TEST_P(MainSceneUnlock, GrowsTheBoardWithASoundAndNamesTheMode) {
    const bool reduced = GetParam();
    std::vector<std::string> clips;
    AudioDevice::Install(std::make_unique<testing::RecordingAudio>(clips));
    ReducedMotion::SetIsOn(reduced);
    // The last value is the name the notice shows, "Dear Dice", as against the id "Dear" under
    // which the purchase is stored.
    UsePresets({{"Merged", 0, 0}, {"Dear", 0, 100, "Merged", "Dear Dice"}});
    UserProgress::Current().SetCoins(100);
    Start();
    TapOn(main_scene::Next);
    driver->RunSeconds(0.5);
    // Looks up the selector and its current game at each call, so the reading follows the board
    // now shown even if the unlock puts another in its place.
    auto scale = [this] {
        const GameSelector* selector = Find(main_scene::Selector)->GetComponent<GameSelector>();
        return selector->currentGame->Object().FindChild("Board")->Rect().localScale.x;
    };
    const float locked = scale();
    // The checks on growth below mean something only if the locked board stands clearly smaller
    // than full size.
    ASSERT_LT(locked, 0.9f);

    TapOn(main_scene::Buy);
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Dear"));
    EXPECT_NE(std::find(clips.begin(), clips.end(), "unlock"), clips.end());
    ASSERT_NE(Find(main_scene::UnlockNotice), nullptr);
    EXPECT_EQ(TextOf(main_scene::UnlockNotice), "Dear Dice unlocked");
    // Keeps the smallest size seen from the tap onwards. With full motion it must come within 0.05
    // of the locked size, which a board jumping straight to 1 would fail; with reduced motion any
    // size below 1 will do. Either way the board must stand at exactly its own size when the
    // frames are over, 24 or 4 of them.
    float smallest = scale();
    const int frames = reduced ? 4 : 24;
    for (int frame = 0; frame < frames; ++frame) {
        driver->RunFrames(1);
        smallest = std::min(smallest, scale());
    }
    EXPECT_LT(smallest, reduced ? 1.0f : locked + 0.05f) << "it grows from the locked size";
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_NE(Find(main_scene::UnlockNotice), nullptr) << "still naming it";
    // Counted on top of the frames already run, so the notice's time is certainly over.
    driver->RunSeconds(UnlockNotice::ShowSeconds);
    EXPECT_EQ(Find(main_scene::UnlockNotice), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Motion, MainSceneUnlock, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reduced" : "Full"; });

TEST_F(MainScene, PauseShrinksTheBoardFreezesTimeAndATapResumes) {
    // A second preset is needed for the carousel to have arrows; with one preset the check that
    // they hide would prove nothing.
    UsePresets({{"Merged", 0, 0}, {"Second", 0, 0}});
    Start();
    TapControl("Pause");
    driver->RunFrames(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(ControlLabelled("Pause")->on, true);
    EXPECT_FALSE(ControlLabelled("Next mode")) << "the carousel hides";
    TapControl("Resume");
    driver->RunFrames(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(ControlLabelled("Next mode"));
    EXPECT_FALSE(ControlLabelled("Resume"));
}

TEST_F(MainScene, ResumingFromAPauseOverALockedModeLeavesItFrozen) {
    // As the only preset it is current from the start, so the pause is laid over a mode that is
    // already locked.
    UsePresets({{"Locked", 0, 100}});
    Start();
    TapOn(main_scene::PauseToggle);
    driver->RunFrames(2);
    TapOn("Paused");
    driver->RunFrames(2);
    EXPECT_EQ(Find("Paused"), nullptr);
    // The pause and the lock both hold time at 0. Ending the pause must remove only its own hold.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_NE(Find(main_scene::PriceLabel), nullptr);
}

// A store whose disk the test fills and empties.
class TroubledStore : public MemoryPrefStore {
public:
    // Opens the base class's reporting to the tests, so a save problem can be raised without a
    // real disk failing.
    void Fail(const std::string& problem) { ReportSaveProblem(problem); }
};

TEST_F(MainScene, AFailingStoreIsShownOnceAndTheNoticeGoesWhenSavingWorksAgain) {
    auto owned = std::make_unique<TroubledStore>();
    // The reference is taken before ownership moves to PrefStore, and stays good only while this
    // store is installed.
    TroubledStore& troubled = *owned;
    PrefStore::Install(std::move(owned));
    // Comes after the install, so that progress starts again with the new store in place.
    testing::ResetUserProgress();
    Start();
    EXPECT_EQ(Find(main_scene::SaveProblemNotice), nullptr);

    troubled.Fail("the disk is full");
    driver->RunFrames(1);
    ASSERT_NE(Find(main_scene::SaveProblemNotice), nullptr);
    EXPECT_EQ(TextOf(main_scene::SaveProblemNotice), "Progress can't be saved");
    // The reason is the store's own text with its first letter made a capital.
    EXPECT_EQ(TextOf(main_scene::SaveProblemReason), "The disk is full");
    // The problem still stands at this point; the notice goes because its time is up.
    driver->RunSeconds(SaveProblemNotice::ShownSeconds + 0.1);
    EXPECT_EQ(Find(main_scene::SaveProblemNotice), nullptr) << "once, not for every save";

    troubled.Fail("");
    troubled.Fail("the save folder cannot be written");
    driver->RunFrames(1);
    EXPECT_EQ(TextOf(main_scene::SaveProblemReason), "The save folder cannot be written");
    troubled.Fail("");
    driver->RunFrames(1);
    EXPECT_EQ(Find(main_scene::SaveProblemNotice), nullptr);
}

TEST_F(MainScene, AStoreThatFailedToOpenIsShownAtStart) {
    auto owned = std::make_unique<TroubledStore>();
    // The problem is raised before the scene exists, so no report can reach the notice as it
    // happens. The scene has to find the standing problem when it starts.
    owned->Fail("too many files are open");
    PrefStore::Install(std::move(owned));
    testing::ResetUserProgress();
    Start();
    EXPECT_EQ(TextOf(main_scene::SaveProblemReason), "Too many files are open");
}

TEST_F(MainScene, SoundSwitchStoresItsStateAndShowsIt) {
    Start();
    TapOn(main_scene::SettingsButton);
    driver->RunFrames(2);
    TapOn(main_scene::SoundSwitch);
    // The fallback is the opposite of the value expected, here and in the second check, so a
    // switch that stored nothing would fail both.
    EXPECT_EQ(store.Store().GetInt("Sfx", 1), 0);
    EXPECT_FALSE(Find(main_scene::SoundSwitch)->GetComponent<Toggle>()->IsOn());
    TapOn(main_scene::SoundSwitch);
    EXPECT_EQ(store.Store().GetInt("Sfx", 0), 1);
}

TEST_F(MainScene, AGameWithoutPointsRestartsWithoutAsking) {
    Start();
    DicePlayer player(*driver);
    player.DropOn({0, 0});
    ASSERT_TRUE(player.WaitUntilReady());
    // These two set the case: a brick lies on the board but has earned no points, so it is the
    // score and not the board that decides whether to ask.
    ASSERT_EQ(player.Game().gameState->Score(), 0);
    ASSERT_NE(player.LiveBoard(), std::vector<int>(25, 0));
    TapOn(main_scene::Restart);
    // Looked for at once and again after three frames, so a question that opens late is caught as
    // well.
    EXPECT_EQ(Find(main_scene::ConfirmRestart), nullptr);
    driver->RunFrames(3);
    EXPECT_EQ(Find(main_scene::ConfirmRestart), nullptr);
    EXPECT_EQ(player.LiveBoard(), std::vector<int>(25, 0));
}

TEST_F(MainScene, RestartAsksOnceWhileAScoreIsAtStakeAndLeavesOtherSavesUntouched) {
    UsePresets({{"Merged", 0, 0}, {"Second", 0, 0}});
    // A save for the mode that is not being played, compared as exact text at the end: even
    // rewriting it in another form would fail.
    store.Store().SetString(
        "Second", R"({"score":40,"topScore":90,"field":[],"isGameOver":false,"themeId":""})");
    Start();
    auto state = UserProgress::Current().GetGameState<GameStateMerged>("Merged");
    ASSERT_TRUE(state);
    state->SetScore(12);
    UserProgress::Current().SaveGameState("Merged");
    TapControl("Restart");
    driver->RunFrames(3);
    // A score is at stake: the restart asks first, and time stands still meanwhile.
    ASSERT_NE(Find(main_scene::ConfirmRestart), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    TapControl("Keep playing");
    driver->RunFrames(3);
    EXPECT_EQ(Find(main_scene::ConfirmRestart), nullptr);
    // Declining must cost nothing: the score is still 12 and time runs again.
    EXPECT_EQ(UserProgress::Current().GetGameState<GameStateMerged>("Merged")->Score(), 12);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    TapControl("Restart");
    driver->RunFrames(2);
    TapControl("New game");
    driver->RunFrames(3);
    EXPECT_EQ(Find(main_scene::ConfirmRestart), nullptr);
    // Fetched again so that the checks read the state the mode holds after the new game, whether
    // or not it is the same object as before.
    state = UserProgress::Current().GetGameState<GameStateMerged>("Merged");
    EXPECT_EQ(state->Score(), 0);
    // The new game clears the score, but the 12 reached before it stays as the best.
    EXPECT_EQ(state->TopScore(), 12);
    EXPECT_FALSE(state->IsGameOver());
    EXPECT_EQ(store.Store().GetString("Second"),
              R"({"score":40,"topScore":90,"field":[],"isGameOver":false,"themeId":""})");
}

}  // namespace
}  // namespace quorvel
