#pragma once

#include <optional>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Body;
}  // namespace engine

namespace game {

// An animal walking a ring of patrol points: a walk clip while it moves, and at each point a
// random stop with an idle clip and a roar.
class BnirdsPatrol : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<BnirdsPatrol>& t);
    enum class PatrolState { MovingToNextPatrolPoint, WaitingForNextMove };

    std::vector<engine::ObjectRef> patrolPoints;
    float patrolWalkSpeed = 2.0f;  // units per second of frame time
    std::vector<engine::AnimationClipPtr> patrolWalkAnimationList;
    std::vector<engine::AnimationClipPtr> patrolIdleAnimationList;
    float delayAtPatrolPointMin = 2.0f;
    float delayAtPatrolPointMax = 5.0f;
    engine::AudioClipPtr roar4LegsSound;

    static constexpr float kArrivalDistance = 5.0f;
    static constexpr float kCrossFadeSeconds = 0.2f;
    static constexpr float kRoarMinDistance = 150.0f;

    void onFirstFrame() override;
    void onFrame() override;

    PatrolState state() const { return patrolBehaviorState; }
    int pointIndex() const { return patrolPointIndex; }
    float stopLeft() const { return timeToWaitBeforeNextMove; }

  private:
    void PlayRandomWalkAnimation();
    void PlayRandomIdleAnimation();
    void PlayAudioClipAnimalHit(const engine::AudioClipPtr& clip, engine::Vec3 position,
                                float volume);
    std::optional<engine::Vec3> GetCurrentDestination() const;
    void ChooseNextDestination();
    void UpdateMovingToNextPatrolPoint();
    void UpdateWaitingForNextMove();
    void crossFadeToRandom(const std::vector<engine::AnimationClipPtr>& clips);

    PatrolState patrolBehaviorState = PatrolState::MovingToNextPatrolPoint;
    int patrolPointIndex = 0;
    float timeToWaitBeforeNextMove = -1;
    engine::Body* body_ = nullptr;  // the object's first body, looked up until there is one
    std::vector<engine::Ref<engine::AudioSource>> roars_;  // the objects of this animal's roars
};

}  // namespace game
