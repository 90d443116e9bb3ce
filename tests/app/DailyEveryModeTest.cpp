// The day's game in every mode of the carousel, played through the mode's player: the date
// alone deals it, whatever the process's seed; it is kept apart from the free game and from
// other days; it resumes, a damaged one deals the day again, and a finished one stays finished.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "ShippedPresets.h"
#include "app/GameSelector.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "players/PlayerTable.h"
#include "progress/Daily.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

using testing::Preset;

const daily::Date Day = daily::ParseDate("2027-01-05").value();
const daily::Date NextDay = daily::ParseDate("2027-01-06").value();

class DailyEveryMode : public ::testing::TestWithParam<Preset> {
protected:
    void SetUp() override {
        RegisterGameTemplates();
        mode = FindMode(GetParam().gameTemplate);
        ASSERT_NE(mode, nullptr) << "no player for " << GetParam().name;
        NewStore();
    }
    void TearDown() override {
        driver.reset();
        daily::ChooseFree();
    }

    void NewStore() {
        driver.reset();
        PrefStore::Install(std::make_unique<MemoryPrefStore>());
        Restart();
    }
    // A new start of the game on the same saves.
    void Restart() {
        driver.reset();
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
    }
    void Start() {
        UserProgress& progress = UserProgress::Current();
        progress.SetCurrentGameId(GetParam().name);
        if (!progress.IsItemPurchased(GetParam().name)) progress.OnItemPurchased(GetParam().name);
        driver = std::make_unique<HeadlessDriver>();
        driver->GetEngine().SetSceneBuilder(BuildMainScene);
        driver->GetEngine().LoadScene();
        driver->RunFrames(2);
        player = MakePlayer(*mode, *driver);
        ASSERT_TRUE(player->WaitUntilReady());
    }
    // The boards after each of `moves` moves chosen by the player's own dice, the first board
    // first; stops early at the end of a game.
    std::vector<std::vector<int>> Play(int moves, uint64_t dice) {
        std::mt19937_64 random(dice);
        std::vector<std::vector<int>> boards{player->LiveBoard()};
        for (int move = 0; move < moves && !player->IsGameOver(); ++move) {
            EXPECT_EQ(player->PlayMove(random), "") << "move " << move;
            EXPECT_TRUE(player->WaitUntilReady());
            boards.push_back(player->LiveBoard());
        }
        return boards;
    }
    std::string Stored(const std::string& key) { return PrefStore::Current().GetString(key); }
    std::string DayKey(daily::Date date) const { return daily::StateKey(GetParam().name, date); }

    const ModeRegistration* mode = nullptr;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<ModePlayer> player;
};

TEST_P(DailyEveryMode, TheSameDayDealsTheSameGameUnderAnySeed) {
    struct Run {
        std::vector<std::vector<int>> boards;
        std::string saved;
    };
    auto run = [&](uint64_t seed) {
        NewStore();
        Random::Seed(seed);
        daily::ChooseDate(Day);
        Start();
        Run result{Play(25, 5), ""};
        result.saved = Stored(DayKey(Day));
        return result;
    };
    const Run first = run(1);
    const Run second = run(2);
    EXPECT_EQ(second.boards, first.boards);
    EXPECT_EQ(second.saved, first.saved);
    EXPECT_FALSE(first.saved.empty());
}

TEST_P(DailyEveryMode, ANewDayDealsANewBoardAndTheFreeGameAndTheOldDayStayAsTheyWere) {
    Start();
    Play(5, 1);
    const std::string free = Stored(GetParam().name);
    ASSERT_FALSE(free.empty());

    daily::ChooseDate(Day);
    Restart();
    Start();
    EXPECT_EQ(player->LiveScore(), 0);
    Play(5, 2);
    const std::string day = Stored(DayKey(Day));

    daily::ChooseDate(NextDay);
    Restart();
    Start();
    EXPECT_EQ(player->LiveScore(), 0);
    GameState dayState, nextState;
    ASSERT_TRUE(dayState.ReadJson(day));
    ASSERT_TRUE(nextState.ReadJson(Stored(DayKey(NextDay))));
    EXPECT_TRUE(nextState.Deal());
    EXPECT_NE(nextState.Deal(), dayState.Deal());
    EXPECT_EQ(Stored(GetParam().name), free);
    EXPECT_EQ(Stored(DayKey(Day)), day);

    // Back to the free game: it resumes where it was.
    daily::ChooseFree();
    Restart();
    Start();
    EXPECT_EQ(player->CompareWithStored(free), "");
}

