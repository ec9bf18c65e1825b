#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/HookList.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tracked.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace engine {

class Store;
class Body;
class Camera;
class Canvas;
class CharacterController;
class Gui;
class InputRouter;
class Mesh;
class UiButton;

struct EngineConfig {
    float screenWidth = 1280, screenHeight = 720;
    std::uint64_t seed = 1;
};

// The engine: the live objects, the services, and one frame in a fixed order
// (docs/architecture.md).
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Services.
    Clock& time() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    Application& app() { return app_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    // The seed the run started from, for a higher layer's random stream of its own (draws from
    // it leave the game's own stream where it was).
    std::uint64_t seed() const { return seed_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Gui& gui() { return *gui_; }  // engine/gui/Gui.h
    Store& store();               // an in-memory store until one is attached
    void attachStore(Store* store) { store_ = store; }

    // State a higher layer keeps for one run (the ad kit's counts for the report): made empty on
    // first use and gone with the engine, so no run or test sees another's.
    template <class T>
    T& runState() {
        return state<T>();
    }
    // Reading it makes it too: an empty state is what a run starts with.
    template <class T>
    const T& runState() const {
        return state<T>();
    }

    // Button clicks taken so far, canvas and GUI buttons alike (a window plays a sound on each).
    std::uint64_t buttonClicks() const;

    float screenWidth() const { return width_; }
    float screenHeight() const { return height_; }
    void setScreenSize(float width, float height);

    // One observer of every event that enters the engine and of each frame's length (a
    // recording); null for none. It must outlive the engine or be unset first.
    void setObserver(EventObserver* observer) {
        observer_ = input_.observer_ = app_.observer_ = observer;
    }

    // Runs once per frame right before the main-thread queue is drained (the ad networks use it
    // to hand over everything due by then).
    void setBeforeDrain(std::function<void()> hook) { beforeDrain_ = std::move(hook); }

    // Objects. A new object is live at once, except while a scene is being built: then its
    // hooks wait until the whole scene exists.
    Object& createObject(std::string name, Object* parent = nullptr);
    // A copy of original and its subtree (components with their fields) at a world position.
    Object& copy(Object& original, Vec3 position, Quat rotation);
    // Marks for removal at the end of the frame, with its subtree.
    void destroy(Object& object);
    // Marks the object's root to survive scene loads.
    void keepAcrossLoads(Object& object);
    // Marks an object made during a build as a model for copy(): it stays asleep (no hooks, never
    // found) and goes with its scene.
    void makeTemplate(Object& object) { object.root()->template_ = true; }

    // Lookups walk the live objects; switched-off objects are never found.
    Object* find(std::string_view name) const;
    Object* findByTag(std::string_view tag) const;
    // Also finds switched-off objects (for tools and the scenario runner's expects).
    Object* findAny(std::string_view name) const;
    template <class T, class F>
    void forEachActive(F&& f) const {
        for (const auto& o : objects_)
            if (o->active())
                for (const auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) f(*t);
    }
    const std::vector<std::shared_ptr<Object>>& objects() const { return objects_; }

    // Components the frame visits by kind (kept by their own activation hooks).
    Tracked<Collider>& colliders() { return colliders_; }
    Tracked<Body>& bodies() { return bodies_; }
    Tracked<CharacterController>& controllers() { return controllers_; }
    Tracked<Camera>& cameras() { return cameras_; }
    Tracked<Mesh>& meshes() { return meshes_; }
    Tracked<UiButton>& buttons() { return buttons_; }
    // The canvases marked as a dialog, panel or screen over the scene that are up now.
    Tracked<Canvas>& dialogs() { return dialogs_; }

    // Changes with each scene built (a load, not a copy): a renderer knows a new scene by it.
    int sceneGeneration() const { return generation_; }

    // Tears down and removes every object (at the end of a run, while the services that
    // components unregister from still exist).
    void clear();

    // One frame of `seconds` unscaled time.
    void step(double seconds);

    // While a scene is being built: hooks of new objects are held back until endBuild().
    void beginBuild();
    void endBuild();
    // Removes objects made since beginBuild() without running any of their hooks.
    void abandonBuild();

  private:
    friend class Object;
    friend class Component;
    friend class SceneManager;
    friend class InputRouter;

    void objectActivated(Object& object);
    void objectDeactivated(Object& object);
    void componentActivated(Component& c);
    void componentDeactivated(Component& c);
    void componentAdded(Component& c);
    void tearDown(Object& object);
    void replaceScene(int generation);
    void removeDestroyed();
    void runFirstFrames();
    void runDelayedCalls();
    void runRoutines();
    void runPhysics();
    void runGui();
    void startRoutine(Component& owner, Routine routine);
    void scheduleCall(Component& owner, double delay, double period, std::function<void()> call);
    struct Call;
    void queueCall(Call call);
    // Keeps the hook lists true as a component's activation or first frame changes.
    void enlist(Component& c, bool framesToo);
    void unlist(Component& c);
    void hookIdled(Component& c, Hook hook, bool idle);
    HookList& hookList(Hook hook);
    static std::uint64_t walkKey(const Component& c);
    // Objects made from here on are not visited by a walk that starts now.
    std::uint64_t walkEnd() const { return nextObjectOrder_ << kSlotBits; }
    static constexpr int kSlotBits = 24;  // a component's place on its object in a walk key

    Clock clock_;
    SceneManager scenes_;
    Application app_;
    Input input_;
    Log log_;
    Random random_;
    std::uint64_t seed_;
    MainThreadQueue mainThread_;
    // Behind pointers so that a change to the GUI or the router rebuilds the engine, not every
    // component that includes this header.
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<Store> ownStore_;
    Store* store_ = nullptr;
    template <class T>
    T& state() const {
        std::shared_ptr<void>& slot = runStates_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> runStates_;
    float width_, height_;
    std::uint64_t clicks_ = 0;  // canvas buttons'
    std::function<void()> beforeDrain_;
    EventObserver* observer_ = nullptr;

    std::vector<std::shared_ptr<Object>> objects_;  // in creation order
    int generation_ = 0;                            // of the scene being built or live
    std::uint64_t nextObjectOrder_ = 0;
    int building_ = 0;
    std::size_t buildStart_ = 0;
    bool destroyPending_ = false;

    std::vector<Ref<Component>> firstFrames_;
    struct Call {
        double due;
        std::uint64_t order;
        double period;  // < 0: once
        Ref<Component> owner;
        std::function<void()> run;
    };
    std::vector<Call> calls_;     // a heap, the next due on top
    std::vector<Call> dueCalls_;  // scratch, reused every frame
    std::uint64_t callOrder_ = 0;
    struct RoutineSlot {
        Ref<Component> owner;
        Routine::Handle handle;
    };
    std::vector<RoutineSlot> routines_;

    // Zone and body pairs inside each other, by address; the weak handles tell whether both
    // still exist (pairs of removed objects go before any address is compared).
    struct Pair {
        const Object* zone;
        const Object* body;
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    struct PairHash {
        std::size_t operator()(const Pair& p) const {
            return std::hash<const void*>()(p.zone) * 31 + std::hash<const void*>()(p.body);
        }
    };
    struct Alive {
        std::weak_ptr<Object> zone, body;
    };
    std::unordered_map<Pair, Alive, PairHash> overlaps_;
    bool objectsRemoved_ = false;  // since the pairs were last checked
    // What zones are tested against each frame: every object with a body or a controller, its
    // last solid collider, and its bounds as of `epoch` (hooks run during the zone pass bump it).
    struct Contact {
        Object* object;
        Collider* shape = nullptr;
        unsigned epoch = 0;
        Collider::Bounds bounds;
        std::size_t pairs = 0;  // listed overlaps with this body
    };
    std::vector<Contact> contacts_;  // scratch, reused every frame
    std::uint64_t physicsPass_ = 0;  // counts physics passes; objects note theirs in contacts_
    Contact* contactOf(const Object& o) {
        return o.contactPass_ == physicsPass_ ? &contacts_[o.contactSlot_] : nullptr;
    }
    std::vector<ObjectRef> taps_;
    std::unique_ptr<InputRouter> router_;
    std::vector<Collider*> zoneScratch_;
    // The live components with each hook, in walk order; frame, late frame and GUI lists hold
    // only components whose first frame is done.
    HookList frameHooks_, lateFrameHooks_, guiHooks_, focusHooks_;
    Tracked<Collider> colliders_;
    Tracked<Body> bodies_;
    Tracked<CharacterController> controllers_;
    Tracked<Camera> cameras_;
    Tracked<Mesh> meshes_;
    Tracked<UiButton> buttons_;
    Tracked<Canvas> dialogs_;
};

}  // namespace engine
