#pragma once

#include "engine/core/String.h"

class Rv2D;
class Sprite;
class SpriteAction;

// A screen that comes on and goes off through two sprite actions: fading in,
// running, fading out. A leaving click names the scene to go to once the
// fade-out has played; a later click replaces it and starts the fade-out
// again, so the last click wins.
class FadeTransition
{
public:
    enum State
    {
        STATE_FADE_IN = 0,
        STATE_RUNNING = 1,
        STATE_FADE_OUT = 2
    };

    FadeTransition();
    virtual ~FadeTransition() {}

    // Fading in from clock 0, nothing pending.
    virtual void Begin();
    virtual void LeaveFor(const String& strScene);
    // Advances the clock by fElapsedTime in every state. Once the clock has
    // reached the length of the fade-in action the screen runs with the clock
    // back at 0; once it has reached that of the fade-out the pending scene
    // goes into *pNextScene. A missing action has the length 0.
    virtual void Advance(float fElapsedTime, const SpriteAction* pFadeIn, const SpriteAction* pFadeOut,
                         String* pNextScene);
    // While fading, the screen is action 0 of the fading sprite at (0, 0) at
    // the clock and nothing else: 1, the frame is drawn. 0 while running.
    // A missing sprite leaves the frame undrawn.
    virtual int DrawFade(Rv2D* pDevice, const Sprite* pFadeIn, const Sprite* pFadeOut) const;

    int m_nState;
    float m_fClock;
    String m_strPendingScene;
};
