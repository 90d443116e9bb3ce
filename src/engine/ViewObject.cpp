/*
 * Implements the tree of view objects: owning children and components, driving component
 * callbacks, computing layout and running routines. A tree can be built before it is live; Wake
 * then brings it to life, and whatever is added to a live object comes alive at once. Callbacks
 * may add or destroy things in the middle of a loop, so loops around them go by index and check a
 * Ref before touching the object again. Destruction runs hooks first, then turns Refs null, then
 * frees memory.
 */
#include "engine/ViewObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace quorvel {

ViewObject::ViewObject(std::string name) : name_(std::move(name)) {}

ViewObject::~ViewObject() {
    // Children go first, as their components may still look at this object.
    children_.clear();
    components_.clear();
}

void ViewObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // Before the object is live the component is only stored; Wake does the rest later.
    if (!live_) return;
    Engine& engine = Engine::Current();
    c.awake_ = true;
    engine.RegisterComponent(c);
    // Awake and OnEnable may destroy the component, and this Ref is how the lines after them find
    // out.
    Ref<Component> ref(c);
    c.Awake();
    if (!ref) return;
    if (activeInHierarchy_ && c.enabled_ && !c.onEnableCalled_) {
        // Set before the call, so a change of active state made inside OnEnable sees the component
        // as enabled and does not enable it twice.
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
    if (ref && !c.started_ && !c.startQueued_) engine.QueueStart(c);
}

// Marks the whole subtree live before the first Awake, then wakes objects parents first. Children
// created by those callbacks are not in the list; they are born live and their components wake in
// Attach.
void ViewObject::Wake() {
    std::vector<Ref<ViewObject>> subtree;
    auto collect = [&subtree](auto& self, ViewObject& o) -> void {
        o.live_ = true;
        subtree.emplace_back(o);
        for (auto& child : o.children_) self(self, *child);
    };
    collect(collect, *this);

    Engine& engine = Engine::Current();
    for (auto& objectRef : subtree) {
        // The size is read again each round because Awake may attach more components. Those have
        // been woken by Attach already, and the awake_ test skips them.
        for (size_t i = 0; objectRef && i < objectRef->components_.size(); ++i) {
            Component& c = *objectRef->components_[i];
            if (c.awake_) continue;
            c.awake_ = true;
            engine.RegisterComponent(c);
            Ref<Component> ref(c);
            c.Awake();
            if (!ref) continue;
            if (c.object_->activeInHierarchy_ && c.enabled_ && !c.onEnableCalled_) {
                c.onEnableCalled_ = true;
                c.OnEnable();
            }
            if (ref && !c.started_ && !c.startQueued_) engine.QueueStart(c);
        }
    }
}

ViewObject& ViewObject::CreateChild(std::string name, const LayoutRect& rect) {
    auto child = std::make_unique<ViewObject>(std::move(name));
    child->parent_ = this;
    child->rect_ = rect;
    // Taking over both flags spares the new child a Wake or a PropagateActive of its own.
    child->live_ = live_;
    child->activeInHierarchy_ = activeInHierarchy_;
    ViewObject& ref = *child;
    children_.push_back(std::move(child));
    NotifyChildrenChanged();
    return ref;
}

void ViewObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent, so its own flag alone decides.
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (parent_) parent_->NotifyChildrenChanged();
}

void ViewObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through this value, so an unchanged value ends the
    // walk. When a parent turns on, a child that is itself switched off stays off and its subtree
    // is not visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Ref<ViewObject> self(this);
    if (live_) {
        // Routines end before OnDisable is called, and turning the object on again does not bring
        // them back.
        if (!now) StopAllRoutines();
        for (size_t i = 0; self && i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (!c.awake_ || c.destroyed_) continue;
            if (!now && c.onEnableCalled_) {
                c.onEnableCalled_ = false;
                c.OnDisable();
            } else if (now && c.enabled_ && !c.onEnableCalled_) {
                c.onEnableCalled_ = true;
                c.OnEnable();
                if (!c.started_ && !c.startQueued_) Engine::Current().QueueStart(c);
            }
        }
    }
    // Children follow after this object's own components, and not at all if a callback destroyed
    // this object.
    for (size_t i = 0; self && i < children_.size(); ++i) children_[i]->PropagateActive(now);
}

