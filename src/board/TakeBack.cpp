#include "board/TakeBack.h"

#include <algorithm>

#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "progress/UserProgress.h"

namespace quorvel::take_back {

namespace {

// The kept state as a take-back writes it, or why it cannot be one ("" when it can). Nothing,
// without a word, when the current state is no state to compare with.
std::string Restore(const std::string& earlier, const std::string& current, std::string& restored) {
    OrderedJson now = ParseJson(current);
    if (!now.is_object()) return "";
    OrderedJson before = ParseJson(earlier);
    if (!before.is_object()) return "is not a saved state";
    // The same kind of state: the same members, in the order the mode writes them.
    if (before.size() != now.size() ||
        !std::equal(before.items().begin(), before.items().end(), now.items().begin(),
                    [](const auto& a, const auto& b) { return a.key() == b.key(); }))
        return "does not hold the members of this mode's state";
    bool over = false;
    ReadJsonMember(before, "isGameOver", over);
    if (over) return "is of a finished game";
    if (before.contains("field") && before["field"].size() != now["field"].size())
        return "is of a board of another size";
    int best = 0, bestNow = 0;
    ReadJsonMember(before, "topScore", best);
    ReadJsonMember(now, "topScore", bestNow);
    before["topScore"] = std::max(best, bestNow);
    before["themeId"] = now["themeId"];
    restored = DumpJson(before);
    return "";
}

// The changes of a take-back, each one harmless to make again.
void Finish(const std::string& id, const std::string& state, int coins) {
    UserProgress& progress = UserProgress::Current();
    // Charged through the path every purchase takes; nothing more when it was charged before
    // the process ended.
    if (progress.Coins() != coins) progress.AddCoins(coins - progress.Coins());
    PrefStore& store = PrefStore::Current();
    store.SetString(id, state);
    progress.SetGameState(id, nullptr);
    store.DeleteKey(EarlierKey(id));
    store.DeleteKey(NoteKey);
}

// What a note holds; false for a note that cannot be finished.
bool ReadNote(std::string_view text, std::string& id, std::string& state, int& coins) {
    const OrderedJson note = ParseJson(text);
    coins = -1;
    if (note.is_object()) {
        ReadJsonMember(note, "mode", id);
        ReadJsonMember(note, "state", state);
        ReadJsonMember(note, "coins", coins);
    }
    return !id.empty() && !state.empty() && coins >= 0;
}

}  // namespace

std::string EarlierKey(const std::string& id) {
    return id + ".Earlier";
}

int Price() {
    int price = DefaultPrice;
    if (const OrderedJson* record = Resources::LoadJson("takeback"); record && record->is_object())
        ReadJsonMember(*record, "price", price);
    return std::max(price, 0);
}

void Keep(const std::string& id, const std::string& text) {
    if (!text.empty()) PrefStore::Current().SetString(EarlierKey(id), text);
}

void KeepStored(const std::string& id) {
    PrefStore& store = PrefStore::Current();
    if (store.HasKey(id)) Keep(id, store.GetString(id));
}

void Forget(const std::string& id) {
    PrefStore& store = PrefStore::Current();
    if (store.HasKey(EarlierKey(id))) store.DeleteKey(EarlierKey(id));
}

std::string Offered(const std::string& id) {
    PrefStore& store = PrefStore::Current();
    const std::string key = EarlierKey(id);
    if (!store.HasKey(key) || !store.HasKey(id)) return "";
    const std::string earlier = store.GetString(key);
    const std::string current = store.GetString(id);
    if (earlier == current) return "";
    // The controls ask every frame; the answer changes only with the two texts.
    static struct { std::string earlier, current, restored; } last;
    if (earlier == last.earlier && current == last.current) return last.restored;
    std::string restored;
    if (const std::string problem = Restore(earlier, current, restored); !problem.empty()) {
        Log::Error(id + ": the state kept to take the last move back " + problem +
                   "; it is dropped");
        store.DeleteKey(key);
        return "";
    }
    last = {earlier, current, restored};
    return restored;
}

bool Make(const std::string& id, int price) {
    const std::string restored = Offered(id);
    UserProgress& progress = UserProgress::Current();
    if (restored.empty() || price < 0 || progress.Coins() < price) return false;
    const int coins = progress.Coins() - price;
    OrderedJson note = OrderedJson::object();
    note["mode"] = id;
    note["state"] = restored;
    note["coins"] = coins;
    PrefStore::Current().SetString(NoteKey, DumpJson(note));
    Finish(id, restored, coins);
    return true;
}

bool IsReadableNote(std::string_view text) {
    std::string id, state;
    int coins = -1;
    return ReadNote(text, id, state, coins);
}

void FinishInterrupted() {
    PrefStore& store = PrefStore::Current();
    if (!store.HasKey(NoteKey)) return;
    std::string id, state;
    int coins = -1;
    if (!ReadNote(store.GetString(NoteKey), id, state, coins)) {
        Log::Error("The note of a take-back the game did not finish cannot be read; it is dropped");
        store.DeleteKey(NoteKey);
        return;
    }
    Log::Info(id + ": a take-back the game did not finish is finished now");
    Finish(id, state, coins);
}

}  // namespace quorvel::take_back
