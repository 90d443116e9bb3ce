/*
 * Drives the scene tree from frame to frame and flattens it into draw commands. Components,
 * routines, delayed destroys and layouts are entered in lists as they arise, and Tick works
 * through those lists in a fixed order. Most lists hold Refs, which are tested before use because
 * any hook may destroy objects; dead entries are swept out after the loops. Hooks may also add
 * entries while a list is being walked, so the loops either swap the list out first or go by
 * index. BuildDrawList reads the tree separately and changes nothing in it.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/Animator.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RectMask.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace quorvel {

namespace {
// Live engines in the order they were made; the latest is current. Engines may end in any
// order (a test replaces its engine before the old one is gone).
std::vector<Engine*>& Engines() {
    // Local to the function, so the list exists as soon as the first engine asks for it, even
    // during static initialisation.
    static std::vector<Engine*> engines;
    return engines;
}
Engine* current = nullptr;
// A frame longer than this is a stall (a debugger, a suspended laptop), not game time.
constexpr double MaxFrameSeconds = 1.0 / 3.0;
// Sums of frame times drift by a few ulps; a wait this close to its end is over.
constexpr double WaitEpsilon = 1e-6;
// FinishRoutines runs frames of this length, so that what waits for different lengths of time
// still happens in the order it would have; a minute of them is more than any chain of the
// game's waits takes, and only a routine that never ends meets it.
constexpr float FinishingFrameSeconds = 1.0f / 60.0f;
constexpr int MaxFinishingFrames = 60 * 60;

bool IsUnder(const ViewObject* object, const ViewObject& root) {
    for (; object; object = object->Parent())
        if (object == &root) return true;
    return false;
}
}  // namespace

// The canvas does not come from Instantiate, so it is marked live by hand. Zero anchors and pivot
// put its lower-left corner at the world origin, which makes world units screen pixels with y up.
// SetScreenSize writes to the canvas and so must follow its creation.
Engine::Engine() : canvas_(std::make_unique<ViewObject>("Canvas")) {
    Engines().push_back(this);
    current = this;
    canvas_->live_ = true;
    canvas_->rect_.anchorMin = canvas_->rect_.anchorMax = {0.0f, 0.0f};
    canvas_->rect_.pivot = {0.0f, 0.0f};
    SetScreenSize(ReferenceSize);
}

Engine::~Engine() {
    // Its objects' destroy hooks may reach the engine through Current().
    Engine* latest = current;
    // This engine is current while its objects go, then the earlier one is restored. With A and B
    // made in that order, ending A leaves B current; ending B instead makes A current again.
    current = this;
    DestroySceneObjects();
    std::erase(Engines(), this);
    current = latest != this ? latest : (Engines().empty() ? nullptr : Engines().back());
}

Engine& Engine::Current() {
    assert(current && "no engine");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::SetReferenceSize(Point2 units) {
    // Sizes of zero or less are refused because SetScreenSize divides by them.
    if (units == referenceSize_ || units.x <= 0.0f || units.y <= 0.0f) return;
    referenceSize_ = units;
    SetScreenSize(screenSize_);
}

void Engine::SetScreenSize(Point2 pixels) {
    screenSize_ = pixels;
    // The smaller ratio wins, so the whole reference area fits. For 1080 x 1920 units, a window of
    // 540 x 1920 pixels gives min(0.5, 1) = 0.5 and a canvas of 1080 x 3840 units.
    canvasScale_ = std::min(pixels.x / referenceSize_.x, pixels.y / referenceSize_.y);
    // A window without width or height would give 0, and the next line divides by the factor.
    if (canvasScale_ <= 0.0f) canvasScale_ = 1.0f;
    canvas_->rect_.sizeDelta = pixels / canvasScale_;
    canvas_->rect_.localScale = {canvasScale_, canvasScale_, 1.0f};
    QueueLayout(*canvas_);
}

void Engine::HoldTime(const std::string& reason, bool held) {
    // Reasons form a set, not a count: holding twice for the same reason is undone by one release.
    if (held)
        timeHolds_.insert(reason);
    else
        timeHolds_.erase(reason);
}

void Engine::SetLayer(SceneLayer layer, ViewObject& object) {
    layers_[static_cast<size_t>(layer)] = Ref<ViewObject>(object);
}

ViewObject& Engine::Layer(SceneLayer layer) {
    ViewObject* object = layers_[static_cast<size_t>(layer)].Get();
    return object ? *object : *canvas_;
}

void Engine::LoadScene() {
    DestroySceneObjects();
    // Whoever held time was part of the old scene.
    timeHolds_.clear();
    if (sceneBuilder_) sceneBuilder_();
}

void Engine::DestroySceneObjects() {
    while (canvas_->ChildCount() > 0) canvas_->Child(canvas_->ChildCount() - 1).DestroyNow();
    // What was still waiting to be destroyed belonged to the scene that has just gone.
    destroyQueue_.clear();
}

// --- Registration ---

void Engine::RegisterComponent(Component& component) {
    components_.emplace_back(component);
    if (auto* animator = dynamic_cast<Animator*>(&component)) animators_.emplace_back(*animator);
}

void Engine::QueueStart(Component& component) {
    // The flag keeps SetEnabled from queueing the component a second time; it stays set until
    // RunStarts calls Start.
    component.startQueued_ = true;
    startQueue_.emplace_back(component);
}

void Engine::RegisterRoutine(std::shared_ptr<RoutineState> routine) {
    routines_.push_back(std::move(routine));
}

void Engine::QueueDestroy(ViewObject& object, float seconds) {
    destroyQueue_.push_back({Ref<ViewObject>(object), static_cast<double>(seconds), frameCount});
}

void Engine::QueueLayout(ViewObject& object) {
    layoutQueue_.emplace_back(object);
}

// --- The frame ---
// The order of one frame is the contract every component relies on:
//   1. time advances (scaled by timeScale),
//   2. queued pointer and key input is dispatched,
//   3. Start of every component created since the last frame (creation order),
//   4. Update of every enabled component of every active object (creation order),
//   5. routines resume, then animators advance,
//   6. end of frame: due destroys, a pending scene reload, layout groups.
// Drawing is the back end's, after the tick.

void Engine::Tick(double realSeconds) {
    // Cleared before anything runs, so a request made during this frame still counts for the next.
    frameRequested_ = false;
    // A negative time becomes 0 and a stall of 2 s becomes 1/3 s.
    unscaledDeltaTime = static_cast<float>(std::clamp(realSeconds, 0.0, MaxFrameSeconds));
    deltaTime = unscaledDeltaTime * TimeScale();
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;

    input_.Dispatch(*canvas_);
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunAnimators();
    EndOfFrame();
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> queue;
    // Components created by a Start land in the emptied queue and so start in the next frame.
    queue.swap(startQueue_);
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c || c->started_) continue;
        if (!c->IsActiveAndEnabled()) {
            // Waits until its object is activated.
            startQueue_.push_back(ref);
            continue;
        }
        // Both flags change before the call, so a Start that switches its own component off and on
        // does not queue it again.
        c->started_ = true;
        c->startQueued_ = false;
        c->Start();
    }
}

void Engine::RunUpdates() {
    // The count is taken once: components added by an Update wait for the next frame. Going by
    // index survives the list growing meanwhile.
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i].Get();
        if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
}

void Engine::RunRoutines() {
    ResumeRoutines(nullptr);
}

void Engine::FinishRoutines(ViewObject& root) {
    // A routine may destroy the root itself; the loop tests this Ref before it touches `root`
    // again.
    const Ref<ViewObject> alive(root);
    const float frame = deltaTime;
    // Waits and any routine that reads Time::DeltaTime see the fixed step, so a wait of 0.05 s
    // ends in the third round. The real value is put back afterwards for the rest of the frame.
    deltaTime = FinishingFrameSeconds;
    for (int round = 0; round < MaxFinishingFrames && alive && HasRoutinesUnder(root); ++round)
        ResumeRoutines(&root);
    deltaTime = frame;
}

bool Engine::HasRoutinesUnder(const ViewObject& root) const {
    // Done is asked first, so the owner of a finished routine is not followed here.
    return std::any_of(routines_.begin(), routines_.end(),
                       [&root](const auto& r) { return !r->Done() && IsUnder(r->owner, root); });
}

void Engine::ResumeRoutines(const ViewObject* root) {
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer keeps the state alive and in place if the resumed code adds
        // routines and the list moves.
        std::shared_ptr<RoutineState> state = routines_[i];
        if (state->Done()) continue;
        // In a normal frame, a routine that already ran in it is skipped. FinishRoutines leaves
        // frameCount still, so with a root that test would block all rounds after the first.
        if (root ? !IsUnder(state->owner, *root) : state->waitFrame >= frameCount) continue;
        RoutineWait& wait = state->wait;
        bool ready = true;
        switch (wait.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame:
                break;
            case RoutineWait::Kind::Seconds:
                wait.seconds -= deltaTime;
                ready = wait.seconds <= WaitEpsilon;
                break;
            case RoutineWait::Kind::Until:
                // An empty predicate counts as fulfilled, or the routine would wait for good.
                ready = !wait.predicate || wait.predicate();
                break;
        }
        // Asked again because the predicate may have stopped the routine.
        if (!ready || state->Done()) continue;
        // Reset before resuming, since the routine sets its next wait while it runs; a reset
        // afterwards would wipe that out.
        wait = RoutineWait{};
        state->running = true;
        state->handle.resume();
        state->running = false;
        state->waitFrame = frameCount;
        // A coroutine may be destroyed only while suspended, so a stop that came during the resume
        // is carried out here, once control is back.
        if (state->stopped) {
            if (state->handle) state->handle.destroy();
            state->handle = {};
        } else if (state->handle.done()) {
            std::erase(state->owner->routines_, state);
        }
    }
    std::erase_if(routines_, [](auto& r) { return r->Done(); });
}

void Engine::RunAnimators() {
    size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].Get();
        // Animators on unscaled time keep moving while time is held, when deltaTime is 0.
        if (a && a->IsActiveAndEnabled())
            a->Advance(a->unscaledTime ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(animators_, [](auto& a) { return !a; });
}

void Engine::EndOfFrame() {
    // Destroys queued while destroying run in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        DelayedDestroy& entry = destroyQueue_[i];
        if (!entry.object) continue;
        // A delay queued in frame 10 first shrinks in frame 11. A delay of 0 is already over, so
        // that object goes at the end of the frame that queued it.
        if (entry.queuedFrame < frameCount) entry.secondsLeft -= deltaTime;
        if (entry.secondsLeft > WaitEpsilon) continue;
        // The entry is emptied before DestroyNow, whose hooks may queue more and move the list,
        // leaving `entry` dangling. An object queued twice is skipped the second time, as its Ref
        // is then empty.
        Ref<ViewObject> object = entry.object;
        entry.object.Reset();
        object->DestroyNow();
    }
    std::erase_if(destroyQueue_, [](auto& e) { return !e.object; });

    if (reloadPending_) {
        // Cleared first, so a reload asked for by the builder itself waits for the next frame.
        reloadPending_ = false;
        LoadScene();
    }
    // Layouts come after destroys and a reload, so groups arrange the children that remain and a
    // new scene is laid out before it is drawn.
    ApplyLayouts();
    std::erase_if(components_, [](auto& c) { return !c; });
}

void Engine::ApplyLayouts() {
    std::vector<Ref<ViewObject>> queue;
    // Layouts queued by an Apply wait for the next frame's end, and IsBusy reports them until
    // then.
    queue.swap(layoutQueue_);
    for (auto& ref : queue) {
        if (!ref) continue;
        if (auto* group = ref->GetComponent<LayoutGroup>()) group->Apply();
    }
}

bool Engine::IsBusy() const {
    if (frameRequested_ || reloadPending_ || input_.HasQueuedEvents()) return true;
    if (!destroyQueue_.empty() || !layoutQueue_.empty()) return true;
    for (auto& r : routines_)
        if (!r->Done()) return true;
    for (auto& a : animators_)
        if (a && a->IsActiveAndEnabled() && a->IsPlaying()) return true;
    // Starts of inactive components do not count, or one hidden object would keep the loop running
    // for good.
    for (auto& c : startQueue_)
        if (c && c->IsActiveAndEnabled()) return true;
    return false;
}

// --- Draw list ---

namespace {
void AppendObject(const ViewObject& object, const Affine2& parentWorld, float parentAlpha,
                  const std::optional<ClipBox>& parentClip, std::vector<DrawCommand>& out) {
    if (!object.ActiveInHierarchy()) return;
    Affine2 world = parentWorld * object.LocalMatrix();
    float alpha = parentAlpha * object.groupAlpha;
    // Matrix, alpha and clip all pass from parent to child. Alphas multiply: a group at 0.5 inside
    // another at 0.5 draws at 0.25.
    const std::optional<ClipBox> clip = ClipOf(object, world, parentClip);
    // Nothing of the subtree can show.
    if (clip && clip->Empty()) return;
    if (alpha > 0.0f) {
        Point2 size = object.RectSize();
        // The local origin is the pivot: a 100 x 40 rectangle with pivot (0.5, 0.5) runs from
        // (-50, -20) to (50, 20).
        Point2 min = -Scale(object.Rect().pivot, size);
        std::array<Point2, 4> corners{world.Apply(min), world.Apply(min + Point2{0.0f, size.y}),
                                      world.Apply(min + size),
                                      world.Apply(min + Point2{size.x, 0.0f})};
        for (auto& c : object.Components()) {
            auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            // Marks where this graphic's commands begin, so the clipping below leaves earlier ones
            // alone.
            const size_t first = out.size();
            graphic->AppendDraw(corners, size, alpha, out);
            if (!clip) continue;
            // Commands wholly outside the clip are dropped here rather than sent to the back end.
            auto outside = [&clip](const DrawCommand& command) {
                return ClipBox::Intersect(*clip, ClipBox::Around(command.corners)).Empty();
            };
            out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                                     outside),
                      out.end());
            for (size_t i = first; i < out.size(); ++i) out[i].clip = clip;
        }
    }
    // Children follow the object's own graphics and therefore draw on top of them, later siblings
    // above earlier ones.
    for (size_t i = 0; i < object.ChildCount(); ++i)
        AppendObject(object.Child(i), world, alpha, clip, out);
}
}  // namespace

void Engine::BuildDrawList(DrawList& out) {
    out.clearColor = clearColor;
    // Clearing keeps the vector's capacity, so a list passed in again each frame seldom needs to
    // allocate.
    out.commands.clear();
    AppendObject(*canvas_, Affine2{}, 1.0f, std::nullopt, out.commands);
}

// --- Static helpers ---

float Time::DeltaTime() {
    return Engine::Current().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().unscaledDeltaTime;
}
double Time::ScaledTime() {
    return Engine::Current().time;
}
double Time::UnscaledTime() {
    return Engine::Current().unscaledTime;
}
float Time::TimeScale() {
    return Engine::Current().TimeScale();
}
void Time::HoldTime(const std::string& reason, bool held) {
    Engine::Current().HoldTime(reason, held);
}
long Time::FrameCount() {
    return Engine::Current().frameCount;
}

namespace {
template <typename Match>
void Collect(ViewObject& object, Match&& match, std::vector<ViewObject*>& out, bool firstOnly) {
    // Depth first, each parent before its children. The starting object itself is not tested, and
    // an inactive child hides its whole subtree. With `firstOnly`, `out` must start empty, because
    // a filled one is what stops the outer calls.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        ViewObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        if (match(child)) {
            out.push_back(&child);
            if (firstOnly) return;
        }
        Collect(child, match, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

ViewObject* Scene::Find(const std::string& name) {
    std::vector<ViewObject*> found;
    Collect(
        Engine::Current().Canvas(), [&](ViewObject& o) { return o.Name() == name; }, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<ViewObject*> Scene::FindAllWithTag(const std::string& tag) {
    std::vector<ViewObject*> found;
    Collect(
        Engine::Current().Canvas(), [&](ViewObject& o) { return o.Tag() == tag; }, found, false);
    return found;
}

void Scene::ReloadScene() {
    Engine::Current().ReloadScene();
}

ViewObject& Scene::Layer(SceneLayer layer) {
    return Engine::Current().Layer(layer);
}

ViewObject& Instantiate(const ViewTemplate& viewTemplate, ViewObject* parent) {
    ViewObject& host = parent ? *parent : Engine::Current().Canvas();
    auto child = std::make_unique<ViewObject>(viewTemplate.name);
    // Parent, rectangle and active state are set before build runs, so build finds the object in
    // its place in the tree. Wake follows, when everything build adds is there, and the host hears
    // of the new child last.
    child->parent_ = &host;
    child->rect_ = viewTemplate.rect;
    child->activeInHierarchy_ = host.activeInHierarchy_;
    ViewObject& object = *child;
    host.children_.push_back(std::move(child));
    if (viewTemplate.build) viewTemplate.build(object);
    object.Wake();
    host.NotifyChildrenChanged();
    return object;
}

// --- Component ---

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or after destruction only the flag changes; no hook runs.
    if (!awake_ || destroyed_) return;
    if (enabled && object_->ActiveInHierarchy() && !onEnableCalled_) {
        // Set before the hook, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        onEnableCalled_ = true;
        OnEnable();
        // Covers a component that was disabled when its object was created: its Start is queued
        // the first time it is enabled.
        if (!started_ && !startQueued_) Engine::Current().QueueStart(*this);
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return awake_ && enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}

}  // namespace quorvel
