#pragma once
// The engine: the scene tree under its root canvas, the frame, routines, animators and the
// draw list. One engine is current at a time (the latest constructed); the static helpers
// (Time, Scene, Instantiate, Destroy, Input::GetKeyDown) reach it.

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ViewObject.h"

namespace quorvel {

class Animator;

class Engine {
public:
    // Reference layout: the canvas scales so that this fits the window, unless the scene
    // chooses another (SetReferenceSize).
    static constexpr Point2 ReferenceSize{1080.0f, 1920.0f};

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- Scene ---
    ViewObject& Canvas() { return *canvas_; }
    // The builder creates the scene's objects (under the canvas); it runs on LoadScene and on
    // every reload.
    void SetSceneBuilder(std::function<void()> builder) { sceneBuilder_ = std::move(builder); }
    void LoadScene();
    // Deferred to the end of the frame.
    void ReloadScene() { reloadPending_ = true; }
    // The scene's layers, set by its builder; a layer that was not set is the canvas itself.
    void SetLayer(SceneLayer layer, ViewObject& object);
    ViewObject& Layer(SceneLayer layer);

    // --- Screen ---
    // Window size in pixels; the canvas becomes (size / factor) layout units scaled by factor,
    // factor = min(w / reference w, h / reference h).
    void SetScreenSize(Point2 pixels);
    Point2 ScreenSize() const { return screenSize_; }
    // The layout units that must fit the window: a scene that arranges itself differently for
    // a wide window asks for the size of that arrangement.
    void SetReferenceSize(Point2 units);
    Point2 CurrentReferenceSize() const { return referenceSize_; }
    float CanvasScale() const { return canvasScale_; }

    // --- Frame ---
    // One frame of this many real seconds (clamped to 1/3 s).
    void Tick(double realSeconds);
    Input& GetInput() { return input_; }

    // --- Time scale ---
    // Scaled time runs only while no reason to hold it holds (a locked mode, a minimised board,
    // the player's pause, an open panel): releasing one reason never unfreezes another.
    void HoldTime(const std::string& reason, bool held);
    bool IsTimeHeld(const std::string& reason) const { return timeHolds_.count(reason) != 0; }
    float TimeScale() const { return timeHolds_.empty() ? 1.0f : 0.0f; }
    // Keeps the loop ticking next frame although nothing else moves (a mode's per-frame tick).
    void RequestFrame() { frameRequested_ = true; }
    // Something moves or waits: routines, playing animators, pending starts, destroys, input.
    bool IsBusy() const;
    // Runs the routines of `root` and of the objects under it, and no others, to their ends
    // now: frame after frame of 1/60 s, without drawing, until none is left (or, for one that
    // never ends, after a minute of them). What they set off happens as and in the order it
    // would have, only at once. Time held for a pause or a panel does not hold them; the
    // clock, input, updates, animators and every other routine stay as they were. For a board
    // whose move must end before the program or the board does.
    void FinishRoutines(ViewObject& root);

    // --- Output ---
    ColorRgba clearColor{0.1f, 0.1f, 0.12f, 1.0f};
    void BuildDrawList(DrawList& out);

    // --- Time (read through Time::) ---
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    long frameCount = 0;

private:
    friend class ViewObject;
    friend class Component;
    friend class Animator;
    friend ViewObject& Instantiate(const ViewTemplate&, ViewObject*);

    void RegisterComponent(Component& component);
    void QueueStart(Component& component);
    void RegisterRoutine(std::shared_ptr<RoutineState> routine);
    void QueueDestroy(ViewObject& object, float seconds);
    void QueueLayout(ViewObject& object);
    void RegisterAnimator(Animator& animator);

    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    // Resumes the routines whose wait is over; only those of `root`'s objects when given, each
    // once, whatever the frame it last ran in.
    void ResumeRoutines(const ViewObject* root);
    bool HasRoutinesUnder(const ViewObject& root) const;
    void RunAnimators();
    void EndOfFrame();
    void ApplyLayouts();
    void DestroySceneObjects();

    std::unique_ptr<ViewObject> canvas_;
    std::function<void()> sceneBuilder_;
    bool reloadPending_ = false;
    bool frameRequested_ = false;
    std::array<Ref<ViewObject>, SceneLayerCount> layers_;
    std::set<std::string> timeHolds_;
    Point2 screenSize_{ReferenceSize};
    Point2 referenceSize_{ReferenceSize};
    float canvasScale_ = 1.0f;
    Input input_;

    std::vector<Ref<Component>> components_;  // creation order
    std::vector<Ref<Component>> startQueue_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Ref<Animator>> animators_;
    struct DelayedDestroy {
        Ref<ViewObject> object;
        double secondsLeft;
        long queuedFrame;  // the delay starts counting at the next frame
    };
    std::vector<DelayedDestroy> destroyQueue_;
    std::vector<Ref<ViewObject>> layoutQueue_;
};

}  // namespace quorvel
