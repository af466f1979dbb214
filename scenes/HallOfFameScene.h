#pragma once

#include <cstdint>

#include "engine/core/String.h"
#include "engine/frame/Scene.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/Surface.h"
#include "game/AchievementTable.h"
#include "gui/WindowContainerVZ.h"

class HallOfFame;
class ImageButton;
class ImageDialog;
class ImageDialogEx;
class Sprite;
class SpriteLayer;

// The player's 24 achievements as trophies: a locked picture for each one
// still open, a trophy button for each one reached, which opens an enlarged
// view of it (one at a time) that a press sends away again. The name of the
// trophy under the pointer shows in a field at the top. The screen fades in
// over the last picture of the screen before it and fades out to it.
class HallOfFameScene : public Scene, public WindowContainerVZ
{
public:
    enum ControlId
    {
        ID_BACKGROUND = 0,
        ID_NAME_FIELD = 0,
        ID_BACK = 0x10000
    };
    // Control i of each row of trophies has the id BASE + i.
    static constexpr uint32_t ID_TROPHY_BASE = 0xF0010000u;
    static constexpr uint32_t ID_ENLARGE_BASE = 0xF0020000u;
    static constexpr uint32_t ID_SHRINK_BASE = 0xF0030000u;
    static constexpr uint32_t ID_LOCKED_BASE = 0xF0040000u;
    // Each cross-fade takes a second.
    static constexpr float FADE_TIME = 1.0f;

    HallOfFameScene();
    ~HallOfFameScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;
    // The root container's own drawing, which Render() calls.
    using WindowContainerVZ::Render;
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // The trophy index (0..23) of an id of the row that starts at dwBase; -1 otherwise.
    static int TrophyOf(int nID, uint32_t dwBase);

    // The last picture of the screen before, and the player's achievements.
    Surface m_Snapshot;
    HallOfFame* m_pRecord;
    // 0 when "HOF.dat" is there but could not be read: it is left as it is.
    int m_bSaveRecord;
    float m_fClock;
    // 0 until Back is clicked.
    float m_fLeaveClock;
    String m_strPendingScene;
    int m_nCursorX;
    int m_nCursorY;
    int m_bMouseMoved;
    int m_bMouseDown;
    int m_bMouseUp;
    int m_bMouseHeld;
    SpriteCollection m_BackgroundSet;
    SpriteCollection m_CursorSet;
    SpriteCollection m_HofSet;
    Sprite* m_pCursor;
    ImageDialog* m_pBackground;
    ImageButton* m_pNameField;
    ImageButton* m_apTrophies[ACHIEVEMENT_COUNT];
    ImageDialogEx* m_apEnlarge[ACHIEVEMENT_COUNT];
    ImageDialogEx* m_apShrink[ACHIEVEMENT_COUNT];

private:
    void LoadRecord();
    void BuildControls();
    // Every reached trophy enabled or disabled: only one enlarged view at a time.
    void EnableTrophies(int bEnable);
    void TakeMouseEvents();
    SpriteLayer* GetPlace(int nLayer) const;
    SpriteLayer* GetLastPlace() const;
};
