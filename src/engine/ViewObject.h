#pragma once
// A node of the scene tree: name, tag, active flag, parent, ordered children (sibling order is
// draw order, later on top), one layout rectangle and the components it owns.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutRect.h"
#include "engine/Routine.h"
#include "engine/ViewTemplate.h"

namespace quorvel {

class Engine;

class ViewObject : public Trackable {
public:
    explicit ViewObject(std::string name);
    ~ViewObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Multiplies the alpha of everything drawn in this subtree (animated "alpha").
    float groupAlpha = 1.0f;

    // --- Tree ---
    ViewObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    ViewObject& Child(size_t index) const { return *children_[index]; }
    // Creates an empty child as the last sibling. On a live object its components wake as
    // they are added; inside a template build they wake when Instantiate finishes.
    ViewObject& CreateChild(std::string name, const LayoutRect& rect = {});
    // Moves this object under another parent, keeping its local layout values.
    void SetParent(ViewObject& parent);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // The child with this name, searching depth first; nullptr when none.
    ViewObject* FindChild(const std::string& name) const;

    // --- Components ---
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const ViewObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- Layout ---
    LayoutRect& Rect() { return rect_; }
    const LayoutRect& Rect() const { return rect_; }
    // Size of the rectangle in its own layout units.
    Point2 RectSize() const;
    // The rectangle in local space: (x, y) = -pivot × size, (w, h) = size.
    Point2 RectMin() const;
    // Local transform within the parent's space (the parent's pivot at the origin).
    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Point2, 4> GetWorldCorners() const;
    // World position of the pivot.
    Point2 Position() const;
    void SetPosition(Point2 world);

    // --- Routines ---
    // Runs the routine's first step now; it then runs on this object until it ends, the object
    // stops its routines, is deactivated or is destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    size_t RunningRoutineCount() const;

    // --- Creation and destruction ---
    // Destroys at the end of the current frame, or after that many seconds of scaled time.
    static void Destroy(ViewObject& object, float seconds = 0.0f);
    static void DestroyImmediate(ViewObject& object);
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend ViewObject& Instantiate(const ViewTemplate&, ViewObject*);

    void Attach(std::unique_ptr<Component> component);
    void Wake();  // Awake + OnEnable for every component of the subtree (pre-order)
    void PropagateActive(bool parentActive);
    void NotifyChildrenChanged();
    void DestroyNow();
    void RunDestroyHooks();
    void MarkSubtreeDead();

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // its components have woken
    bool destroyPending_ = false;
    bool destroying_ = false;
    ViewObject* parent_ = nullptr;
    std::vector<std::unique_ptr<ViewObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    LayoutRect rect_;
};

// Builds the template's tree under the parent (the scene's canvas when none), then runs Awake
// and OnEnable on every component before returning.
ViewObject& Instantiate(const ViewTemplate& viewTemplate, ViewObject* parent = nullptr);

// Inverse of the rectangle's world transform applied to a screen point (the canvas is drawn
// in screen space, there is no camera).
Point2 ScreenPointToLocalPointInRectangle(const ViewObject& rect, Point2 screenPoint);

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace quorvel
