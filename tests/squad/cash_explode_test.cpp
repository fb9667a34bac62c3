// The coin burst of the line-up screen: a registered effect that plays in UI space on real time
// and removes itself, shown where the coins were spent.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/sprite.h"
#include "squad/cash_explode.h"
#include "squad/line_up_fixture.h"
#include "squad/player_skills_manager.h"

namespace {

using line_up_test::LineUpWorld;

// Adding a bool to an int counts 1 for each match. A burst that is already being destroyed is left
// out, so one in its last moments does not count as a second.
int bursts(engine::World& w) {
    int n = 0;
    for (engine::GameObject* g : w.rootObjects()) n += g->name() == "CashExplode" && !g->destroying();
    return n;
}

// Each pass builds its own world, once at normal speed and once with the time scale at 0. The same
// waits must give the same result in both, which fails if the effect advances on scaled time.
TEST(CashExplode, CoinsFlyOutAndTheBurstRemovesItselfEvenWhileTheGameIsPaused) {
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        LineUpWorld s;
        ASSERT_TRUE(s.world.hasResource(kCashExplodePath));
        s.world.setTimeScale(timeScale);
        engine::Ref<engine::GameObject> burst = s.world.instantiate(kCashExplodePath);
        ASSERT_TRUE(burst.alive());
        std::vector<engine::GameObject*> coins;
        // Children are picked by name, so the effect may hold other objects without upsetting the
        // coin count.
        for (engine::Transform* t : burst.get()->transform().children()) {
            if (t->gameObject().name() == "Coin") coins.push_back(&t->gameObject());
        }
        ASSERT_EQ(coins.size(), static_cast<size_t>(CashExplode::kCoins));
        for (engine::GameObject* c : coins) ASSERT_NE(c->getComponent<engine::Sprite>(), nullptr);

        // The fixture turns seconds into whole frames plus one: 0.3 s gives 18 + 1 = 19 frames.
        // The three waits add up to 19 + 49 + 25 = 93 frames, about 1.55 s, which leaves a margin
        // after the expected 1.3 s.
        s.seconds(0.3f);
        std::set<std::pair<int, int>> spots;
        for (engine::GameObject* c : coins) {
            const glm::vec3 p = c->transform().localPosition();
            EXPECT_GT(glm::length(glm::vec2(p)), 50.0f) << "every coin has left the centre";
            // Positions are sorted into cells of 10 units, and the set keeps one entry per cell.
            // Coins flying together would share a few cells, while scattered ones fill more than
            // half as many cells as there are coins.
            spots.insert({static_cast<int>(p.x / 10.0f), static_cast<int>(p.y / 10.0f)});
        }
        EXPECT_GT(spots.size(), coins.size() / 2) << "they scatter, not fly as one";
        EXPECT_LT(coins.front()->getComponent<engine::Sprite>()->color.a, 1.0f) << "fading";

        s.seconds(0.8f);
        EXPECT_TRUE(burst.alive()) << "still playing after a second";
        s.seconds(0.4f);
        EXPECT_FALSE(burst.alive()) << "gone after about 1.3 s";
    }
}

// The burst comes out of the button that spent the coins: the skill pack's, or the unlock's.
TEST(CashExplode, PayingOnThePlayerCardBurstsAtTheButtonThatPaid) {
    struct Case {
        const char* what;
        const char* button;
        bool unlock;
    };
    for (const Case c :
         {Case{"skill pack", "PlayerSkills/UpgradeButton", false}, Case{"unlock", "PlayerSkills/LockButton", true}}) {
        SCOPED_TRACE(c.what);
        LineUpWorld s;
        s.ctx.constants.updateCoins(100);
        s.world.instantiate("Menus/PlayerLineUpMenu");
        s.tick();
        // The card is reached as a player reaches it: a starter opens the bench, and a substitute
        // opens the card. Index 6 is on the bench.
        ASSERT_TRUE(s.click("LineUp/0"));
        ASSERT_TRUE(s.click("Substitutes/6"));
        s.tick();
        auto* card = s.world.find("PlayerLineUpMenu")->getComponent<PlayerSkillsManager>();
        // Both positions are read before paying, so the expected place does not depend on what the
        // payment does to the buttons.
        const glm::vec3 at = card->upgradeButton.get()->transform().position();
        const glm::vec3 lockAt = card->lockButton.get()->transform().position();
        // The unlock is asked of the card directly, while the skill pack goes through a real
        // click.
        if (c.unlock)
            card->unlockPlayerNow();
        else
            ASSERT_TRUE(s.click(c.button));
        // No frame passes between the payment and this check, so the burst has to be created
        // within the call that pays.
        ASSERT_EQ(bursts(s.world), 1);
        const glm::vec3 burstAt = s.world.find("CashExplode")->transform().position();
        const glm::vec3 expected = c.unlock ? lockAt : at;
        EXPECT_NEAR(burstAt.x, expected.x, 0.01f);
        EXPECT_NEAR(burstAt.y, expected.y, 0.01f);
    }
}

// With no saved squad in the fresh directory, the first visit draws one. Substitute 6 then has
// skills between 50 and 69, so he is not fully trained and his upgrade button is there to click.
// The refusal therefore comes from the coins.
TEST(CashExplode, NoBurstWhenNothingIsPaid) {
    LineUpWorld s;
    s.ctx.constants.updateCoins(5);  // short of the pack's 20
    s.world.instantiate("Menus/PlayerLineUpMenu");
    s.tick();
    ASSERT_TRUE(s.click("LineUp/0"));
    ASSERT_TRUE(s.click("Substitutes/6"));
    ASSERT_TRUE(s.click("PlayerSkills/UpgradeButton"));
    // The extra frame would also reveal a burst that was created late.
    s.tick();
    EXPECT_EQ(bursts(s.world), 0);
    EXPECT_EQ(s.ctx.constants.getCoins(), 5);
}

}  // namespace
