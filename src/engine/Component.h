#pragma once
// Base of every behaviour bound to a view object. The engine calls the hooks:
// Awake and OnEnable while the object is created, Start at the next frame before any Update
// of that frame, Update every frame while enabled and active, OnDisable and OnDestroy when
// it is deactivated or destroyed.

#include "engine/Ref.h"

namespace quorvel {

class ViewObject;
class Engine;

class Component : public Trackable {
public:
    ~Component() override = default;

    ViewObject& Object() const { return *object_; }
    bool IsEnabled() const { return enabled_; }
    // Turns this one component on or off (OnEnable / OnDisable as the object allows).
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class ViewObject;
    friend class Engine;

    void MarkDeadFromOwner() { MarkDead(); }

    ViewObject* object_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;  // OnDestroy has run
};

}  // namespace quorvel
