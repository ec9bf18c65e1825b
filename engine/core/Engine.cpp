/*
 * Holds the objects in creation order, decides when their component hooks run, and steps the frame
 * through a fixed sequence. Activation goes through objectActivated() or componentAdded() to
 * componentActivated(), which puts a component on the hook lists that step() later walks. Objects
 * made between beginBuild() and endBuild() sleep until the outermost endBuild() wakes them, so a
 * scene or copy() can be completed before its hooks run. Delayed calls and routines refer to their
 * owners by handles that read null once the owner is gone, and are then dropped. destroy() marks
 * an object, and the last stage of step() tears it down and erases it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/InputRouter.h"
#include "engine/gui/Gui.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"

namespace engine {

namespace {
// Due times are sums of frame steps; this keeps a call due at exactly t from slipping a frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// scenes_ and router_ are handed the engine while it is still under construction: members are
// built in declaration order, so those declared after each of them do not exist yet when its
// constructor runs.
Engine::Engine(EngineConfig config)
    : scenes_(*this),
      random_(config.seed),
      seed_(config.seed),
      gui_(std::make_unique<Gui>()),
      width_(config.screenWidth),
      height_(config.screenHeight),
      router_(std::make_unique<InputRouter>(*this)) {
    gui_->setScreen(width_, height_);
}

std::uint64_t Engine::buttonClicks() const {
    return clicks_ + gui_->clicks();
}

// Teardown hooks must run while the members still exist. The tracked lists and hook lists are
// declared after objects_, so implicit destruction would end them before the objects.
Engine::~Engine() {
    clear();
}

// The size is read again on each turn, so an object that a teardown hook creates is appended and
// torn down as well.
void Engine::clear() {
    // Every object still listed has not been torn down yet.
    for (std::size_t i = 0; i < objects_.size(); ++i) tearDown(*objects_[i]);
    // A suspended routine's frame is freed by hand here, before objects_ is cleared, so that
    // destructors of its locals run while the components still exist.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
    objects_.clear();
    // overlaps_ is keyed by address. The flag makes the next zone pass drop pairs of vanished
    // objects before a new object at a reused address could match one.
    objectsRemoved_ = true;
}

// An attached store wins. Otherwise one in-memory store is made on first use and kept, so repeated
// calls see the same contents.
Store& Engine::store() {
    if (store_) return *store_;
    if (!ownStore_) ownStore_ = std::make_unique<Store>();
    return *ownStore_;
}

void Engine::setScreenSize(float width, float height) {
    width_ = width;
    height_ = height;
    gui_->setScreen(width, height);
}

// ---- objects and their hooks ------------------------------------------------------------

Object& Engine::createObject(std::string name, Object* parent) {
    auto object = std::make_shared<Object>(*this, std::move(name));
    object->sceneGeneration_ = generation_;
    // Orders only grow, so objects_ stays sorted by them and the hook walks, keyed by order,
    // follow creation order.
    object->order_ = nextObjectOrder_++;
    objects_.push_back(object);
    if (parent) {
        object->parent_ = parent;
        // Children are plain pointers and objects_ holds the ownership, so whoever removes a child
        // from a surviving parent must also erase it from this list.
        parent->children_.push_back(object.get());
    }
    // During a build the object stays asleep, and endBuild() does this waking instead. Outside
    // one, it starts active unless its parent is inactive.
    if (!building_) {
        object->woken_ = true;
        object->refreshActive(parent ? parent->active_ : true);
    }
    return *object;
}

// Builds nest. The outermost call alone records where the new objects start and moves the
// generation; a copy() made during a load just raises building_ from 1 to 2.
void Engine::beginBuild() {
    if (building_++ == 0) {
        buildStart_ = objects_.size();
        ++generation_;
    }
}

// Works in three passes over the new range: mark what may wake (trees under a template root stay
// asleep), activate, then call onBuilt(). The end is fixed beforehand because objects that hooks
// create from here on wake by themselves in createObject().
void Engine::endBuild() {
    if (--building_ > 0) return;
    const std::size_t end = objects_.size();
    for (std::size_t i = buildStart_; i < end; ++i)
        objects_[i]->woken_ = !objects_[i]->root()->template_;
    // Wake each new root; the walk reaches its subtree in order.
    for (std::size_t i = buildStart_; i < end; ++i) {
        Object& o = *objects_[i];
        if (!o.woken_) continue;
        // Covers roots and children attached to a parent that is already active. A child under an
        // inactive parent is left for the day that parent is activated.
        if (!o.parent_ || o.parent_->active_) o.refreshActive(true);
    }
    for (std::size_t i = buildStart_; i < end && i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (!o.woken_ || o.destroyed_) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) o.components_[k]->onBuilt();
    }
}

// Ends all nesting levels at once. The objects are dropped without tearDown(), so not even
// onTeardown() runs.
void Engine::abandonBuild() {
    building_ = 0;
    for (std::size_t i = buildStart_; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        // Objects of this build are not woken yet, so a woken parent is one that was there before
        // and stays; its child pointer would dangle after the resize.
        if (o.parent_ && o.parent_->woken_) std::erase(o.parent_->children_, &o);
    }
    objects_.resize(buildStart_);
    objectsRemoved_ = true;
}

// onCreate() comes at a component's first activation, even if the component is disabled. A hook
// may switch the object or the component, so the flags are read again after each call, and the
// loop stops once the object is off.
void Engine::objectActivated(Object& o) {
    for (std::size_t i = 0; i < o.components_.size() && o.active_; ++i) {
        Component& c = *o.components_[i];
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
        }
        if (c.enabled_ && o.active_ && !c.activated_) componentActivated(c);
    }
}

void Engine::objectDeactivated(Object& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        if (o.components_[i]->activated_) componentDeactivated(*o.components_[i]);
}

// The flag and the lists are set before onActivate(), so a hook that disables its own component
// finds a consistent state to undo. Frame-time hooks are listed at once only if the first frame
// was done in an earlier activation.
void Engine::componentActivated(Component& c) {
    c.activated_ = true;
    enlist(c, c.firstFrameDone_);
    c.onActivate();
    // The pending flag keeps a component that goes on, off and on again before its first frame
    // from being queued twice.
    if (!c.firstFrameDone_ && !c.firstFramePending_) {
        c.firstFramePending_ = true;
        firstFrames_.push_back(c.object_->refTo(&c));
    }
}

void Engine::componentDeactivated(Component& c) {
    c.activated_ = false;
    unlist(c);
    c.onDeactivate();
}

// The object's order fills the high bits and the slot the low 24, so an object's components sort
// together, in slot order. Order 2 and slot 3 give 2 * 16777216 + 3 = 33554435. A slot must stay
// below 16777216 or it would spill into the order.
std::uint64_t Engine::walkKey(const Component& c) {
    return (c.object_->order_ << kSlotBits) | c.slot_;
}

void Engine::enlist(Component& c, bool framesToo) {
    const std::uint64_t key = walkKey(c);
    const std::uint8_t hooks = c.hooks_ & ~c.idleHooks_;
    if (hooks & FocusHook) focusHooks_.insert(c, key);
    if (!framesToo) return;
    if (hooks & FrameHook) frameHooks_.insert(c, key);
    if (hooks & LateFrameHook) lateFrameHooks_.insert(c, key);
    if (hooks & GuiHook) guiHooks_.insert(c, key);
}

// Mirrors enlist(): the key, the hook mask and the first-frame condition must agree between the
// two, or a list would keep a pointer to a component that is off.
void Engine::unlist(Component& c) {
    const std::uint64_t key = walkKey(c);
    const std::uint8_t hooks = c.hooks_ & ~c.idleHooks_;
    if (hooks & FocusHook) focusHooks_.remove(key);
    if (!c.firstFrameDone_) return;
    if (hooks & FrameHook) frameHooks_.remove(key);
    if (hooks & LateFrameHook) lateFrameHooks_.remove(key);
    if (hooks & GuiHook) guiHooks_.remove(key);
}

HookList& Engine::hookList(Hook hook) {
    switch (hook) {
        case FrameHook:
            return frameHooks_;
        case LateFrameHook:
            return lateFrameHooks_;
        case GuiHook:
            return guiHooks_;
        default:
            return focusHooks_;
    }
}

// Changes the list alone. enlist() and unlist() read c.idleHooks_, so that mask has to match
// before the component is next switched.
void Engine::hookIdled(Component& c, Hook hook, bool idle) {
    // Listed as enlist() lists: while activated, and frame-time hooks once the first frame is done.
    if (!(c.hooks_ & hook) || !c.activated_ || (hook != FocusHook && !c.firstFrameDone_)) return;
    if (idle)
        hookList(hook).remove(walkKey(c));
    else
        hookList(hook).insert(c, walkKey(c));
}

// On an inactive object, which includes one still being built, nothing happens here;
// objectActivated() creates the component later.
void Engine::componentAdded(Component& c) {
    Object& o = *c.object_;
    if (!o.active_) return;
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && o.active_ && !c.activated_) componentActivated(c);
}

// Deactivation hooks come first and already see the object as inactive. onTeardown() goes to
// components that had onCreate(). Children are not visited, so callers go through all affected
// objects themselves.
void Engine::tearDown(Object& o) {
    if (o.active_) {
        o.active_ = false;
        objectDeactivated(o);
    }
    o.destroyed_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        if (o.components_[i]->created_) o.components_[i]->onTeardown();
}

// Marks the whole subtree but leaves it active, so its hooks go on running until removeDestroyed()
// at the end of the step.
void Engine::destroy(Object& object) {
    object.destroyed_ = true;
    destroyPending_ = true;
    for (Object* c : object.children_) destroy(*c);
}

void Engine::keepAcrossLoads(Object& object) {
    object.root()->keep_ = true;
}

// Old and new scene share objects_ at this point, told apart by generation. All teardown hooks run
// before anything is erased, so they can still reach other objects of the old scene.
void Engine::replaceScene(int generation) {
    router_->dropPointers();
    // Tear down everything of earlier scenes that is not kept, then forget it.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (o.sceneGeneration_ < generation && !o.kept()) tearDown(o);
    }
    // Everything removed came before the scene being built.
    buildStart_ -= std::erase_if(objects_, [&](const std::shared_ptr<Object>& o) {
        return o->sceneGeneration_ < generation && !o->kept();
    });
    objectsRemoved_ = true;
}

void Engine::removeDestroyed() {
    if (!destroyPending_) return;
    // Cleared before the hooks run, so a destroy() made by a teardown hook sets it again.
    destroyPending_ = false;
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->destroyed_) tearDown(*objects_[i]);
    // Unlinking matters just for parents that survive; a destroyed parent goes away together with
    // its child list.
    for (auto& o : objects_)
        if (o->destroyed_ && o->parent_ && !o->parent_->destroyed_)
            std::erase(o->parent_->children_, o.get());
    std::erase_if(objects_, [](const std::shared_ptr<Object>& o) { return o->destroyed_; });
    objectsRemoved_ = true;
}

namespace {
// References into the copied subtree lead to the copies; others stay as they were.
FieldValue remapped(const FieldValue& value, const std::map<const Object*, Object*>& objects,
                    const std::map<const Component*, Component*>& components) {
    if (auto* o = std::get_if<ObjectRef>(&value.value)) {
        // A null reference is not a key of the map either, so it is returned unchanged.
        auto it = objects.find(o->get());
        return it == objects.end() ? value : FieldValue{it->second->ref()};
    }
    if (auto* c = std::get_if<Ref<Component>>(&value.value)) {
        auto it = components.find(c->get());
        if (it == components.end()) return value;
        return FieldValue{it->second->object().refTo(it->second)};
    }
    if (auto* list = std::get_if<FieldList>(&value.value)) {
        FieldList out;
        for (const auto& item : *list) out.push_back(remapped(item, objects, components));
        return FieldValue{std::move(out)};
    }
    return value;
}
}  // namespace

// Clones the tree in two rounds: first all objects and components, then the fields, because a
// field may refer to a component that is cloned later. The surrounding build holds back the hooks
// until the fields are in place.
Object& Engine::copy(Object& original, Vec3 position, Quat rotation) {
    const bool nested = building_ > 0;
    beginBuild();
    if (!nested) --generation_;  // copies belong to the live scene, not to a scene of their own
    std::map<const Object*, Object*> objects;
    std::map<const Component*, Component*> components;
    std::function<Object&(Object&, Object*)> clone = [&](Object& from, Object* parent) -> Object& {
        Object& to = createObject(from.name_, parent);
        objects[&from] = &to;
        // The switch is written directly, as enabled_ is below, since the clone is asleep and
        // endBuild() works out activity. The template mark is not carried over, so a copy of a
        // template does wake.
        to.tag_ = from.tag_;
        to.switchedOn_ = from.switchedOn_;
        to.setLocalPosition(from.localPosition_);
        to.setLocalRotation(from.localRotation_);
        to.setLocalScale(from.localScale_);
        for (const auto& c : from.components_) {
            const TypeInfo* type = Registry::global().typeOf(*c);
            // A component of an unregistered type is left out. References to it find no entry in
            // the map and keep pointing at the original.
            if (!type) continue;
            Component& made = to.addComponent(type->create(), type->hooks);
            made.enabled_ = c->enabled_;
            components[c.get()] = &made;
        }
        for (Object* child : from.children_) clone(*child, &to);
        return to;
    };
    Object& made = clone(original, nullptr);
    for (const auto& [from, to] : components) {
        const TypeInfo* type = Registry::global().typeOf(*from);
        for (const auto& f : type->fields) f.set(*to, remapped(f.get(*from), objects, components));
    }
    made.setWorldPosition(position);
    made.setWorldRotation(rotation);
    // The top object comes up switched on even if the original was off; its descendants keep their
    // own switches.
    made.switchedOn_ = true;
    if (!nested) ++generation_;
    endBuild();
    return made;
}

// Returns the first match in creation order, or null.
Object* Engine::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->active_ && o->name_ == name) return o.get();
    return nullptr;
}

Object* Engine::findByTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->active_ && o->tag_ == tag) return o.get();
    return nullptr;
}

// The woken_ test leaves out templates and objects of a build still under way.
Object* Engine::findAny(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->woken_ && !o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

// ---- timed work -------------------------------------------------------------------------

namespace {
// Heap order: the call due first (then scheduled first) on top.
constexpr auto dueLater = [](const auto& a, const auto& b) {
    // The standard heap functions keep the greatest element on top, so the comparison is reversed.
    // Of two calls due at 2.0 with orders 3 and 5, order 3 comes up first.
    return std::tie(a.due, a.order) > std::tie(b.due, b.order);
};
}  // namespace

void Engine::scheduleCall(Component& owner, double delay, double period,
                          std::function<void()> call) {
    // The delay counts from game time, so it stretches with the time scale and stands still at
    // scale 0. A zero or negative delay is due at the next runDelayedCalls().
    queueCall({clock_.time() + delay, callOrder_++, period, owner.object_->refTo(&owner),
               std::move(call)});
}

void Engine::queueCall(Call call) {
    // NaN compares false with everything, which would also break the ordering the heap relies on.
    if (std::isnan(call.due)) return;  // never due
    calls_.push_back(std::move(call));
    std::push_heap(calls_.begin(), calls_.end(), dueLater);
}

void Engine::runDelayedCalls() {
    const double now = clock_.time() + kTimeEpsilon;
    if (calls_.empty() || calls_.front().due > now) return;
    // Each call runs at most once a frame, by due time and then by scheduling order; calls of
    // components that are gone are dropped when they come up.
    dueCalls_.clear();
    // Due calls leave the heap before the first one runs, so whatever they schedule waits for a
    // later frame even if it is due already.
    while (!calls_.empty() && calls_.front().due <= now) {
        std::pop_heap(calls_.begin(), calls_.end(), dueLater);
        dueCalls_.push_back(std::move(calls_.back()));
        calls_.pop_back();
    }
    for (auto& call : dueCalls_) {
        if (!call.owner) continue;
        call.run();
        if (call.period >= 0 && call.owner) {
            // Counted from the due time rather than from now, so a late frame causes no drift. A
            // 0.5 s call due at 1.0 that is reached at 2.1 runs once and is queued for 1.5, then
            // catches up by one run per frame.
            call.due += call.period;
            call.order = callOrder_++;
            queueCall(std::move(call));
        }
    }
    dueCalls_.clear();
}

// Takes over the coroutine and runs it at once up to its first suspension. One that finishes there
// is freed and never gets a slot.
void Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().engine = this;
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({owner.object_->refTo(&owner), h});
}

void Engine::runRoutines() {
    if (routines_.empty()) return;
    const auto frame = clock_.frame();
    const double now = clock_.time() + kTimeEpsilon;
    // Routines started during this pass are appended and wait for a later frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& slot = routines_[i];
        if (!slot.handle || !slot.owner) continue;
        auto& p = slot.handle.promise();
        // Both conditions must hold: a frame later than the one noted, and the noted time reached
        // unless it is negative. With resumeAfterFrame at 10, frame 11 is the earliest.
        if (frame <= p.resumeAfterFrame || (p.resumeAtTime >= 0 && now < p.resumeAtTime)) continue;
        // Resuming may start another routine and reallocate routines_, which would leave slot
        // dangling. Hence the copied handle, and the access by index afterwards.
        Routine::Handle h = slot.handle;
        h.resume();
        if (h.done()) {
            h.destroy();
            routines_[i].handle = {};
        }
    }
    // Frees the coroutines whose owner is gone and drops the emptied slots. Waiting until the pass
    // is over keeps the indexes above valid.
    std::erase_if(routines_, [](RoutineSlot& s) {
        if (s.handle && !s.owner) {
            s.handle.destroy();
            s.handle = {};
        }
        return !s.handle;
    });
}

// ---- one frame --------------------------------------------------------------------------

void Engine::runFirstFrames() {
    if (firstFrames_.empty()) return;
    // The list is taken out first, so components activated by these hooks queue up for the next
    // frame.
    auto due = std::exchange(firstFrames_, {});
    for (auto& ref : due) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even when the component is skipped for being off, so that its next activation
        // can queue it again.
        c->firstFramePending_ = false;
        if (!c->activated_ || c->firstFrameDone_) continue;
        c->firstFrameDone_ = true;
        // Listed before the hook runs, so a component that disables itself in onFirstFrame() is
        // properly taken off. If it stays on, its onFrame() follows in the same step.
        enlist(*c, true);
        c->onFirstFrame();
    }
}

namespace {
// Goes by index because a hook may add components, and stops as soon as a hook switches the object
// off.
template <class F>
void forComponentsOf(Object& o, F&& f) {
    const auto& cs = o.components();
    for (std::size_t i = 0; i < cs.size() && o.active(); ++i)
        if (cs[i]->isLive()) f(*cs[i]);
}
}  // namespace

// Moves the controllers first, so zones are tested against this frame's positions. Each zone is
// then compared with each body, and hooks run where the result differs from the pair recorded in
// overlaps_.
void Engine::runPhysics() {
    const float dt = clock_.frameSeconds();
    for (CharacterController* c : controllers_.items()) c->move(input_.axisX(), input_.axisZ(), dt);
    // Zones need a collider; pairs left from before are let go once there are none.
    if (colliders_.items().empty() && overlaps_.empty()) return;

    // Zones: trigger colliders against the objects that carry a body or a controller.
    contacts_.clear();
    ++physicsPass_;
    auto addBody = [&](Object& o) {
        if (o.contactPass_ == physicsPass_) return;  // listed once
        // The pass number and slot let contactOf() find an object's entry without a search.
        // Raising physicsPass_ makes all earlier notes stale at once.
        o.contactPass_ = physicsPass_;
        o.contactSlot_ = contacts_.size();
        contacts_.push_back(Contact{&o, nullptr, 0, {}, 0});
    };
    for (Body* b : bodies_.items()) addBody(b->object());
    for (CharacterController* c : controllers_.items()) addBody(c->object());
    if (std::exchange(objectsRemoved_, false))
        std::erase_if(overlaps_, [](const auto& p) {
            return p.second.zone.expired() || p.second.body.expired();
        });
    // Every object a pair names still exists (pairs of removed ones went above).
    for (const auto& [pair, alive] : overlaps_)
        if (Contact* body = contactOf(*pair.body)) ++body->pairs;
    // A body's shape is its last solid collider; found again only when colliders change.
    unsigned long shapesAt = 0;
    auto findShapes = [&] {
        for (Contact& b : contacts_) b.shape = nullptr;
        for (Collider* c : colliders_.items())
            if (!c->trigger)
                if (Contact* body = contactOf(c->object())) body->shape = c;
        shapesAt = colliders_.changes();
    };
    findShapes();
    // Bounds hold until a zone hook runs: hooks may move or change anything.
    unsigned epoch = 1;
    // Zone hooks may switch objects, and so the tracked list; walk a copy (its capacity is kept).
    zoneScratch_.assign(colliders_.items().begin(), colliders_.items().end());
    for (Collider* zone : zoneScratch_) {
        if (!zone->trigger || !zone->isLive()) continue;
        Object& zoneObject = zone->object();
        Collider::Bounds zoneBounds;
        unsigned zoneEpoch = 0;
        for (Contact& body : contacts_) {
            Object& bodyObject = *body.object;
            if (&bodyObject == &zoneObject || !bodyObject.active()) continue;
            if (shapesAt != colliders_.changes()) findShapes();
            // Bounds are recomputed when their epoch is behind. Epochs start at 0 here and in the
            // contacts but at 1 for the pass, so the first use computes them.
            if (zoneEpoch != epoch) zoneBounds = zone->bounds(), zoneEpoch = epoch;
            if (body.epoch != epoch) {
                if (body.shape)
                    body.bounds = body.shape->bounds();
                else
                    body.bounds.center = bodyObject.worldPosition();
                body.epoch = epoch;
            }
            const bool inside = body.shape ? zoneBounds.overlaps(body.bounds)
                                           : zoneBounds.contains(body.bounds.center);
            // Most bodies are in no zone at all: no pair to look for.
            if (!inside && body.pairs == 0) continue;
            auto it = overlaps_.find({&zoneObject, &bodyObject});
            // No change: inside and already recorded, or outside and not recorded.
            if (inside == (it != overlaps_.end())) continue;
            // Raised before the hooks, so bounds worked out earlier are not reused after them.
            ++epoch;
            if (inside) {
                overlaps_.emplace(Pair{&zoneObject, &bodyObject},
                                  Alive{zoneObject.weak_from_this(), bodyObject.weak_from_this()});
                ++body.pairs;
                forComponentsOf(zoneObject, [&](Component& c) { c.onZoneEnter(bodyObject); });
                forComponentsOf(bodyObject, [&](Component& c) { c.onZoneEnter(zoneObject); });
            } else {
                // The pair is forgotten before the exit hooks run, just as it is recorded before
                // the enter hooks, so overlaps_ already shows the new state to them.
                overlaps_.erase(it);
                --body.pairs;
                forComponentsOf(zoneObject, [&](Component& c) { c.onZoneExit(bodyObject); });
                forComponentsOf(bodyObject, [&](Component& c) { c.onZoneExit(zoneObject); });
            }
        }
    }

    // The list is emptied before the hooks run, so a tap added by one of them waits for the next
    // pass.
    for (const ObjectRef& ref : std::exchange(taps_, {}))
        if (Object* o = ref.get()) forComponentsOf(*o, [](Component& c) { c.onTap(); });
}

void Engine::runGui() {
    // No GUI component and no press for it: the passes would visit nothing, and the drawing
    // stays empty.
    if (guiHooks_.empty() && router_->guiEvents().empty() && gui_->drawList().empty()) return;
    // The same components are walked in each pass: once for layout, once per pointer event, and
    // once to repaint.
    auto pass = [&](GuiPass kind, float x, float y) {
        gui_->beginPass(kind, x, y);
        guiHooks_.walk(walkEnd(), [&](Component& c) {
            gui_->beginComponent(&c);
            c.onGui(*gui_);
        });
    };
    pass(GuiPass::Layout, 0, 0);
    for (const PointerEvent& e : router_->guiEvents())
        pass(e.kind == PointerEvent::Kind::Down ? GuiPass::PointerDown : GuiPass::PointerUp, e.x,
             e.y);
    pass(GuiPass::Repaint, 0, 0);
    gui_->endFrame();
}

// The order carries meaning: time advances before anything reads it, a pending scene is applied
// before input is routed, first frames precede frame hooks, and removal comes last so that objects
// destroyed during the frame stay valid until its end.
void Engine::step(double seconds) {
    if (observer_) observer_->frame(seconds);
    clock_.advance(seconds);  // 1
    app_.unscaledNow_ = clock_.unscaledTime();
    scenes_.applyPending(seconds);                // 2
    for (bool focus : app_.takeFocusChanges()) {  // 3
        app_.notifyFocus(focus);
        if (!focus) router_->releaseKeys();  // their releases go to another window
        focusHooks_.walk(walkEnd(), [focus](Component& c) { c.onFocus(focus); });
    }
    for (int n = app_.takeLowMemory(); n > 0; --n) app_.notifyLowMemory();
    router_->route();
    if (beforeDrain_) beforeDrain_();  // 4
    mainThread_.drain();
    runFirstFrames();                                                        // 5
    runPhysics();                                                            // 6
    runDelayedCalls();                                                       // 7
    // walkEnd() is taken as the walk starts, so objects that these hooks create are not visited by
    // it.
    frameHooks_.walk(walkEnd(), [](Component& c) { c.onFrame(); });          // 8
    runRoutines();                                                           // 9
    lateFrameHooks_.walk(walkEnd(), [](Component& c) { c.onLateFrame(); });  // 10
    runGui();                                                                // 11
    removeDestroyed();                                                       // 12
}

}  // namespace engine
