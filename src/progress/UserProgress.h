#pragma once
// The player's one persistent record: coins, bought items, part-payments and the mode played
// last. Every change is written through to the store at once and then announced. It is also the
// broker of the modes' saved states: each is read from its own store entry on first request,
// shared with whoever asks for it, and written back when asked.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Event.h"
#include "progress/GameState.h"
#include "progress/PurchaseProgress.h"

namespace quorvel {

class UserProgress {
    struct Token {
        explicit Token() = default;
    };

public:
    // The store entry of this record.
    static constexpr const char* StoreKey = "UserProgress";

    // The one record of the run, loaded from PrefStore::Current() on first use.
    static UserProgress& Current();
    // Drops the loaded record and its cached states (after the saves were replaced under it):
    // the next Current() reads the store again. Whoever listens to it must be gone first.
    static void Unload();
    // Whether the game reads `text` as this record (else it starts with a fresh one).
    static bool IsReadable(std::string_view text);

    // Only Current() makes one.
    explicit UserProgress(Token) {}
    UserProgress(const UserProgress&) = delete;
    UserProgress& operator=(const UserProgress&) = delete;

    int Coins() const { return coins; }
    void SetCoins(int value);
    // The one way to earn or spend coins: adds `delta` (negative to spend) as SetCoins does,
    // holding the balance within 0 … INT_MAX, so no award or charge can overflow it.
    void AddCoins(int delta);
    const std::string& CurrentGameId() const { return currentGameId; }
    void SetCurrentGameId(const std::string& value);
    // Where the current mode's game is kept: its id, or the day's key in a daily game.
    std::string CurrentStateKey() const;
    // The theme stored in the current mode's state; empty when that mode has no state.
    std::string CurrentThemeId();
    void SetCurrentThemeId(const std::string& value);

    bool IsItemPurchased(const std::string& item) const;
    void OnItemPurchased(const std::string& item);
    int GetItemPurchaseProgress(const std::string& item) const;
    void SetItemPurchaseProgress(const std::string& item, int value);

    // The state under `id` as kind K, or null. A cached state of another kind is replaced by a
    // new read of the stored text as K; without a stored entry the cache is left as it is.
    template <class K>
    std::shared_ptr<K> GetGameState(const std::string& id);
    // Caches `state` under `id` (a null state drops the entry); writes nothing.
    void SetGameState(const std::string& id, std::shared_ptr<GameState> state);
    // Writes the cached state under `id` to the store; nothing when none is cached.
    void SaveGameState(const std::string& id);
    // Writes this record to the store.
    void Save();

    Event<>& ProgressUpdate() { return progressUpdate; }

    // The saved form of this record.
    std::string ToJson() const;

private:
    static std::unique_ptr<UserProgress> Load();
    // Takes what `text` holds; false, leaving the record as it is, for text that is no record.
    bool Read(std::string_view text);
    // Reads the stored entry `id` into `state`; false when there is none or it is unreadable.
    bool LoadGameState(const std::string& id, GameState& state);
    void Announce();

    Event<> progressUpdate;
    std::map<std::string, std::shared_ptr<GameState>> gameStates;
    // Stored texts found unreadable, by key: each is reported once.
    std::map<std::string, std::string> unreadableTexts;
    int coins = 0;
    std::vector<std::string> purchasedItems;
    std::vector<PurchaseProgress> purchaseInProgress;
    std::string currentGameId;
};

template <class K>
std::shared_ptr<K> UserProgress::GetGameState(const std::string& id) {
    static_assert(std::is_base_of_v<GameState, K>, "a game state kind derives from GameState");
    if (id.empty()) return nullptr;
    if (auto it = gameStates.find(id); it != gameStates.end()) {
        if (auto state = std::dynamic_pointer_cast<K>(it->second)) return state;
    }
    auto state = std::make_shared<K>();
    if (!LoadGameState(id, *state)) return nullptr;
    gameStates[id] = state;
    return state;
}

}  // namespace quorvel
