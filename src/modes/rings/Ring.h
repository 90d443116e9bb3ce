#pragma once
// One ring of a rings cell: an image in the ring's colour, with the colour's mark drawn on the
// ring a few times over, so that a player who cannot tell two hues apart can still tell two
// rings apart. The ring is coloured, blanked or faded; how the colouring and the fade look is
// the template's animations ("SetColor", "Fade").

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class Ring : public Component {
public:
    static constexpr const char* fadeTrigger = "Fade";
    static constexpr const char* colorTrigger = "SetColor";

    // Taken from the ring's own view object when it is made.
    Ref<Image> image;
    Ref<Animator> animator;
    // Editor-set: the images that draw the colour's mark on the ring.
    std::vector<Ref<Image>> marks;

    void SetColor(ColorRgba color);
    // The mark of the colour the ring now shows.
    void SetMark(const std::string& sprite, ColorRgba color);
    // Blanks the ring and its marks; no animation.
    void Clear();
    void Fade();

protected:
    void Awake() override;

private:
    void SetTrigger(const char* trigger);
};

}  // namespace quorvel
