/*
 * Tests scenery that moves by itself: an animal on patrol, a dancer working through a list of
 * clips, a swaying camera and a noise source. The scene tests build their objects in the function
 * given to open, which has run a first frame by the time it returns, so checks straight after it
 * see components already started. From there time moves only as a test steps it, mostly in quarter
 * seconds, so a timer can be checked to the exact frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/media/Animation.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/platform/Noise.h"
#include "game/play/AllAnimPlay.h"
#include "game/play/BnirdsPatrol.h"
#include "game/play/CameraShake.h"
#include "game/play/Noise.h"
#include "park.h"

using game::BnirdsPatrol;
using State = game::BnirdsPatrol::PatrolState;

namespace {

constexpr double kQuarter = 0.25;  // a frame step that sums exactly

engine::AnimationClipPtr clip(const char* name, float length = 1) {
    return std::make_shared<engine::AnimationClip>(engine::AnimationClip{name, length});
}

// Each roar sounds from an object of its own with this name, so this counts the roars not yet
// cleared away.
std::vector<engine::Object*> roars(const engine::Engine& e) {
    return park::activeNamed(e, "Animal Hit");
}

class Patrol : public park::ParkTest {
  protected:
    BnirdsPatrol* animal = nullptr;
    engine::Animation* animation = nullptr;
    engine::Body* body = nullptr;
    // The test of ended roars depends on the 2 s length: it makes roars overlap when stops are
    // short.
    engine::AudioClipPtr roar = std::make_shared<engine::AudioClip>(engine::AudioClip{"roar", 2});

    // What the animal is built with. The defaults give a whole animal and one point 3 units ahead,
    // already inside the 5.0 that counts as arrived.
    struct Parts {
        bool animation = true, body = true, clips = true;
        std::vector<engine::Vec3> points{{0, 0, 3}};
        bool nullPoint = false;
    };

    // Fills the fixture's pointers while the scene is built; animation and body stay null when
    // their part is left out, so tests must check them first. Equal stopMin and stopMax make the
    // stop time fixed.
    void openAnimal(Parts parts, float stopMin, float stopMax) {
        open([=, this](engine::Engine& en) {
            engine::Object& bear = en.createObject("Bear");
            if (parts.animation) animation = &bear.add<engine::Animation>();
            if (parts.body) {
                body = &bear.add<engine::Body>();
                // Locked here so that a test can see the patrol release them.
                body->lockPositionY = body->lockRotationX = true;
            }
            animal = &bear.add<BnirdsPatrol>();
            for (engine::Vec3 p : parts.points) {
                engine::Object& point = en.createObject("Point");
                point.setLocalPosition(p);
                animal->patrolPoints.push_back(point.ref());
            }
            // An empty reference stands for a point whose object is gone.
            if (parts.nullPoint) animal->patrolPoints.emplace_back();
            if (parts.clips) {
                animal->patrolWalkAnimationList = {clip("Walk")};
                animal->patrolIdleAnimationList = {clip("Idle")};
            }
            animal->delayAtPatrolPointMin = stopMin;
            animal->delayAtPatrolPointMax = stopMax;
            animal->roar4LegsSound = roar;
        });
    }
};

// The first step already ends within 5.0 of the only point, so every stop is followed by a
// one-frame walk to the same point and a new stop.
TEST_F(Patrol, RingOfOnePointStopsWalksAndStopsAgain) {
    openAnimal({}, 1, 1);
    EXPECT_EQ(animal->state(), State::WaitingForNextMove);
    EXPECT_EQ(animation->current(), "Idle");
    EXPECT_FLOAT_EQ(animation->lastFade(), 0.2f);
    EXPECT_FALSE(body->lockPositionY || body->lockRotationX || body->useGravity);

    auto found = roars(e);
    ASSERT_EQ(found.size(), 1u);
    const auto* sound = found[0]->get<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->clip, roar);
    EXPECT_EQ(sound->volume, 1.0f);
    EXPECT_EQ(sound->minDistance, 150.0f);
    EXPECT_TRUE(sound->playing());
    EXPECT_EQ(found[0]->worldPosition(), animal->object().worldPosition());

    // 1 s of stop at 0.25 s a frame: 0.75, 0.5, 0.25, then exactly 0 waits one more frame.
    for (int i = 0; i < 4; ++i) e.step(kQuarter);
    EXPECT_EQ(animal->state(), State::WaitingForNextMove);
    e.step(kQuarter);
    EXPECT_EQ(animal->state(), State::MovingToNextPatrolPoint);
    EXPECT_EQ(animal->pointIndex(), 0);
    EXPECT_EQ(animation->current(), "Walk");
    EXPECT_EQ(roars(e).size(), 1u);
    e.step(kQuarter);
    EXPECT_EQ(animal->state(), State::WaitingForNextMove);
    EXPECT_EQ(animation->current(), "Idle");
    EXPECT_EQ(roars(e).size(), 2u);
    EXPECT_EQ(animation->playCount(), 4);  // walk, idle, walk, idle
}

// A long stay must not keep an object per arrival: a roar's object goes once its sound has ended.
TEST_F(Patrol, RoarsThatHaveEndedGoAtTheNextRoar) {
    openAnimal({}, 0.5f, 0.5f);  // a roar of 2 s every 0.75 s
    std::size_t most = 0;
    for (int i = 0; i < 400; ++i) {
        e.step(kQuarter);
        most = std::max(most, roars(e).size());
    }
    // The loop covers 100 s. Roars of 2 s may overlap, so a few at once are right, but without the
    // clearing the count would grow with every arrival.
    EXPECT_LE(most, 4u);
}

TEST_F(Patrol, StopTimesAreDrawnBetweenTheBounds) {
    openAnimal({}, 2, 5);
    std::set<float> draws;
    // Starts as moving so that the stop already begun during open is sampled too.
    State last = State::MovingToNextPatrolPoint;
    for (int i = 0; i < 2000; ++i) {
        // Only the change into waiting is sampled, since the time left is then still the full
        // draw; a frame later the countdown could take it below 2.
        if (animal->state() == State::WaitingForNextMove && last != State::WaitingForNextMove) {
            EXPECT_GE(animal->stopLeft(), 2.0f);
            EXPECT_LE(animal->stopLeft(), 5.0f);
            draws.insert(animal->stopLeft());
        }
        last = animal->state();
        e.step(kQuarter);
    }
    // Whole seconds from 2 to 5 could give only four different values, so more than ten shows that
    // fractions are drawn.
    EXPECT_GT(draws.size(), 10u);
}

TEST_F(Patrol, WalksItsForwardAxisTowardsThePointAndRoundTheRing) {
    openAnimal({.points = {{0, 10, 20}, {0, 0, -30}}}, 0, 0);
    const engine::Vec3 dir = engine::Vec3{0, 10, 20}.normalized();
    // One frame has run inside open, so the animal should be one step at speed 2.0 from the
    // origin, along the line to the first point.
    const engine::Vec3 at = animal->object().worldPosition();
    const engine::Vec3 expected = dir * (2.0f * static_cast<float>(park::kStep));
    EXPECT_NEAR(at.x, expected.x, 1e-5);
    EXPECT_NEAR(at.y, expected.y, 1e-5);  // tilted up towards the higher point
    EXPECT_NEAR(at.z, expected.z, 1e-5);
    EXPECT_NEAR(engine::dot(animal->object().forward(), dir), 1.0f, 1e-5);

    // Stops at the first step that ends closer than 5.0 (0.5 units a step here).
    for (int i = 0; i < 200 && animal->state() == State::MovingToNextPatrolPoint; ++i)
        e.step(kQuarter);
    const float left = engine::distance(animal->object().worldPosition(), {0, 10, 20});
    EXPECT_LT(left, 5.0f);
    // The step before ended at 5.0 or more and a step covers 2.0 * 0.25 = 0.5, so anything under
    // 4.5 would mean the animal walked on after arriving.
    EXPECT_GE(left, 4.5f);

    // 10 units a step, so the 51 units between the points take only a few frames.
    animal->patrolWalkSpeed = 40;
    // Begins with the current point and then notes each change of index; the wanted list shows the
    // last point leading back to the first.
    std::vector<int> visits{animal->pointIndex()};
    for (int i = 0; i < 100 && visits.size() < 4; ++i) {
        e.step(kQuarter);
        if (animal->pointIndex() != visits.back()) visits.push_back(animal->pointIndex());
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 0, 1}));
}

// One way of building an incomplete animal. The points value is 0 for none, or 1 to keep the
// default point.
struct MissingCase {
    const char* name;
    bool animation, body, clips;
    int points;
    bool nullPoint;
    std::size_t roars;  // after the first frame
};
// GoogleTest finds this by name and prints the case's name in place of its raw bytes.
void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingParts : public Patrol, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingParts, DoNothingForTheMissingPart) {
    const MissingCase& c = GetParam();
    Parts parts{.animation = c.animation, .body = c.body, .clips = c.clips};
    // With nullPoint also set, the ring then holds nothing but the empty reference.
    if (c.points == 0) parts.points.clear();
    parts.nullPoint = c.nullPoint;
    openAnimal(parts, 0.5f, 0.5f);
    EXPECT_EQ(roars(e).size(), c.roars);
    for (int i = 0; i < 20; ++i) e.step(kQuarter);
    if (animation) {
        // Clips must play exactly when there are some; the NoAnimation case skips this, its
        // pointer being null.
        EXPECT_EQ(animation->playCount() > 0, c.clips);
    }
    if (c.roars == 0) {
        EXPECT_EQ(roars(e).size(), 0u);
        // With no point to reach, the animal neither walks nor arrives, and a roar comes only with
        // an arrival.
        EXPECT_EQ(animal->object().worldPosition(), (engine::Vec3{}));
    } else {
        // Twenty steps are 5 s, time for several stops of 0.5 s, so a missing animation, body or
        // clip list must not hold up the patrol itself.
        EXPECT_GT(roars(e).size(), 1u);
    }
}

// The last argument names each test after its case; GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Parts, MissingParts,
                         testing::Values(MissingCase{"NoAnimation", false, true, true, 1, false, 1},
                                         MissingCase{"NoBody", true, false, true, 1, false, 1},
                                         MissingCase{"NoClips", true, true, false, 1, false, 1},
                                         MissingCase{"NoPoints", true, true, true, 0, false, 0},
                                         MissingCase{"PointGone", true, true, true, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class Dance : public park::ParkTest {
  protected:
    // Returns, in log order, the lines that begin with "Index "; searching backwards from position
    // 0 can match only at the start.
    std::vector<std::string> indexLines() {
        std::vector<std::string> found;
        for (const auto& l : e.log().lines())
            if (l.rfind("Index ", 0) == 0) found.push_back(l);
        return found;
    }
};

TEST_F(Dance, QueuePlaysEachClipForItsLengthOnce) {
    engine::Animation* animation = nullptr;
    engine::Object* dancer = nullptr;
    open([&](engine::Engine& en) {
        dancer = &en.createObject("Elf");
        animation = &dancer->add<engine::Animation>();
        dancer->add<game::AllAnimPlay>().AllDanceAnims = {clip("A", 1), clip("B", 0.5f),
                                                          clip("C", 2)};
    });
    using Lines = std::vector<std::string>;
    EXPECT_EQ(indexLines(), Lines{"Index 0"});
    EXPECT_EQ(animation->defaultClip->name, "A");
    EXPECT_TRUE(animation->isPlaying("A"));

    // 0.75 s in, clip A of 1 s is still playing, so nothing new may be logged.
    for (int i = 0; i < 3; ++i) e.step(kQuarter);
    EXPECT_EQ(indexLines().size(), 1u);
    e.step(kQuarter);  // 1 s after the start
    EXPECT_EQ(indexLines(), (Lines{"Index 0", "Index 1"}));
    EXPECT_EQ(animation->current(), "B");
    // Two more quarters make up the 0.5 s of clip B.
    for (int i = 0; i < 2; ++i) e.step(kQuarter);
    EXPECT_EQ(indexLines(), (Lines{"Index 0", "Index 1", "Index 2"}));
    EXPECT_EQ(animation->current(), "C");

    // Switching off and on must not start the list again, and the 5 s that follow outlast the 2 s
    // of clip C, so a list that looped would also show here.
    dancer->setSwitchedOn(false);
    e.step(kQuarter);
    dancer->setSwitchedOn(true);
    for (int i = 0; i < 20; ++i) e.step(kQuarter);
    EXPECT_EQ(indexLines().size(), 3u);
    EXPECT_EQ(animation->playCount(), 3);
}

TEST_F(Dance, EmptyListLogsNothingAndNoAnimationStillKeepsTime) {
    open([](engine::Engine& en) {
        en.createObject("Idle").add<game::AllAnimPlay>();
        en.createObject("Bare").add<game::AllAnimPlay>().AllDanceAnims = {clip("A", 0.5f),
                                                                          clip("B", 0.5f)};
    });
    // Two objects but one line: it comes from Bare, as the empty list of Idle logs nothing.
    EXPECT_EQ(indexLines(), std::vector<std::string>{"Index 0"});
    for (int i = 0; i < 2; ++i) e.step(kQuarter);
    // Bare has no Animation, yet it moves on after the 0.5 s of its first clip.
    EXPECT_EQ(indexLines(), (std::vector<std::string>{"Index 0", "Index 1"}));
}

class Sway : public park::ParkTest {};

TEST_F(Sway, TwoMadeAtOnceDifferAndKeepTheirDepth) {
    engine::Object *a = nullptr, *b = nullptr;
    open([&](engine::Engine& en) {
        a = &en.createObject("CamA");
        b = &en.createObject("CamB");
        for (engine::Object* o : {a, b}) {
            o->setLocalPosition({4, 5, -10});
            o->add<game::CameraShake>();
        }
    });
    const engine::Vec3 first = a->worldPosition();
    frames(30);
    // Both were placed at the same spot, so they part only if each sways in its own way.
    EXPECT_NE(a->worldPosition(), b->worldPosition());
    EXPECT_NE(a->worldPosition(), first);
    for (const engine::Object* o : {a, b}) {
        const engine::Vec3 p = o->worldPosition();
        // Compared exactly: the sway may touch x and y but must leave the depth as it was set.
        EXPECT_EQ(p.z, -10);
        EXPECT_LE(std::abs(p.x - 4), 3.5f);  // bigRadius + smallRadius
        EXPECT_LE(std::abs(p.y - 5), 3.5f);
    }
}

TEST(NoiseSource, TravelsTheDiagonalFromItsOwnSeed) {
    // A fixed seed makes the draws the same on every run.
    engine::Random random(7);
    game::Noise n(random, 2), m(random, 2);
    EXPECT_NE(n.seed.x, m.seed.x);
    EXPECT_NE(n.seed.x, n.seed.y);
    for (float v : {n.seed.x, n.seed.y}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
    // Copied first, because step moves the seed itself.
    const game::Noise::Point start = n.seed;
    const float value = n.step(0.25f);
    // Speed 2 for 0.25 s moves both axes by 0.5, which keeps the path on the diagonal.
    EXPECT_FLOAT_EQ(n.seed.x, start.x + 0.5f);
    EXPECT_FLOAT_EQ(n.seed.y, start.y + 0.5f);
    // The noise is read at the seed after its move and stretched from 0..1 to -1..1, so 0.25
    // becomes -0.5.
    EXPECT_FLOAT_EQ(value, 2 * engine::perlinNoise(n.seed.x, n.seed.y) - 1);
}

}  // namespace
