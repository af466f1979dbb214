#pragma once

#include "engine/graphics/SpriteCollection.h"
#include "engine/core/String.h"
#include "engine/graphics/Surface.h"
#include "gui/GuiScene.h"

// The first screen: a loading animation while the game's main sprite
// collection is preloaded into the shared image cache, a gate picture that
// grows as the progress bar, the version label; then the title.
class LoadScene : public GuiScene
{
public:
    // The bar fills at this rate once the preload is over, then stays full
    // for the hold time before the title follows.
    static constexpr float FILL_RATE = 0.2f;
    static constexpr float HOLD_TIME = 2.0f;
    // The preload waits this long, so the animation shows first.
    static constexpr float PRELOAD_DELAY = 0.75f;

    LoadScene();
    ~LoadScene() override;

    int OnEnter() override;
    int OnLeave() override;
    int OnUpdate(float fElapsedTime, int bPaused) override;
    int OnRender() override;
    // From the image cache for every new image of the preload (and from
    // OnRender afterwards): draws the screen at the level fLevel.
    int OnLoadProgress(float fLevel) override;

    // Rebuilt on every visit: "V.F.1.200.101.Mar.29.2006.16.53".
    static const String& GetVersionLabel();

    float m_fClock;
    float m_fProgress;
    float m_fHold;
    Surface m_surfGate;
    int m_bPreloaded;
    SpriteCollection m_collLoad;

private:
    void BuildVersionLabel();
    void ReadSoundSetting();
};
