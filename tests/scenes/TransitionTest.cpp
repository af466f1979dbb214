/*
 * Steps the slide and cross-fade curves and the fade state machine with fixed times, without a
 * scene or a device. The curve test compares pure functions of t with a table. The fade test
 * drives one FadeTransition through Begin, Advance and LeaveFor, where a string passed to Advance
 * stays empty until the fade-out has run its length and then receives the scene named last.
 */
#include "scenes/FadeTransition.h"
#include "scenes/TransitionCurves.h"

#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"

#include <gtest/gtest.h>

namespace
{
// An action of the given length: one layer with an offset key at that time.
void MakeActionOfLength(SpriteAction& action, float fLength)
{
    SpriteLayer* pLayer = new SpriteLayer;
    // Both keys hold the same zero offset, so only their times matter: 0 and fLength span the
    // action.
    pLayer->AddOffsetKey(new Vector2(0.0f, 0.0f), 0.0f);
    pLayer->AddOffsetKey(new Vector2(0.0f, 0.0f), fLength);
    action.AddLayer(pLayer);
}
}

TEST(TransitionCurvesTest, SlidesAndCrossFadesFollowTheirCurves)
{
    // The rows follow squares. At t = 0.25 the slide-in is 800 * 0.75 * 0.75 = 450 and the
    // slide-out is -800 * 0.25 * 0.25 = -50. The row for 1.5 shows that a t past the end is held
    // at 1.
    const struct
    {
        float t;
        float fSlideIn;  // coming in from the right
        float fSlideOut; // leaving to the left
        float fEntering;
        float fLeaving;
    } cases[] = {
        {0.0f, 800.0f, 0.0f, 1.0f, 0.0f},
        {0.25f, 450.0f, -50.0f, 0.5625f, 0.0625f},
        {0.5f, 200.0f, -200.0f, 0.25f, 0.25f},
        {0.9f, 8.0f, -648.0f, 0.01f, 0.81f},
        {1.0f, 0.0f, -800.0f, 0.0f, 1.0f},
        {1.5f, 0.0f, -800.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(SlideInOffset(c.t, 0), c.fSlideIn, 1e-3f) << c.t;
        EXPECT_NEAR(SlideInOffset(c.t, 1), -c.fSlideIn, 1e-3f) << c.t;
        EXPECT_NEAR(SlideOutOffset(c.t, 0), c.fSlideOut, 1e-3f) << c.t;
        EXPECT_NEAR(SlideOutOffset(c.t, 1), -c.fSlideOut, 1e-3f) << c.t;
        EXPECT_NEAR(CrossFadeOpacity(c.t, 0), c.fEntering, 1e-6f) << c.t;
        EXPECT_NEAR(CrossFadeOpacity(c.t, 1), c.fLeaving, 1e-6f) << c.t;
    }
}

TEST(FadeTransitionTest, FadesInRunsAndLeavesForTheLastClickedScene)
{
    SpriteAction fadeIn, fadeOut;
    MakeActionOfLength(fadeIn, 0.5f);
    MakeActionOfLength(fadeOut, 0.3f);
    FadeTransition fade;
    String strNext;
    fade.Begin();
    EXPECT_EQ(fade.m_nState, FadeTransition::STATE_FADE_IN);
    fade.Advance(0.25f, &fadeIn, &fadeOut, &strNext);
    EXPECT_EQ(fade.m_nState, FadeTransition::STATE_FADE_IN);
    // Quarters and halves are exact in binary, so the clock can be compared without a tolerance.
    EXPECT_EQ(fade.m_fClock, 0.25f);
    fade.Advance(0.25f, &fadeIn, &fadeOut, &strNext);
    EXPECT_EQ(fade.m_nState, FadeTransition::STATE_RUNNING) << "the clock reached the fade-in's length";
    EXPECT_EQ(fade.m_fClock, 0.0f);
    fade.Advance(2.0f, &fadeIn, &fadeOut, &strNext);
    EXPECT_EQ(fade.m_nState, FadeTransition::STATE_RUNNING);
    EXPECT_EQ(fade.m_fClock, 2.0f) << "the running screen's clock goes on";

    fade.LeaveFor("SCENE_OPTION");
    fade.Advance(0.2f, &fadeIn, &fadeOut, &strNext);
    EXPECT_TRUE(strNext.IsEmpty());
    // A second click during the fade-out wins and starts it again.
    fade.LeaveFor("SCENE_CREDIT");
    EXPECT_EQ(fade.m_fClock, 0.0f);
    // Without the restart the clock would stand at 0.4, past the fade-out's 0.3, and the name
    // would already be out.
    fade.Advance(0.2f, &fadeIn, &fadeOut, &strNext);
    EXPECT_TRUE(strNext.IsEmpty()) << "the fade-out started again";
    fade.Advance(0.1f, &fadeIn, &fadeOut, &strNext);
    EXPECT_STREQ(strNext.GetBuffer(), "SCENE_CREDIT");

    // A screen without its fade actions is not stuck in them.
    FadeTransition bare;
    String strBare;
    bare.Begin();
    // With null actions even a step of zero seconds ends the phase.
    bare.Advance(0.0f, nullptr, nullptr, &strBare);
    EXPECT_EQ(bare.m_nState, FadeTransition::STATE_RUNNING);
    bare.LeaveFor("Exit");
    bare.Advance(0.0f, nullptr, nullptr, &strBare);
    EXPECT_STREQ(strBare.GetBuffer(), "Exit");
}
