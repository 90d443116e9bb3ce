// Taking the last move back in the real main scene: in every mode through its player, paid in
// coins or with a watched advertisement, refused when neither can pay, from the game-over
// panel, after a restart of the process and with the keys.

#include <random>

#include "MainSceneFixture.h"
#include "TestSupport.h"
#include "app/GameSelector.h"
#include "app/TakeBackControls.h"
#include "board/TakeBack.h"
#include "engine/AdvertisingService.h"
#include "engine/JsonFields.h"
#include "engine/PrefStore.h"
#include "engine/SystemServices.h"
#include "players/PlayerTable.h"
#include "progress/Daily.h"
#include "shell/TakeBackButton.h"

namespace quorvel {
namespace {

using testing::MainSceneFixture;
using Offer = TakeBackButton::Offer;

using testing::AllModes;
using testing::Mode;

class TakeBack : public MainSceneFixture {
protected:
    void StartMode(Mode chosen, int coins) {
        mode = chosen;
        UsePresets({{mode->id, 0, 0, mode->id}});
        UserProgress::Current().SetCoins(coins);
        Start();
        player = MakePlayer(*mode, *driver);
        ASSERT_TRUE(player->WaitUntilReady());
    }
    std::string Stored() {
        return PrefStore::Current().GetString(UserProgress::Current().CurrentStateKey());
    }
    // Plays moves until one changes the saved game; returns the save from before it.
    std::string PlayChangingMove(std::mt19937_64& random) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::string before = Stored();
            EXPECT_EQ(player->PlayMove(random), "");
            EXPECT_TRUE(player->WaitUntilReady());
            // The controls take their look from the frame after the move's end.
            driver->RunFrames(1);
            if (Stored() != before) return before;
        }
        ADD_FAILURE() << "no move changed the saved game";
        return "";
    }
    // The save from before the move as a take-back writes it: the best score as it is now.
    std::string AsRestored(const std::string& before) {
        OrderedJson state = ParseJson(before);
        state["topScore"] = ParseJson(Stored())["topScore"];
        return DumpJson(state);
    }
    // The price the score row's control shows.
    std::string PriceShown() {
        return Find(main_scene::TakeBack)->FindChild("Price")->GetComponentInChildren<Text>()->text;
    }
    TakeBackButton& Control(const char* name = main_scene::TakeBack) {
        return *Find(name)->GetComponent<TakeBackButton>();
    }
    void ExpectTakenBack(const std::string& restored) {
        EXPECT_EQ(Stored(), restored);
        EXPECT_EQ(player->CompareWithStored(Stored()), "");
        EXPECT_FALSE(PrefStore::Current().HasKey(
            take_back::EarlierKey(UserProgress::Current().CurrentStateKey())));
        // One step only.
        EXPECT_EQ(Control().Current(), Offer::Nothing);
    }

    Mode mode = nullptr;
    std::unique_ptr<ModePlayer> player;
};

class TakeBackIn : public TakeBack, public ::testing::WithParamInterface<Mode> {};

TEST_P(TakeBackIn, RestoresTheSaveBeforeTheLastMoveForThePriceOnce) {
    StartMode(GetParam(), 500);
    const int price = take_back::Price();
    EXPECT_EQ(Control().Current(), Offer::Nothing) << "no move made yet";
    std::mt19937_64 random(7);
    std::string before;
    for (int move = 0; move < 4 && !player->IsGameOver(); ++move) before = PlayChangingMove(random);
    ASSERT_FALSE(player->IsGameOver());
    const std::string restored = AsRestored(before);
    EXPECT_EQ(Control().Current(), Offer::Coins);
    EXPECT_EQ(PriceShown(), std::to_string(price));

    // Play may have won coins.
    const int coins = UserProgress::Current().Coins();
    TapOn(main_scene::TakeBack);
    driver->RunFrames(3);
    ExpectTakenBack(restored);
    EXPECT_EQ(UserProgress::Current().Coins(), coins - price);
    TapOn(main_scene::TakeBack);
    driver->RunFrames(3);
    EXPECT_EQ(UserProgress::Current().Coins(), coins - price);

    // Play goes on from there, and the next move can be taken back again.
    before = PlayChangingMove(random);
    EXPECT_EQ(Control().Current(), Offer::Coins);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, TakeBackIn, ::testing::ValuesIn(AllModes()),
                         [](const auto& info) { return info.param->id; });

