#pragma once
// Tells the player when progress stops being saved (under the notice's heading, "Progress
// can't be saved", the reason: "The disk is full"), once each time saving starts to fail, for a
// few seconds; it goes as soon as saving works again. The store logs the fault; this is what
// the player sees of it.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace quorvel {

class Text;
class ViewObject;

class SaveProblemNotice : public Component {
public:
    static constexpr float ShownSeconds = 6.0f;

    // Shown while the notice is up.
    Ref<ViewObject> notice;
    // The reason.
    Ref<Text> line;

protected:
    void Start() override;
    void Update() override;

private:
    void OnProblemChanged();

    Subscription problemChanged;
    float shownFor = 0.0f;
};

}  // namespace quorvel
