/*
 * Pins down the order in which components get Awake, OnEnable, Start, Update, OnDisable and
 * OnDestroy, and the moment at which objects really disappear. The ordering tests build objects
 * whose probes append "name.hook" to a journal, advance the driver frame by frame and compare the
 * journal, clearing it so that a comparison covers one step. Ref handles tell whether an object
 * still exists once its plain reference may dangle. The last test needs no driver: it creates
 * engines directly and checks which one is current.
 */
#include <gtest/gtest.h>

#include "ProbeComponent.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace quorvel {
namespace {

using testing::Journal;
using testing::Probe;

// The builder holds the name by value, since it runs after this function has returned, but the
// journal by reference, so the journal must outlive the objects built.
ViewTemplate ProbeTemplate(Journal& journal, std::string name, bool withChild = false) {
    return {name, {}, [&journal, name, withChild](ViewObject& root) {
                root.AddComponent<Probe>(journal, name);
                if (withChild)
                    root.CreateChild(name + "Child").AddComponent<Probe>(journal, name + "Child");
            }};
}

TEST(Lifecycle, AwakeAndEnableInsideInstantiateStartNextFrameBeforeUpdate) {
    Journal journal;  // outlives the driver, whose engine records the last OnDestroy
    HeadlessDriver driver;
    Instantiate(ProbeTemplate(journal, "A", true));
    // Hooks go object by object: the parent is awake and enabled before the child's Awake.
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "AChild.Awake", "AChild.OnEnable"}));
    journal.clear();
    driver.Tick();
    // Start runs for both objects before the first Update of either, so an Update can rely on what
    // another object's Start has set up.
    EXPECT_EQ(journal, (Journal{"A.Start", "AChild.Start", "A.Update", "AChild.Update"}));
    journal.clear();
    driver.Tick();
    EXPECT_EQ(journal, (Journal{"A.Update", "AChild.Update"}));
}

TEST(Lifecycle, NameSetAfterInstantiateIsSeenByStart) {
    Journal journal;  // outlives the driver, whose engine records the last OnDestroy
    HeadlessDriver driver;
    std::string seen;
    ViewObject& o = Instantiate({"Template", {}, [&](ViewObject& root) {
                                     root.AddComponent<Probe>(journal, "P").onStart =
                                         [&](Probe& p) { seen = p.Object().Name(); };
                                 }});
    // Instantiate has already returned, so Awake is over; the new name is in time because Start
    // waits for the next frame.
    o.SetName("Merged");
    driver.Tick();
    EXPECT_EQ(seen, "Merged");
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    Journal journal;  // outlives the driver, whose engine records the last OnDestroy
    HeadlessDriver driver;
    bool spawned = false;
    Instantiate({"Spawner", {}, [&](ViewObject& root) {
                     root.AddComponent<Probe>(journal, "S").onUpdate = [&](Probe&) {
                         // The probe updates every frame; the flag keeps the second tick from
                         // spawning another object.
                         if (spawned) return;
                         spawned = true;
                         Instantiate(ProbeTemplate(journal, "New"));
                     };
                 }});
    journal.clear();
    driver.Tick();
    // Awake and OnEnable of the new object run inside S's Update, but it gets neither Start nor
    // Update in this frame.
    EXPECT_EQ(journal, (Journal{"S.Start", "S.Update", "New.Awake", "New.OnEnable"}));
    journal.clear();
    driver.Tick();
    // New.Start comes ahead of S.Update although S is older: the pending starts are done before
    // the updates begin.
    EXPECT_EQ(journal, (Journal{"New.Start", "S.Update", "New.Update"}));
}

TEST(Lifecycle, ObjectDestroyedInAwake) {
    Journal journal;  // outlives the driver, whose engine records the last OnDestroy
    HeadlessDriver driver;
    // Deferred: the object lives to the end of the frame, never starts.
    ViewObject& deferred = Instantiate({"D", {}, [&](ViewObject& root) {
                                            // The hook is assigned after AddComponent returns and
                                            // still takes effect, so Awake must not run until the
                                            // builder has finished.
                                            root.AddComponent<Probe>(journal, "D").onAwake =
                                                [](Probe& p) { ViewObject::Destroy(p.Object()); };
                                        }});
    Ref<ViewObject> deferredRef(deferred);
    EXPECT_TRUE(deferredRef);
    driver.Tick();
    EXPECT_FALSE(deferredRef);
    // Destroy leaves the object in place until the frame ends, so that frame still gives it Start
    // and Update before OnDisable and OnDestroy.
    EXPECT_EQ(journal, (Journal{"D.Awake", "D.OnEnable", "D.Start", "D.Update", "D.OnDisable",
                                "D.OnDestroy"}));

    // Immediate: gone before Instantiate returns; its sibling component never wakes.
    journal.clear();
    Instantiate({"I", {}, [&](ViewObject& root) {
                     root.AddComponent<Probe>(journal, "I1").onAwake = [](Probe& p) {
                         ViewObject::DestroyImmediate(p.Object());
                     };
                     root.AddComponent<Probe>(journal, "I2");
                 }});
    EXPECT_EQ(Scene::Find("I"), nullptr);
    // I1 was destroyed in Awake, before its OnEnable, so there is no OnDisable to match. I2 had
    // not woken and therefore gets no OnDestroy either.
    EXPECT_EQ(journal, (Journal{"I1.Awake", "I1.OnDestroy"}));
}