void ViewObject::NotifyChildrenChanged() {
    if (live_ && Engine::HasCurrent()) Engine::Current().QueueLayout(*this);
}

// A root is not moved, as no parent owns it. The layout values stay as they are and are now
// measured against the new parent, so the object may land elsewhere on screen.
void ViewObject::SetParent(ViewObject& parent) {
    if (parent_ == &parent || !parent_) return;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership is taken out first; erasing the slot while it still held the pointer would destroy
    // this object.
    std::unique_ptr<ViewObject> self = std::move(*it);
    siblings.erase(it);
    parent_->NotifyChildrenChanged();
    parent_ = &parent;
    parent.children_.push_back(std::move(self));
    parent.NotifyChildrenChanged();
    // Last, so callbacks it triggers already see the new parent.
    PropagateActive(parent.activeInHierarchy_);
}

size_t ViewObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

// `index` is the place after the move: in A, B, C, D, moving A to 2 gives B, C, A, D. An index
// past the end means last.
void ViewObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    size_t from = SiblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    std::unique_ptr<ViewObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<long>(from));
    siblings.insert(siblings.begin() + static_cast<long>(index), std::move(self));
    parent_->NotifyChildrenChanged();
}

void ViewObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

// Searches each child's whole subtree before its next sibling, inactive objects included; the
// object itself is not tested.
ViewObject* ViewObject::FindChild(const std::string& name) const {
    for (auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (auto* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

// --- Layout ---

Point2 ViewObject::RectSize() const {
    if (!parent_) return rect_.sizeDelta;
    // Anchors 0 to 1 in a parent 200 wide with a sizeDelta of -20 give 180; equal anchors give
    // just sizeDelta. A root has nothing to stretch against and uses sizeDelta alone.
    return Scale(rect_.anchorMax - rect_.anchorMin, parent_->RectSize()) + rect_.sizeDelta;
}

Point2 ViewObject::RectMin() const {
    return -Scale(rect_.pivot, RectSize());
}

Affine2 ViewObject::LocalMatrix() const {
    Point2 pivotPosition = rect_.anchoredPosition;
    if (parent_) {
        Point2 parentSize = parent_->RectSize();
        Point2 parentMin = -Scale(parent_->rect_.pivot, parentSize);
        Point2 anchorAtPivot =
            rect_.anchorMin + Scale(rect_.anchorMax - rect_.anchorMin, rect_.pivot);
        // Pivot position in the parent's space, whose origin is the parent's pivot. With a parent
        // 200 wide, its pivot at 0.5, both anchors at 1 and an offset of -10, x is -100 + 200 - 10
        // = 90.
        pivotPosition = parentMin + Scale(anchorAtPivot, parentSize) + rect_.anchoredPosition;
    }
    // Applied right to left: scale and rotation act around the pivot, and only then is it moved
    // into place.
    return Affine2::Translate(pivotPosition) * Affine2::Rotate(rect_.localRotation) *
           Affine2::Scale({rect_.localScale.x, rect_.localScale.y});
}

Affine2 ViewObject::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

std::array<Point2, 4> ViewObject::GetWorldCorners() const {
    Affine2 m = WorldMatrix();
    Point2 size = RectSize();
    Point2 min = -Scale(rect_.pivot, size);
    return {m.Apply(min), m.Apply(min + Point2{0.0f, size.y}), m.Apply(min + size),
            m.Apply(min + Point2{size.x, 0.0f})};
}

Point2 ViewObject::Position() const {
    return WorldMatrix().Apply({0.0f, 0.0f});
}

void ViewObject::SetPosition(Point2 world) {
    Point2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world;
    Point2 current = LocalMatrix().Apply({0.0f, 0.0f});
    // Shifts the offset by the missing distance, so anchors and pivot stay as set. With the pivot
    // at 90, an offset of -10 and a target of 50, the offset becomes -50.
    rect_.anchoredPosition = rect_.anchoredPosition + (local - current);
}

Point2 ScreenPointToLocalPointInRectangle(const ViewObject& rect, Point2 screenPoint) {
    return rect.WorldMatrix().Inverse().Apply(screenPoint);
}

// --- Routines ---

void ViewObject::StartRoutine(Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    // The record owns the coroutine frame from here on, so returning early below frees it.
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = this;
    handle.promise().state = state.get();
    // An inactive object runs no routines: the routine is dropped without its first step.
    if (!activeInHierarchy_ || destroying_) return;
    // Finished records are dropped here, which keeps the list from growing with each start.
    std::erase_if(routines_, [](auto& r) { return r->Done(); });
    routines_.push_back(state);
    Engine& engine = Engine::Current();
    engine.RegisterRoutine(state);
    // While this is set, StopAllRoutines only marks the routine, since a coroutine may be
    // destroyed only while suspended. The local `state` keeps the record alive even if the first
    // step clears the list, and nothing after the resume touches this object, which that step may
    // have destroyed.
    state->running = true;
    handle.resume();
    state->running = false;
    state->waitFrame = engine.frameCount;
}

void ViewObject::StopAllRoutines() {
    for (auto& state : routines_) {
        state->stopped = true;
        if (!state->running && state->handle) {
            state->handle.destroy();
            // Cleared so that the record's destructor does not destroy the frame a second time.
            state->handle = {};
        }
    }
    routines_.clear();
}

size_t ViewObject::RunningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->Done(); }));
}