TEST_P(DailyEveryMode, ADayResumesAndADamagedOneDealsThatDayAgainWithOneLogLine) {
    daily::ChooseDate(Day);
    Random::Seed(3);
    Start();
    const std::vector<int> first = player->LiveBoard();
    const auto boards = Play(8, 3);
    const std::string saved = Stored(DayKey(Day));

    Restart();
    Start();
    EXPECT_EQ(player->LiveBoard(), boards.back());
    EXPECT_EQ(player->CompareWithStored(saved), "");
    // The game goes on as one played without a break does, in every mode whose save holds all
    // the player sees: the dice keep their tray's numbers but not its turn, which a restart
    // sets back, so the same taps there land otherwise. The process's source is seeded
    // alike for both, so the coins won (which the dice hammer spends) and the player's choices
    // with them are the same.
    Random::Seed(9);
    const auto resumed = Play(8, 9);
    const std::string after = Stored(DayKey(Day));
    NewStore();
    daily::ChooseDate(Day);
    Start();
    Random::Seed(3);
    Play(8, 3);
    Random::Seed(9);
    // A player of its own for the second half too, as the restart made one.
    player = MakePlayer(*mode, *driver);
    const auto unbroken = Play(8, 9);
    if (GetParam().name != "Merged") {
        EXPECT_EQ(unbroken, resumed);
        EXPECT_EQ(Stored(DayKey(Day)), after);
    }

    // Text that is no record, and a record without the day's deals, which would go on from
    // the process's source.
    nlohmann::ordered_json undealt = nlohmann::ordered_json::parse(saved);
    undealt.erase("deal");
    for (const std::string& damaged : {std::string("not a record {"), undealt.dump()}) {
        SCOPED_TRACE(damaged);
        Restart();
        PrefStore::Current().SetString(DayKey(Day), damaged);
        std::vector<std::string> errors;
        Log::SetSink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        Start();
        Log::SetSink({});
        ASSERT_EQ(errors.size(), 1u) << errors[0] << " / " << errors.back();
        EXPECT_EQ(player->LiveScore(), 0);
        EXPECT_EQ(player->LiveBoard(), first);
    }
}

TEST_P(DailyEveryMode, AFinishedDayShowsItsResultUntilTheNextDay) {
    daily::ChooseDate(Day);
    Start();
    Play(3, 4);
    auto state = UserProgress::Current().GetGameState<GameState>(DayKey(Day));
    state->SetScore(1234);
    state->SetIsGameOver(true);
    UserProgress::Current().SaveGameState(DayKey(Day));

    Restart();
    Start();
    driver->RunFrames(5);
    EXPECT_TRUE(player->IsGameOver());
    EXPECT_EQ(player->LiveScore(), 1234);
    // Found only while shown.
    EXPECT_NE(Scene::Find(main_scene::GameOver), nullptr);

    daily::ChooseDate(NextDay);
    Restart();
    Start();
    EXPECT_FALSE(player->IsGameOver());
    EXPECT_EQ(player->LiveScore(), 0);
    EXPECT_EQ(Scene::Find(main_scene::GameOver), nullptr);
}

// The first boards of a few days as they were dealt when this was written, drawn as text
// (tests/app/daily-boards/<mode>.txt): any change of a mode's dealing, or of the day's source,
// deals every player other boards than before, and shows here. QUORVEL_WRITE_DAILY_BOARDS=1
// writes the pictures afresh, for a change that is meant.
TEST_P(DailyEveryMode, TheFirstBoardsOfAFewDaysAreThoseRecorded) {
    std::string pictures;
    for (const char* day : {"2027-01-05", "2027-02-28", "2028-02-29"}) {
        NewStore();
        const daily::Date date = daily::ParseDate(day).value();
        daily::ChooseDate(date);
        Start();
        const GridCoord size = ModePlayer::CurrentGame().bricksCount;
        const std::vector<int> board = player->LiveBoard();
        // A cell of the rings board holds one entry per ring size.
        const size_t perCell = board.size() / static_cast<size_t>(size.x * size.y);
        pictures += std::string(day) + "\n";
        for (int y = size.y - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < size.x; ++x) {
                std::string cell;
                for (size_t k = 0; k < perCell; ++k) {
                    const int entry = board.at(GameState::FieldIndex({x, y}, size.y) * perCell + k);
                    if (k) cell += '/';
                    cell += entry <= 0 ? std::string(".") : std::to_string(entry);
                }
                row += std::string(cell.size() < 4 ? 4 - cell.size() : 1, ' ') + cell;
            }
            pictures += row + "\n";
        }
        // The rest of what was dealt (the pieces to come) in the saved form.
        pictures += Stored(DayKey(date)) + "\n\n";
    }
    const std::filesystem::path file = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests" / "app" /
                                       "daily-boards" / (GetParam().name + ".txt");
    if (std::getenv("QUORVEL_WRITE_DAILY_BOARDS")) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << pictures;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "no pictures in " << file;
    const std::string recorded((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(pictures, recorded);
}

INSTANTIATE_TEST_SUITE_P(Presets, DailyEveryMode, ::testing::ValuesIn(testing::ShippedPresets()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvel
