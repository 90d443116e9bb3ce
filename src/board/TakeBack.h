#pragma once
// One step back: the state a mode saved before the player's last move is kept under a key of
// its own beside the mode's state ("<mode>.Earlier", in the mode's state form, unchanged), and
// a take-back writes it back in the mode's place, charges the price and forgets it, so only one
// step can be taken back. The best score stays as it stands (it was reached) and so does the
// chosen theme.
//
// The store commits every entry by itself, while a take-back changes three (the balance, the
// state, the earlier state). So it first writes all it will leave behind into a note of its own
// ("TakeBack") and then makes the changes from that note; a start that finds the note (the
// process was killed in between) makes them again from it. Each change is written so that
// making it twice leaves what making it once does, and a kill at any moment leaves the saves
// as they were before the take-back or as they are after it.

#include <string>
#include <string_view>

namespace quorvel {

class PrefStore;

namespace take_back {

inline constexpr const char* NoteKey = "TakeBack";
inline constexpr int DefaultPrice = 50;

// The store key of the state kept for the mode's take-back.
std::string EarlierKey(const std::string& id);

// The price in coins, from the assets' "takeback" record.
int Price();

// Keeps `text`, a state of the mode `id` as it was saved, as the state before its last move.
void Keep(const std::string& id, const std::string& text);
// Keeps the mode's state as it is stored now: called as the player commits to a move, before
// the move changes anything.
void KeepStored(const std::string& id);
// A new game: nothing of the last one can be taken back.
void Forget(const std::string& id);

// The state a take-back of the mode would write now: the kept state with the best score and
// the theme of the current one. Empty when there is none to take back: nothing kept, or the
// kept state is the current one (a move cut short by the end of the process). A kept state
// that is damaged (not an object of the current state's members, over, or of another board
// size) is dropped with one log line.
std::string Offered(const std::string& id);

// Takes the mode's last move back, charging `price` coins (0 when an advertisement paid): the
// restored state is written and the cached record dropped, so the mode reads it afresh when it
// is made again. False, changing nothing, when nothing is offered or the balance is short.
bool Make(const std::string& id, int price);

// Finishes a take-back that the end of the process cut short, from its note. Called as the
// game starts, before any mode reads its state; a note that cannot be read is dropped with one
// log line.
void FinishInterrupted();
// Whether FinishInterrupted can finish a take-back from this note.
bool IsReadableNote(std::string_view text);

}  // namespace take_back

}  // namespace quorvel
