/*
 * Drives particle systems by fixed ticks, 60 to the second, and compares live counts, positions
 * and draw commands with numbers worked out by hand. The tests write small description files,
 * create systems from them, add these to the scene and tick; a duration of -1 emits without end.
 * Expected counts rest on birth rate times elapsed time, held down by the particle cap and by
 * deaths. Later tests read the particles directly or through the commands that a scene visit
 * collects.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "tests/engine/particles/ParticleFixture.h"

namespace enginetest {
namespace {

using engine::ParticleSystem;
using engine::ParticleSystemPtr;

class ParticleSystemTest : public ParticleFixture {
protected:
    // Ticks until the system has left its parent; the tick count, or -1 if it never did.
    int ticksUntilRemoved(const ParticleSystemPtr& system, int limit) {
        // Ticks before looking, so 1 means gone on the first step. The count starts at this call,
        // and a caller adds any ticks already spent.
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (system->getParent() == nullptr) return i;
        }
        return -1;
    }

    // Visits the whole scene and keeps the commands whose image is the very pixel object of the
    // system's texture. Systems that share a texture cannot be told apart here, and one without a
    // texture yields an empty list.
    std::vector<engine::DrawCommand> drawnParticles(const ParticleSystemPtr& system) {
        engine::DrawList list;
        scene->visit(list, engine::AffineTransform::identity());
        std::vector<engine::DrawCommand> particles;
        for (const auto& command : list.commands())
            if (system->getTexture() && command.image == system->getTexture()->pixels()) particles.push_back(command);
        return particles;
    }

    // The middle of the rectangle stays the middle under scaling and mirroring, while a corner
    // would change sides at a negative x scale.
    static engine::Vec2 centreOf(const engine::DrawCommand& command) {
        return command.transform.apply({command.size.width / 2, command.size.height / 2});
    }
};

// 0.5 s of emission, then the youngest particle lives its 1 s out.
TEST_F(ParticleSystemTest, AFiniteSystemAutoRemovesWhenItsLastParticleDies) {
    auto system = addSystem("finite.plist", describe({{"duration", 0.5}, {"particleLifespan", 1}}));
    system->setAutoRemoveOnFinish(true);
    std::weak_ptr<ParticleSystem> watch = system;

    tick(30);
    EXPECT_FALSE(system->isActive()) << "emission ends after its duration";
    EXPECT_GT(system->getParticleCount(), 0);

    // The last birth falls at about tick 30 and that particle lives 60 ticks more, so removal is
    // due near 90. The helper counts from its own call, hence the added 30.
    const int removedAt = 30 + ticksUntilRemoved(system, 120);
    EXPECT_NEAR(removedAt, 90, 1) << "1.5 s at 60 ticks a second";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The test's own reference has to go first, or the weak pointer could not expire.
    system.reset();
    EXPECT_TRUE(watch.expired()) << "nothing else holds a removed system";
}

TEST_F(ParticleSystemTest, AnEndlessSystemNeverRemovesItself) {
    auto system = addSystem("endless.plist", describe({{"duration", -1}, {"particleLifespan", 0.5}}));
    system->setAutoRemoveOnFinish(true);
    EXPECT_EQ(ticksUntilRemoved(system, 60 * 60), -1);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 60) << "120/s over a 0.5 s life: always the full 60";
}

TEST_F(ParticleSystemTest, EmissionRunsOnlyInTheRunningScene) {
    write("idle.plist", describe({{"duration", -1}}));
    // Created but not given a parent: these 30 ticks must not even build up a backlog, as the next
    // 30 in the scene have to give exactly 30 particles, one a tick.
    auto system = ParticleSystem::create("idle.plist");
    tick(30);
    EXPECT_EQ(system->getParticleCount(), 0) << "not yet in the scene";

    scene->addChild(system);
    tick(30);
    EXPECT_EQ(system->getParticleCount(), 30);

    system->removeFromParentAndCleanup(false);
    tick(30);
    EXPECT_EQ(system->getParticleCount(), 30) << "frozen while out of the scene";
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndResetEmitsAgain) {
    auto system = addSystem("stream.plist", describe({{"duration", -1}, {"particleLifespan", 0.5}}));
    // 20 ticks are a third of a second, less than the 0.5 s life, so no particle is due to die in
    // the single tick that follows the stop.
    tick(20);
    const int before = system->getParticleCount();
    ASSERT_GT(before, 0);

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    tick();
    EXPECT_EQ(system->getParticleCount(), before) << "no new particles, none killed";
    tick(30);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene.get()) << "a kept system stays as a node";
    EXPECT_EQ(system->particleStorageBytes(), 0u);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    tick(10);
    EXPECT_EQ(system->getParticleCount(), 20) << "120 a second";

    // Auto-remove set late still removes a stopped system once its particles are gone.
    system->stopSystem();
    // The wait counts from here: the youngest particle was just born and has 0.5 s, or 30 ticks,
    // to live.
    system->setAutoRemoveOnFinish(true);
    EXPECT_NEAR(ticksUntilRemoved(system, 120), 30, 1);
}

TEST_F(ParticleSystemTest, AFinishedKeptSystemRestartsForItsWholeDurationAgain) {
    auto system = addSystem("again.plist", describe({{"duration", 0.5}, {"particleLifespan", 1}}));
    tick(95);
    ASSERT_TRUE(system->isFinished());

    // 0.25 s is 15 ticks: still active after 14, ended by the 15th. Time carried over from the
    // first run would end it sooner. One birth a tick gives the 15 particles.
    system->setDuration(0.25f);
    system->resetSystem();
    tick(14);
    EXPECT_TRUE(system->isActive());
    tick();
    EXPECT_FALSE(system->isActive()) << "the new duration counts from the restart";
    EXPECT_EQ(system->getParticleCount(), 15);
    tick(60);
    EXPECT_TRUE(system->isFinished());
}

TEST_F(ParticleSystemTest, TotalParticlesCapsTheLiveCount) {
    auto system = addSystem("capped.plist", describe({{"duration", -1}, {"particleLifespan", 2}, {"maxParticles", 100}}));
    // The setter lowers the 100 from the file. Particles live 2 s and 1 s passes, so none dies: 12
    // is the cap itself, not a balance of births and deaths.
    system->setTotalParticles(12);
    tick(60);
    EXPECT_EQ(system->getParticleCount(), 12);
    EXPECT_EQ(system->getTotalParticles(), 12);
}

TEST_F(ParticleSystemTest, AMissingOrMalformedDescriptionGivesAnInactiveSystemThatLeavesAtOnce) {
    write("broken.plist", "<plist><dict><key>duration</key>");
    for (const char* name : {"absent.plist", "broken.plist"}) {
        // Three rounds of two systems make six failed loads for each name, yet the check after the
        // loop allows one log line.
        for (int copy = 0; copy < 3; ++copy) {
            auto kept = ParticleSystem::create(name);
            ASSERT_NE(kept, nullptr);
            auto removed = ParticleSystem::create(name);
            removed->setAutoRemoveOnFinish(true);
            scene->addChild(kept);
            scene->addChild(removed);
            EXPECT_FALSE(kept->isActive()) << name;

            tick();
            EXPECT_EQ(removed->getParent(), nullptr) << name << ": gone on its first step";
            EXPECT_EQ(kept->getParent(), scene.get()) << name;
            tick(60);
            EXPECT_EQ(kept->getParticleCount(), 0) << name;
            EXPECT_TRUE(drawnParticles(kept).empty());
            kept->removeFromParent();
        }
        EXPECT_EQ(log->count(name), 1u) << name;
    }
}

// Dress-up adds a kept system per item tap: finished ones must not hold their buffers.
TEST_F(ParticleSystemTest, TwoThousandFinishedSystemsHoldAlmostNoParticleStorage) {
    write("tap.plist", describe({{"duration", 0.1}, {"particleLifespan", 0.2}, {"maxParticles", 100}}));
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    // These references keep the 2000 systems alive, so a fall in storage must come from finished
    // systems freeing their buffers and not from their destruction.
    std::vector<ParticleSystemPtr> systems;
    for (int i = 0; i < 2000; ++i) {
        systems.push_back(ParticleSystem::create("tap.plist"));
        layer->addChild(systems.back());
    }
    auto storage = [&] {
        std::size_t bytes = 0;
        for (const auto& system : systems) bytes += system->particleStorageBytes();
        return bytes;
    };
    constexpr std::size_t kLimit = 4u << 20;

    // Six ticks are the whole 0.1 s of emission. The last particles need 12 more to die, well
    // within the 30 that follow.
    tick(6);
    EXPECT_GT(storage(), kLimit) << "while they play, the systems do need their buffers";
    tick(30);
    EXPECT_LT(storage(), kLimit);
    EXPECT_EQ(layer->getChildrenCount(), 2000u) << "the nodes themselves stay";
    for (const auto& system : systems) ASSERT_TRUE(system->isFinished());
}

TEST_F(ParticleSystemTest, SystemsDoNotMakeTheirParentBusy) {
    auto holder = engine::Sprite::create();
    scene->addChild(holder);
    write("child.plist", describe({{"duration", -1}}));
    auto system = ParticleSystem::create("child.plist");
    holder->addChild(system, -1);
    tick(30);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_FALSE(holder->isBusy());
    EXPECT_FALSE(system->isBusy());
}

TEST_F(ParticleSystemTest, ParticlesGoFromStartToFinishOverTheirLife) {
    struct Case {
        const char* what;
        std::map<std::string, double> keys;
        // Expected values at half of the particle's life: a size from 10 to 30 passes 20, and an
        // alpha from 1 to 0 passes 0.5.
        float halfLifeSize;
        float halfLifeAlpha;
    };
    const Case cases[] = {
        {"grow and fade", {{"startParticleSize", 10}, {"finishParticleSize", 30}, {"finishColorAlpha", 0}}, 20, 0.5f},
        {"finish size -1 keeps the start size", {{"startParticleSize", 10}, {"finishParticleSize", -1}}, 10, 1},
    };
    for (const Case& c : cases) {
        auto keys = c.keys;
        // insert leaves existing keys alone, so a case's own values win. A rate of 60 brings the
        // first birth in the first tick, and the cap of 1 blocks a second.
        keys.insert({{"maxParticles", 1}, {"emissionRate", 60}, {"duration", -1}});
        auto system = addSystem("life.plist", describe(keys));
        tick(31);  // born in the first tick, half a second of steps since
        ASSERT_EQ(system->getParticleCount(), 1) << c.what;
        const engine::Particle& particle = system->getParticles().front();
        EXPECT_NEAR(particle.size, c.halfLifeSize, 0.01) << c.what;
        EXPECT_NEAR(particle.color.a, c.halfLifeAlpha, 0.01) << c.what;
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, GravityAndRadiusEmittersMoveParticlesTheirWays) {
    // One particle, born in the first tick; then 60 steps (1 s).
    const std::map<std::string, double> single{{"maxParticles", 1}, {"emissionRate", 60}, {"duration", -1},
                                               {"particleLifespan", 2}};
    auto with = [&](std::map<std::string, double> keys) {
        keys.insert(single.begin(), single.end());
        return describe(keys);
    };
    struct Case {
        const char* what;
        std::string file;
        engine::Vec2 expected;
        // In the gravity case the speed grows by 5 before each move, so the fall is 5 x (1 + ... +
        // 60) / 60 = 152.5. Moving first would give 147.5 and the smooth formula 150, both outside
        // the 0.5.
        float tolerance;
    };
    const Case cases[] = {
        {"straight up at 100/s", with({{"angle", 90}, {"speed", 100}}), {0, 100}, 0.1f},
        {"straight left at 50/s", with({{"angle", 180}, {"speed", 50}}), {-50, 0}, 0.1f},
        // The sum of 60 steps of a speed growing by 300/60 each: 300 * (61/120).
        {"falls under gravity", with({{"gravityy", -300}}), {0, -152.5f}, 0.5f},
        // Radius 100 to 0 over 2 s, a quarter turn a second, starting at angle 0.
        {"circles inwards", with({{"emitterType", 1}, {"maxRadius", 100}, {"minRadius", 0}, {"rotatePerSecond", 90}}),
         {0, 50}, 0.1f},
    };
    for (const Case& c : cases) {
        auto system = addSystem("motion.plist", c.file);
        tick(61);
        ASSERT_EQ(system->getParticleCount(), 1) << c.what;
        const engine::Vec2 at = system->getParticles().front().position;
        EXPECT_NEAR(at.x, c.expected.x, c.tolerance) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, c.tolerance) << c.what;
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ANegativeXScaleDrawsParticlesMirrored) {
    addTexture("dot.png", 4, 4);
    const std::string file =
        describe({{"duration", -1}, {"angle", 0}, {"speed", 100}}, {{"textureFileName", "dot.png"}});
    for (const float scaleX : {1.0f, -1.0f}) {
        auto system = addSystem("beam.plist", file);
        system->setPosition(300, 400);
        system->setScaleX(scaleX);
        tick(20);
        const auto drawn = drawnParticles(system);
        ASSERT_EQ(drawn.size(), 20u);
        float farthest = 0;
        for (const auto& command : drawn) {
            const auto& t = command.transform;
            // This determinant is negative exactly when the transform mirrors, so particles that
            // fly the other way with unflipped art would fail here.
            const float determinant = t.a * t.d - t.b * t.c;
            EXPECT_EQ(determinant < 0, scaleX < 0) << "scale x " << scaleX;
            EXPECT_NEAR(t.a * command.size.width, scaleX * 8, 1e-3) << "drawn at the particle's size, 8";
            const float travelled = (centreOf(command).x - 300) * scaleX;
            EXPECT_GE(travelled, 0) << "particles fly the mirrored way";
            farthest = std::max(farthest, travelled);
        }
        // Born in the first tick, the oldest has 19 steps behind it: 100 x 19 / 60 is about 31.7.
        EXPECT_GT(farthest, 25) << "the oldest has flown about 0.3 s at 100/s";
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, BornParticlesStayPutWhenTheEmitterMovesButFollowItsParent) {
    addTexture("dot.png", 4, 4);
    auto holder = engine::Node::create();
    scene->addChild(holder);
    write("still.plist", describe({{"duration", -1}, {"speed", 0}}, {{"textureFileName", "dot.png"}}));
    auto system = ParticleSystem::create("still.plist");
    system->setPosition(100, 100);
    holder->addChild(system);
    tick(5);
    system->stopSystem();

    // No tick follows, so the particles must be held at (100, 100) by the move or the draw itself,
    // not by a later step.
    system->setPosition(400, 250);
    for (const auto& command : drawnParticles(system)) {
        EXPECT_NEAR(centreOf(command).x, 100, 1e-3);
        EXPECT_NEAR(centreOf(command).y, 100, 1e-3);
    }
    holder->setPosition(10, 20);
    const auto moved = drawnParticles(system);
    ASSERT_EQ(moved.size(), 5u);
    for (const auto& command : moved) {
        EXPECT_NEAR(centreOf(command).x, 110, 1e-3);
        EXPECT_NEAR(centreOf(command).y, 120, 1e-3);
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndGameDrawsAreUntouched) {
    write("random.plist", describe({{"duration", -1}, {"angleVariance", 180}, {"speed", 80}, {"speedVariance", 40},
                                    {"particleLifespanVariance", 0.5}, {"sourcePositionVariancex", 30}}));
    using Trace = std::vector<float>;
    // Flattens the particles, in order, into floats that are compared exactly, so even a rounding
    // difference or another order counts as a change.
    auto traceOf = [](const ParticleSystemPtr& system) {
        Trace trace;
        for (const auto& particle : system->getParticles())
            trace.insert(trace.end(), {particle.position.x, particle.position.y, particle.timeToLive});
        return trace;
    };
    auto previous = engine::services().random;
    // Two systems from one file, as a fresh boot with this seed would make them.
    auto run = [&](std::uint32_t seed) {
        // A new service starts from the seed alone, with nothing left from earlier draws. The 13
        // queued next must outlast the particle draws; a particle that took it would leave the
        // game's draw to chance.
        engine::services().random = std::make_shared<engine::Random>(seed);
        engine::random().forceInts({13});
        auto first = ParticleSystem::create("random.plist");
        auto second = ParticleSystem::create("random.plist");
        scene->addChild(first);
        scene->addChild(second);
        tick(30);
        // A value forced for the game (a praise pick) is still the game's to take.
        EXPECT_EQ(engine::random().uniformInt(1, 15), 13);
        first->removeFromParent();
        second->removeFromParent();
        return std::pair{traceOf(first), traceOf(second)};
    };
    const auto once = run(42);
    const auto again = run(42);
    const auto other = run(43);
    // Put back before the checks, because a failed ASSERT leaves the test at once and later tests
    // would inherit the seeded service.
    engine::services().random = previous;

    ASSERT_FALSE(once.first.empty());
    EXPECT_EQ(once, again);
    EXPECT_NE(once.first, other.first);
    EXPECT_NE(once.first, once.second) << "two systems from one file do not play alike";
}

}  // namespace
}  // namespace enginetest
