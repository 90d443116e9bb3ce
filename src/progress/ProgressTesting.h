#pragma once
// Test support for code that uses the progress record: start every test from a fresh store and
// a record that has not been loaded yet.

#include <memory>

#include "engine/PrefStore.h"
#include "progress/Daily.h"

namespace quorvel::testing {

// Drops the loaded record and its cached states, and the statistics; the next Current() of
// each loads again from PrefStore::Current().
void ResetUserProgress();

// The date the game takes for the device's (none: the clock's again), so a test can let a day
// pass.
void SetToday(std::optional<daily::Date> date);

// For its lifetime: `store` (a fresh in-memory one by default) is the current store and the
// record is reloaded from it on first use. Afterwards the previous store is back and the record
// is dropped again.
class ScopedProgressStore {
public:
    explicit ScopedProgressStore(std::unique_ptr<PrefStore> store = nullptr);
    ~ScopedProgressStore();
    ScopedProgressStore(const ScopedProgressStore&) = delete;
    ScopedProgressStore& operator=(const ScopedProgressStore&) = delete;

    PrefStore& Store() { return PrefStore::Current(); }

private:
    std::unique_ptr<PrefStore> previous;
};

}  // namespace quorvel::testing
