/*
 * Runs a screen's fade-in, run and fade-out on one clock that goes back to 0 at each change of
 * state. Begin and LeaveFor pick the state, Advance moves it on, and DrawFade reads the same clock
 * to draw the frame.
 */
#include "scenes/FadeTransition.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"

namespace
{
float LengthOf(const SpriteAction* pAction) { return pAction ? pAction->GetLength() : 0.0f; }
}

FadeTransition::FadeTransition() : m_nState(STATE_FADE_IN), m_fClock(0.0f) {}

void FadeTransition::Begin()
{
    m_nState = STATE_FADE_IN;
    m_fClock = 0.0f;
    m_strPendingScene.Empty();
}

void FadeTransition::LeaveFor(const String& strScene)
{
    m_strPendingScene = strScene;
    m_fClock = 0.0f;
    m_nState = STATE_FADE_OUT;
}

void FadeTransition::Advance(float fElapsedTime, const SpriteAction* pFadeIn, const SpriteAction* pFadeOut,
                             String* pNextScene)
{
    m_fClock += fElapsedTime;
    // The time past the end is dropped: with a fade-in of length 0.5 and the clock at 0.48, a step
    // of 0.04 gives 0.52, and the screen runs from 0, not from 0.02.
    if (m_nState == STATE_FADE_IN && LengthOf(pFadeIn) <= m_fClock)
    {
        m_nState = STATE_RUNNING;
        m_fClock = 0.0f;
    }
    else if (m_nState == STATE_FADE_OUT && LengthOf(pFadeOut) <= m_fClock && pNextScene)
    {
        *pNextScene = m_strPendingScene;
    }
}

int FadeTransition::DrawFade(Rv2D* pDevice, const Sprite* pFadeIn, const Sprite* pFadeOut) const
{
    const Sprite* pFade = nullptr;
    if (m_nState == STATE_FADE_IN)
        pFade = pFadeIn;
    else if (m_nState == STATE_FADE_OUT)
        pFade = pFadeOut;
    else
        return 0;
    if (pFade)
        pFade->DrawAction(pDevice, 0, Vector2(0.0f, 0.0f), m_fClock);
    return 1;
}