// A day's game keeps its state before the move under its own key, a move made again after the
// take-back deals what it dealt the first time, and the shared result says a move was taken back.
TEST_F(TakeBack, InADayGameKeepsItsOwnEarlierStateDealsTheSameAgainAndTheResultSaysSo) {
    daily::ChooseDate(daily::ParseDate("2027-01-05").value());
    StartMode(FindMode("Path"), 500);
    const std::string key = "Path.Daily.2027-01-05";
    ASSERT_EQ(UserProgress::Current().CurrentStateKey(), key);
    std::mt19937_64 random(5);
    PlayChangingMove(random);
    std::mt19937_64 again = random;
    const std::string restored = AsRestored(PlayChangingMove(random));
    const std::string played = Stored();
    EXPECT_TRUE(PrefStore::Current().HasKey(take_back::EarlierKey(key)));
    EXPECT_FALSE(PrefStore::Current().HasKey(take_back::EarlierKey("Path")));
    EXPECT_FALSE(PrefStore::Current().HasKey("Path"));

    TapOn(main_scene::TakeBack);
    driver->RunFrames(3);
    ExpectTakenBack(restored);
    PlayChangingMove(again);
    EXPECT_EQ(Stored(), played);

    auto state = UserProgress::Current().GetGameState<GameState>(key);
    state->SetIsGameOver(true);
    UserProgress::Current().SaveGameState(key);
    driver->RunFrames(2);
    struct Recording : TextSharer {
        std::vector<std::string>* shared;
        explicit Recording(std::vector<std::string>* to) : shared(to) {}
        void Share(const std::string& text) override { shared->push_back(text); }
    };
    std::vector<std::string> shared;
    SystemServices::InstallTextSharer(std::make_unique<Recording>(&shared));
    TapOn(main_scene::ShareResult);
    driver->RunFrames(2);
    EXPECT_EQ(shared,
              std::vector<std::string>{"Quorvel · Path · 2027-01-05 · " +
                                       std::to_string(state->Score()) + " · 1 move taken back"});
}

TEST_F(TakeBack, IsPaidWithAnAdvertisementWatchedToTheEndWhenTheBalanceIsShort) {
    StartMode(FindMode("Path"), 10);
    std::mt19937_64 random(3);
    const std::string restored = AsRestored(PlayChangingMove(random));
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);
    ASSERT_EQ(Control().Current(), Offer::Advertisement);
    EXPECT_EQ(PriceShown(), "Ad");

    // Closed before its end: nothing is paid, nothing taken back.
    TapOn(main_scene::TakeBack);
    driver->RunFrames(3);
    ASSERT_TRUE(CardShown());
    TapOn(AdsCardView::CloseName);
    driver->RunFrames(3);
    EXPECT_NE(Stored(), restored);

    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);
    TapOn(main_scene::TakeBack);
    driver->RunFrames(3);
    WatchCardToTheEnd();
    ExpectTakenBack(restored);
    EXPECT_EQ(UserProgress::Current().Coins(), 10);
}

TEST_F(TakeBack, IsRefusedWithTheWaitingLookWhenNeitherCoinsNorAnAdvertisementCanPay) {
    StartMode(FindMode("Path"), 10);
    AdvertisingService::Install(nullptr);  // a device without advertising
    std::mt19937_64 random(3);
    PlayChangingMove(random);
    const std::string stored = Stored();
    ASSERT_EQ(Control().Current(), Offer::Waiting);
    EXPECT_FALSE(Find(main_scene::TakeBack)->GetComponent<Button>()->Interactable());
    EXPECT_TRUE(Find(main_scene::TakeBack)->FindChild("Waiting")->ActiveSelf());
    TapOn(main_scene::TakeBack);
    driver->RunFrames(3);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(UserProgress::Current().Coins(), 10);
}

TEST_F(TakeBack, FromTheGameOverPanelTheLostGameRunsOn) {
    StartMode(FindMode("Path"), 500);
    std::mt19937_64 random(11);
    std::string before;
    for (int move = 0; move < 2000 && !player->IsGameOver(); ++move) {
        before = Stored();
        ASSERT_EQ(player->PlayMove(random), "");
        ASSERT_TRUE(player->WaitUntilReady());
    }
    ASSERT_TRUE(player->IsGameOver());
    driver->RunFrames(3);
    // The panel opens with its interstitial.
    if (CardShown()) WatchCardToTheEnd();
    ASSERT_TRUE(Find(main_scene::GameOver));
    const std::string restored = AsRestored(before);
    EXPECT_EQ(Control(main_scene::TakeBackMove).Current(), Offer::Coins);

    TapOn(main_scene::TakeBackMove);
    driver->RunFrames(3);
    EXPECT_EQ(Find(main_scene::GameOver), nullptr);
    EXPECT_FALSE(player->IsGameOver());
    ExpectTakenBack(restored);
    EXPECT_EQ(player->PlayMove(random), "");
}

TEST_F(TakeBack, SurvivesARestartOfTheProcess) {
    StartMode(FindMode("Merged"), 500);
    std::mt19937_64 random(5);
    const std::string restored = AsRestored(PlayChangingMove(random));
    // What the next start finds.
    player.reset();
    driver.reset();
    ::quorvel::testing::ResetUserProgress();
    Start();
    player = MakePlayer(*mode, *driver);
    ASSERT_EQ(Control().Current(), Offer::Coins);
    TapOn(main_scene::TakeBack);
    driver->RunFrames(3);
    ExpectTakenBack(restored);
}

TEST_F(TakeBack, UAndBackspacePressTheControl) {
    for (Key key : {Key::U, Key::Backspace}) {
        StartMode(FindMode("Path"), 500);
        std::mt19937_64 random(3);
        const std::string restored = AsRestored(PlayChangingMove(random));
        driver->GetEngine().GetInput().QueueKeyDown(key);
        driver->GetEngine().GetInput().QueueKeyUp(key);
        driver->RunFrames(3);
        ExpectTakenBack(restored);
        player.reset();
        driver.reset();
        ::quorvel::testing::ResetUserProgress();
        PrefStore::Current().DeleteKey(mode->id);
    }
}

}  // namespace
}  // namespace quorvel
