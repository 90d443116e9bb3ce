#pragma once
// A clickable cell of a board, with a background image that the theme colours. The path mode
// uses it as is for its empty cells; numbered bricks and dice build on it. Its layout
// rectangle is its view object's (Object().Rect()).

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace quorvel {

class Brick : public Component, public PointerClickHandler {
public:
    // Raised with the brick itself on a tap.
    Event<Brick&> PointerClick;
    // The background image (editor-set).
    Ref<Image> sprite;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace quorvel
