/*
 * Holds the player's coins, purchases, part payments and current mode in one record, loaded on
 * first use. Its setters end in Announce, which writes the whole record and then raises the update
 * event. Game states live beside it in a map by id, are not part of the record's JSON, and reach
 * the store through SaveGameState, which also passes their figures to Statistics. Text that cannot
 * be read is logged and treated as missing. The test support at the end swaps the store and drops
 * the loaded records, so that they load afresh.
 */
#include "progress/UserProgress.h"

#include <algorithm>

#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "progress/ClampedCount.h"
#include "progress/Daily.h"
#include "progress/ProgressTesting.h"
#include "progress/Statistics.h"

namespace quorvel {

namespace {

std::unique_ptr<UserProgress>& Slot() {
    static std::unique_ptr<UserProgress> instance;
    return instance;
}

// Saved text that cannot be read is treated as if it were not there, so the player gets a new
// game instead of a crash; the error names the entry so the cause can be found.
void LogUnreadable(const std::string& key) {
    Log::Error("Saved entry \"" + key +
               "\" is not a JSON object of a saved record's depth and size; it is read as missing");
}

}  // namespace

// Refuses only a value that is not an object; whether the two members could be read is not
// checked.
bool ReadJsonValue(const OrderedJson& value, PurchaseProgress& out) {
    if (!value.is_object()) return false;
    ReadJsonMember(value, "item", out.item);
    ReadJsonMember(value, "value", out.value);
    return true;
}

// References from Current() are invalid afterwards, and so are the game states held only by this
// record.
void UserProgress::Unload() {
    Slot().reset();
}

UserProgress& UserProgress::Current() {
    if (!Slot()) Slot() = Load();
    return *Slot();
}

std::unique_ptr<UserProgress> UserProgress::Load() {
    auto progress = std::make_unique<UserProgress>(Token{});
    std::string text = PrefStore::Current().GetString(StoreKey, "{}");
    Log::Info("UserProgress : " + text);
    // Read gives up before touching a member when the text is not an object, so the record
    // returned here still has its defaults.
    if (!progress->Read(text)) LogUnreadable(StoreKey);
    return progress;
}

// Reads into a throwaway record, leaving the loaded one untouched. Text with dropped items or
// negative coins still passes, since Read repairs those and returns true.
bool UserProgress::IsReadable(std::string_view text) {
    UserProgress probe{Token{}};
    return probe.Read(text);
}

bool UserProgress::Read(std::string_view text) {
    OrderedJson object = ParseJson(text);
    if (!object.is_object()) return false;
    ReadJsonMember(object, "coins", coins);
    int dropped = ReadJsonEntries(object, "purchasedItems", purchasedItems) +
                  ReadJsonEntries(object, "purchaseInProgress", purchaseInProgress);
    // Entries of the wrong type cost only themselves; the rest of both lists is kept.
    if (dropped > 0) {
        Log::Error("Saved entry \"" + std::string(StoreKey) + "\": dropped " +
                   std::to_string(dropped) + " bought or part-paid item(s) of the wrong type");
    }
    ReadJsonMember(object, "currentGameId", currentGameId);
    if (coins < 0) {
        Log::Error("Saved coins " + std::to_string(coins) + " cannot come from a game; read as 0");
        coins = 0;
    }
    return true;
}

std::string UserProgress::ToJson() const {
    OrderedJson object = OrderedJson::object();
    object["coins"] = coins;
    object["purchasedItems"] = purchasedItems;
    OrderedJson entries = OrderedJson::array();
    // The member names written here must match those that ReadJsonValue looks for, or part
    // payments are lost on the next load.
    for (const PurchaseProgress& entry : purchaseInProgress) {
        OrderedJson record = OrderedJson::object();
        record["item"] = entry.item;
        record["value"] = entry.value;
        entries.push_back(std::move(record));
    }
    object["purchaseInProgress"] = std::move(entries);
    object["currentGameId"] = currentGameId;
    return DumpJson(object);
}

void UserProgress::Save() {
    PrefStore::Current().SetString(StoreKey, ToJson());
}

void UserProgress::Announce() {
    // Saving comes first, so a listener that looks in the store finds the change already there.
    Save();
    progressUpdate.Raise();
}

void UserProgress::SetCoins(int value) {
    coins = value;
    Announce();
}

void UserProgress::AddCoins(int delta) {
    SetCoins(AddClamped(coins, delta));
}

std::string UserProgress::CurrentStateKey() const {
    return daily::KeyFor(currentGameId);
}

void UserProgress::SetCurrentGameId(const std::string& value) {
    currentGameId = value;
    Announce();
}

std::string UserProgress::CurrentThemeId() {
    auto state = GetGameState<GameState>(currentGameId);
    return state ? state->ThemeId() : std::string();
}

void UserProgress::SetCurrentThemeId(const std::string& value) {
    // The id serves as the store key of the state, so without one there is no entry to keep the
    // theme in.
    if (currentGameId.empty()) {
        Log::Error("No game mode is current; the theme \"" + value + "\" is not kept");
        return;
    }
    // The theme is chosen before the mode has registered its state only when a panel is used
    // during start-up; a base record keeps the choice, and the mode reads it back as its kind.
    auto state = GetGameState<GameState>(currentGameId);
    if (!state) state = std::make_shared<GameState>();
    state->SetThemeId(value);
    // The state must be registered before it is saved, because SaveGameState does nothing for an
    // id it does not find in the map.
    SetGameState(currentGameId, state);
    SaveGameState(currentGameId);
    Announce();
}

bool UserProgress::IsItemPurchased(const std::string& item) const {
    return std::find(purchasedItems.begin(), purchasedItems.end(), item) != purchasedItems.end();
}

void UserProgress::OnItemPurchased(const std::string& item) {
    purchasedItems.push_back(item);
    Announce();
}

int UserProgress::GetItemPurchaseProgress(const std::string& item) const {
    for (const PurchaseProgress& entry : purchaseInProgress) {
        if (entry.item == item) return entry.value;
    }
    return 0;
}

void UserProgress::SetItemPurchaseProgress(const std::string& item, int value) {
    // Removing the old entry first keeps one entry per item: going from 30 to 50 leaves only the
    // 50, now at the end of the list. The lookup returns the first match, so an older entry left
    // in place would hide the new value.
    std::erase_if(purchaseInProgress, [&](const PurchaseProgress& e) { return e.item == item; });
    purchaseInProgress.push_back({item, value});
    Announce();
}

// Changes only the map in memory. A null state removes the id there, while its entry in the store
// stays.
void UserProgress::SetGameState(const std::string& id, std::shared_ptr<GameState> state) {
    if (state) {
        gameStates[id] = std::move(state);
    } else {
        gameStates.erase(id);
    }
}

void UserProgress::SaveGameState(const std::string& id) {
    auto it = gameStates.find(id);
    if (it == gameStates.end()) return;
    const GameState& state = *it->second;
    PrefStore::Current().SetString(id, state.ToJson());
    // GetField returns a copy, so it is taken once: begin and end from two separate calls would
    // belong to different vectors.
    const std::vector<int> field = state.GetField();
    // An empty board gives 0, since max_element would return the end iterator, which must not be
    // dereferenced.
    Statistics::Current().OnSaved(
        id, state.Score(), state.CoinsWon(),
        field.empty() ? 0 : *std::max_element(field.begin(), field.end()));
}

// Fills the caller's object and does not register it in the map. On false the object is unchanged,
// so the caller can go on with a new game.
bool UserProgress::LoadGameState(const std::string& id, GameState& state) {
    PrefStore& store = PrefStore::Current();
    if (!store.HasKey(id)) return false;
    std::string text = store.GetString(id);
    // Several parts of the game ask for the state at start; a bad text is reported to the first
    // and stays known as bad until the entry holds another text.
    auto known = unreadableTexts.find(id);
    if (known != unreadableTexts.end() && known->second == text) return false;
    if (state.ReadJson(text)) {
        // Forgetting the bad text once the entry reads well means that the same bad text would be
        // reported again if it came back.
        if (known != unreadableTexts.end()) unreadableTexts.erase(known);
        return true;
    }
    LogUnreadable(id);
    unreadableTexts[id] = std::move(text);
    return false;
}

namespace testing {

void ResetUserProgress() {
    UserProgress::Unload();
    Statistics::Unload();
}

// Install hands back the store it replaces, which is kept for the destructor. The records are
// dropped after the swap, so the next use loads from the new store.
ScopedProgressStore::ScopedProgressStore(std::unique_ptr<PrefStore> store)
    : previous(PrefStore::Install(store ? std::move(store) : std::make_unique<MemoryPrefStore>())) {
    ResetUserProgress();
}

ScopedProgressStore::~ScopedProgressStore() {
    // Drops what was loaded from the temporary store, so none of it is still in use once the
    // previous store is back.
    ResetUserProgress();
    PrefStore::Install(std::move(previous));
}

}  // namespace testing

}  // namespace quorvel
