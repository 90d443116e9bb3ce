#pragma once
// Pointer events and the interfaces a component implements to receive them. An object
// "handles" an event when one of its enabled components implements the interface.

#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class ViewObject;

struct PointerEventData {
    Point2 position;            // now, world space
    Point2 pressPosition;       // where the pointer went down
    Point2 delta;               // since the previous pointer event
    Ref<ViewObject> hitObject;  // the object under the pointer now
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace quorvel
