#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/frame/Scene.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/WindowContainerVZ.h"
#include "scenes/FadeTransition.h"

class ImageCheckBox;
class Sprite;

// The sound option: two boxes that act as a pair of radio buttons (exactly
// one checked) and Accept, which turns sound and music on or off, stores
// the choice in "Sound.dat" and fades back to the main menu. Accept is the
// only way out, so the setting is written on every visit.
class OptionScene : public Scene, public WindowContainerVZ
{
public:
    enum ControlId
    {
        ID_SOUND_ON = 0x10001,
        ID_SOUND_OFF = 0x10002,
        ID_ACCEPT = 0x10003
    };

    OptionScene();
    ~OptionScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;
    // The root container's own drawing, which Render() calls.
    using WindowContainerVZ::Render;
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // Checks one box and clears the other.
    void CheckSound(int bOn);
    // The setting into the shared data and "Sound.dat". 1 when the file was written.
    virtual int StoreSoundSetting(int bOn);

    // The state (fade-in, running, fade-out) and its clock, which also times
    // the background (at twice its value) and the cursor.
    FadeTransition m_Fade;
    Vector2 m_vCursor;
    SpriteCollection m_Sprites;
    SpriteCollection m_CursorSet;
    Sprite* m_pBackground;
    Sprite* m_pFadeIn;
    Sprite* m_pFadeOut;
    Sprite* m_pCursor;
    ImageCheckBox* m_pSoundOn;
    ImageCheckBox* m_pSoundOff;

private:
    void BuildControls();
    ImageCheckBox* MakeSoundBox(int nID, const char* pszKey, int nLayer, const char* pszText, int bChecked);
};
