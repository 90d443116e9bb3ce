#include "shell/SaveProblemNotice.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"

namespace quorvel {

void SaveProblemNotice::Start() {
    // A store that could not be opened reported so before anyone listened.
    OnProblemChanged();
    problemChanged =
        PrefStore::Current().SaveProblemChanged().Subscribe([this] { OnProblemChanged(); });
}

void SaveProblemNotice::OnProblemChanged() {
    const std::string& problem = PrefStore::Current().SaveProblem();
    if (line && !problem.empty()) {
        // The reason stands as a line of its own under the notice's heading.
        line->text = problem;
        line->text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
    }
    if (notice) notice->SetActive(!problem.empty());
    shownFor = 0.0f;
}

void SaveProblemNotice::Update() {
    if (!notice || !notice->ActiveSelf()) return;
    // Unscaled: a paused game still shows and then drops it.
    shownFor += Time::UnscaledDeltaTime();
    if (shownFor >= ShownSeconds) {
        notice->SetActive(false);
        return;
    }
    Engine::Current().RequestFrame();
}

}  // namespace quorvel