TEST(Lifecycle, DeferredDestroyWaitsForEndOfFrameImmediateDoesNot) {
    Journal journal;  // outlives the driver, whose engine records the last OnDestroy
    HeadlessDriver driver;
    ViewObject& a = Instantiate(ProbeTemplate(journal, "A", true));
    driver.Tick();
    journal.clear();
    Ref<ViewObject> ref(a);
    Ref<ViewObject> childRef(a.Child(0));
    ViewObject::Destroy(a);
    EXPECT_TRUE(ref);
    // The call itself runs no hooks; they wait for the tick below.
    EXPECT_TRUE(journal.empty());
    driver.Tick();
    // Still updated in the frame of the call; children's hooks before the parent's.
    EXPECT_EQ(journal, (Journal{"A.Update", "AChild.Update", "AChild.OnDisable", "AChild.OnDestroy",
                                "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);

    journal.clear();
    ViewObject& b = Instantiate(ProbeTemplate(journal, "B"));
    Ref<Probe> probe(b.GetComponent<Probe>());
    ViewObject::DestroyImmediate(b);
    EXPECT_FALSE(probe);
    // No frame passed, so Start is missing; OnDisable still pairs with OnEnable.
    EXPECT_EQ(journal, (Journal{"B.Awake", "B.OnEnable", "B.OnDisable", "B.OnDestroy"}));
}

TEST(Lifecycle, DelayedDestroyCountsScaledTimeFromTheNextFrame) {
    HeadlessDriver driver;
    ViewObject& o = Instantiate({"Effect", {}, nullptr});
    Ref<ViewObject> ref(o);
    ViewObject::Destroy(o, 0.5f);
    driver.RunFrames(29);  // 29/60 s
    EXPECT_TRUE(ref);
    // While time is held, frames pass without using up the delay: after 100 of them the count is
    // still 29/60 s, and a single frame after the release completes the 0.5 s. The release has to
    // give the same name as the hold.
    driver.GetEngine().HoldTime("test", true);
    driver.RunFrames(100);
    EXPECT_TRUE(ref);
    driver.GetEngine().HoldTime("test", false);
    driver.RunFrames(1);  // 30/60 s
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DeactivationStopsUpdatesAndStartWaitsForActivation) {
    Journal journal;  // outlives the driver, whose engine records the last OnDestroy
    HeadlessDriver driver;
    ViewObject& a = Instantiate(ProbeTemplate(journal, "A", true));
    journal.clear();
    a.SetActive(false);
    // Disabling goes from parent to child, the reverse of the order in which destruction runs its
    // hooks.
    EXPECT_EQ(journal, (Journal{"A.OnDisable", "AChild.OnDisable"}));
    journal.clear();
    driver.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    a.SetActive(true);
    driver.Tick();
    // Start appears here because the object was switched off before its first frame; activation
    // repeats OnEnable but not Awake.
    EXPECT_EQ(journal, (Journal{"A.OnEnable", "AChild.OnEnable", "A.Start", "AChild.Start",
                                "A.Update", "AChild.Update"}));
}

TEST(Lifecycle, ReloadSceneIsDeferredAndRebuildsTheScene) {
    Journal journal;  // outlives the driver, whose engine records the last OnDestroy
    HeadlessDriver driver;
    int builds = 0;
    driver.GetEngine().SetSceneBuilder([&] {
        ++builds;
        Instantiate(ProbeTemplate(journal, "Root"));
    });
    driver.GetEngine().LoadScene();
    // The rebuilt root has the same name, so this handle to the first one is what tells the two
    // apart.
    Ref<ViewObject> first(Scene::Find("Root"));
    Scene::ReloadScene();
    EXPECT_TRUE(first);
    driver.Tick();
    EXPECT_FALSE(first);
    // One build from LoadScene and one from the reload, which was carried out during the tick.
    EXPECT_EQ(builds, 2);
    EXPECT_NE(Scene::Find("Root"), nullptr);
}

TEST(Lifecycle, FindSkipsInactiveAndTagsCollectInTreeOrder) {
    HeadlessDriver driver;
    ViewObject& root = Instantiate({"Root", {}, [](ViewObject& r) {
                                        r.CreateChild("X").SetTag("T");
                                        ViewObject& hidden = r.CreateChild("Hidden");
                                        hidden.SetTag("T");
                                        hidden.SetActive(false);
                                        r.CreateChild("Y").SetTag("T");
                                    }});
    EXPECT_EQ(Scene::Find("Hidden"), nullptr);
    auto tagged = Scene::FindAllWithTag("T");
    // "Hidden" carries the tag as well, so a count of two shows that inactive objects are passed
    // over here too.
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->Name(), "X");
    EXPECT_EQ(tagged[1]->Name(), "Y");
    // The children start as X, Hidden, Y. Y is already last, so this changes nothing; moving X
    // next gives Hidden, Y, X.
    root.Child(2).SetAsLastSibling();
    root.Child(0).SetAsLastSibling();
    EXPECT_EQ(root.Child(2).Name(), "X");
    EXPECT_EQ(root.Child(0).SiblingIndex(), 0u);
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// A test that replaces its engine makes the new one before the old one goes.
TEST(EngineLifetime, EnginesMayEndInAnyOrderAndTheLatestLiveOneIsCurrent) {
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::Current(), second.get());
    // Ending an engine that is not current must leave the current one alone.
    first.reset();
    EXPECT_EQ(&Engine::Current(), second.get());
    second.reset();
    EXPECT_FALSE(Engine::HasCurrent());

    first = std::make_unique<Engine>();
    second = std::make_unique<Engine>();
    second.reset();
    // When the current engine ends, the older one that is still alive takes its place.
    EXPECT_EQ(&Engine::Current(), first.get());
    first.reset();
    EXPECT_FALSE(Engine::HasCurrent());
}

}  // namespace
}  // namespace quorvel