// --- Destruction ---

void ViewObject::Destroy(ViewObject& object, float seconds) {
    if (object.destroying_) return;
    // The object is only marked and queued here, and its callbacks do not run inside this call.
    object.destroyPending_ = true;
    Engine::Current().QueueDestroy(object, seconds);
}

void ViewObject::DestroyImmediate(ViewObject& object) {
    object.DestroyNow();
}

// Tells the subtree it is going while its memory still stands, children before parents. An enabled
// component gets OnDisable and then OnDestroy; one that was never awake gets neither. The flag is
// set first, so hooks can no longer start routines on this object or destroy it again.
void ViewObject::RunDestroyHooks() {
    destroying_ = true;
    Ref<ViewObject> self(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
    StopAllRoutines();
    for (size_t i = 0; self && i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.awake_ || c.destroyed_) continue;
        if (c.onEnableCalled_) {
            c.onEnableCalled_ = false;
            c.OnDisable();
        }
        // Set before the call, so OnDestroy comes once and later active changes pass this
        // component by.
        c.destroyed_ = true;
        c.OnDestroy();
    }
}

// Runs after the hooks, which can still use Refs to these objects, and before any destructor, so
// no Ref leads to a half-destroyed one.
void ViewObject::MarkSubtreeDead() {
    for (auto& child : children_) child->MarkSubtreeDead();
    for (auto& c : components_) c->MarkDeadFromOwner();
    MarkDead();
}

void ViewObject::DestroyNow() {
    // A root has no owner to be removed from and is left alone; an object already on its way out
    // is not destroyed twice.
    if (destroying_ || !parent_) return;
    RunDestroyHooks();
    // Routines started from the hooks must not outlive the object either.
    auto stopAll = [](auto& self, ViewObject& o) -> void {
        o.StopAllRoutines();
        for (auto& child : o.children_) self(self, *child);
    };
    stopAll(stopAll, *this);
    MarkSubtreeDead();
    ViewObject* parent = parent_;
    auto& siblings = parent->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Held locally so the object is out of its parent's list before destructors run. After the
    // reset `this` is gone, so it has to stay the last step.
    std::unique_ptr<ViewObject> self = std::move(*it);
    siblings.erase(it);
    parent->NotifyChildrenChanged();
    self.reset();
}

}  // namespace quorvel
