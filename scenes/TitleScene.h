#pragma once

#include "engine/frame/Scene.h"

class Sprite;

// The title: the frames of the title sprite one after the other over its
// background, then the main menu (or the profile screen when no player
// exists yet). Return or Escape ends it early, but only once the current
// frame has been shown for more than a second.
class TitleScene : public Scene
{
public:
    static constexpr float SKIP_DELAY = 1.0f;

    TitleScene();
    ~TitleScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;

    // 1 when "profile" holds at least one player's folder (ListPlayers).
    static int HasAnyProfile();

    float m_fFrameTime;
    int m_bDone;
    Sprite* m_pSprite;
    int m_nFrame;
};
