/*
 * Walks an animal round its patrol points in a closed loop, pausing at each one. Each frame
 * onFrame runs one of two steps. The moving step turns and advances the object and, once it is
 * close enough, draws a stop time and switches to waiting. The waiting step counts that time down,
 * then picks the next index and switches back. Clips are started only on these switches and at the
 * first frame, not while a state lasts. Each arrival also creates a separate roar object, tracked
 * in roars_ so that a later arrival can clear it away.
 */
#include "game/play/BnirdsPatrol.h"

#include "engine/core/Engine.h"
#include "engine/media/Animation.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/scene_io/Registry.h"

using game::BnirdsPatrol;

void BnirdsPatrol::describe(engine::TypeBuilder<BnirdsPatrol>& t) {
    t.field("patrolPoints", &BnirdsPatrol::patrolPoints, "the points it walks round, in order");
    t.field("patrolWalkSpeed", &BnirdsPatrol::patrolWalkSpeed, "units per second of frame time");
    t.field("patrolWalkAnimationList", &BnirdsPatrol::patrolWalkAnimationList,
            "walk clips, one drawn per leg");
    t.field("patrolIdleAnimationList", &BnirdsPatrol::patrolIdleAnimationList,
            "idle clips, one drawn per stop");
    t.field("delayAtPatrolPointMin", &BnirdsPatrol::delayAtPatrolPointMin,
            "shortest stop at a point, in seconds");
    t.field("delayAtPatrolPointMax", &BnirdsPatrol::delayAtPatrolPointMax,
            "longest stop at a point, in seconds");
    t.field("roar4LegsSound", &BnirdsPatrol::roar4LegsSound, "the roar at each stop");
}

namespace game {

// The walk clip has to be started here, because the moving step never starts one itself. The -1 is
// only a resting value: arrival overwrites it before the waiting step reads it.
void BnirdsPatrol::onFirstFrame() {
    patrolBehaviorState = PatrolState::MovingToNextPatrolPoint;
    patrolPointIndex = 0;
    timeToWaitBeforeNextMove = -1;
    PlayRandomWalkAnimation();
}

void BnirdsPatrol::onFrame() {
    // This runs every frame, so a time scale of 0 set elsewhere does not last; PlayerActive
    // rewrites its 0 in each GUI pass for that reason.
    engine().time().setTimeScale(1);
    // Once found, the object's first body stays its first: components go only with their object.
    if (!body_) body_ = object().get<engine::Body>();
    // Repeated each frame, so a lock or gravity setting made elsewhere is undone at the animal's
    // next frame.
    if (body_) {
        body_->clearLocks();
        body_->useGravity = false;
    }
    if (patrolBehaviorState == PatrolState::MovingToNextPatrolPoint)
        UpdateMovingToNextPatrolPoint();
    else
        UpdateWaitingForNextMove();
}

std::optional<engine::Vec3> BnirdsPatrol::GetCurrentDestination() const {
    // An empty list fails this test even with index 0, so the element access below stays in range.
    if (patrolPointIndex < 0 || patrolPointIndex >= static_cast<int>(patrolPoints.size()))
        return std::nullopt;
    const engine::Object* point = patrolPoints[patrolPointIndex].get();
    if (!point) return std::nullopt;
    return point->worldPosition();
}

// Steps the index round the ring. With three points it goes 0, 1, 2, then 3 is not below the size
// and becomes 0. With an empty list it also ends at 0.
void BnirdsPatrol::ChooseNextDestination() {
    if (++patrolPointIndex >= static_cast<int>(patrolPoints.size())) patrolPointIndex = 0;
}

void BnirdsPatrol::UpdateMovingToNextPatrolPoint() {
    // No point to walk to (an empty list, or the point is gone): stand still.
    const std::optional<engine::Vec3> target = GetCurrentDestination();
    if (!target) return;
    engine::Object& self = object();
    // The turn must come before the step, which runs along the object's own z axis and so heads
    // for the target only once the object faces it. At speed 2 and a frame of 0.02 seconds the
    // step is 0.04 units.
    self.lookAt(*target);
    self.translateLocal({0, 0, patrolWalkSpeed * engine().time().frameSeconds()});
    // Measured after the step, so the stop begins in the frame of arrival. The animal halts up to
    // 5 units short of the point, not on it.
    if (engine::distance(self.worldPosition(), *target) < kArrivalDistance) {
        timeToWaitBeforeNextMove =
            engine().random().range(delayAtPatrolPointMin, delayAtPatrolPointMax);
        patrolBehaviorState = PatrolState::WaitingForNextMove;
        PlayRandomIdleAnimation();
    }
}

void BnirdsPatrol::UpdateWaitingForNextMove() {
    timeToWaitBeforeNextMove -= engine().time().frameSeconds();
    if (timeToWaitBeforeNextMove < 0) {
        ChooseNextDestination();
        patrolBehaviorState = PatrolState::MovingToNextPatrolPoint;
        PlayRandomWalkAnimation();
    }
}

void BnirdsPatrol::crossFadeToRandom(const std::vector<engine::AnimationClipPtr>& clips) {
    // An empty list, a missing animation component or an empty clip slot plays nothing.
    if (clips.empty()) return;
    // The upper bound is the list's size, so this relies on the integer range leaving its upper
    // bound out.
    const engine::AnimationClipPtr& clip =
        clips[engine().random().range(0, static_cast<int>(clips.size()))];
    engine::Animation* animation = object().get<engine::Animation>();
    if (animation && clip) animation->crossFade(clip->name, kCrossFadeSeconds, true);
}

void BnirdsPatrol::PlayRandomWalkAnimation() {
    crossFadeToRandom(patrolWalkAnimationList);
}

// The roar does not depend on the idle clip: it is played even when the idle list is empty.
void BnirdsPatrol::PlayRandomIdleAnimation() {
    crossFadeToRandom(patrolIdleAnimationList);
    PlayAudioClipAnimalHit(roar4LegsSound, object().worldPosition(), 1.0f);
}

void BnirdsPatrol::PlayAudioClipAnimalHit(const engine::AudioClipPtr& clip, engine::Vec3 position,
                                          float volume) {
    // Each roar has an object of its own. One whose sound has ended goes at the next roar, so a
    // long stay keeps only the roars still sounding, not one per arrival.
    std::erase_if(roars_, [this](const engine::Ref<engine::AudioSource>& r) {
        // The test also does the clearing: a finished roar's object is destroyed just before its
        // reference is dropped. A sound with no clip or a clip of zero length counts as finished,
        // and a reference whose source is already gone is simply dropped.
        engine::AudioSource* sound = r.get();
        if (sound && sound->playing() && sound->clip && sound->clip->length > 0) return false;
        if (sound) engine().destroy(sound->object());
        return true;
    });
    // The roar stays where the animal stood on arrival, since its object is placed once and not
    // moved afterwards.
    engine::Object& roar = engine().createObject("Animal Hit");
    roar.setWorldPosition(position);
    auto& source = roar.add<engine::AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.minDistance = kRoarMinDistance;
    source.play();
    roars_.push_back(roar.refTo(&source));
}

}  // namespace game
