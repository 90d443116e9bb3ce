/*
 * Writes the stored coin count into a text at the start and again on each progress update.
 */
#include "shell/CoinsCounter.h"

#include <string>

#include "engine/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

void CoinsCounter::Start() {
    label = GetComponent<Text>();
    if (!label) label = Object().AddComponent<Text>();
    Refresh();
    progressUpdate = UserProgress::Current().ProgressUpdate().Subscribe([this] { Refresh(); });
}

// The handler captures this component, so the subscription must not outlive it.
void CoinsCounter::OnDestroy() {
    progressUpdate.Reset();
}

void CoinsCounter::Refresh() {
    if (label) label->text = std::to_string(UserProgress::Current().Coins());
}

}  // namespace quorvel
