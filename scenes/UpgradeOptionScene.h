#pragma once

#include <cstdint>

#include "engine/graphics/SpriteCollection.h"
#include "engine/core/String.h"
#include "game/GameProgress.h"
#include "scenes/SlideScene.h"

class ImageButton;
class Label;
class SpriteLayer;
class Window;

// The shop before each stage of a Classic or Relax game: shows the stage,
// the summary score and the money, sells the upgrades the play scene reads
// from the game's record, and leads on to the stage, the angels' auto-play,
// the last stage's replay or the main menu. Entering it also starts a new
// game (creating "Current.Opt") and passes a saved mid-stage game straight
// on to play. It slides in from the left and out to the right.
class UpgradeOptionScene : public SlideScene
{
public:
    enum ControlId
    {
        ID_DIALOG = 0,
        ID_TEXT = 0,
        ID_EXIT = 0x10000,
        ID_BOARD = 0x10001,
        ID_PLAY = 0x10002,
        ID_ANGEL = 0x10003,
        ID_AUTO_PLAY = 0x10004,
        ID_COMBO = 0x10005,
        ID_LAST_REPLAY = 0x10006,
        ID_EGG_BASE = 0x10030,
        ID_MONEY = 0x20000,
        ID_SUMMARY_SCORE = 0x20001,
        ID_HELP = 0x30001
    };
    enum
    {
        EGG_COLOURS = 4,
        MAX_BOARD_LEVEL = 7,
        MAX_ANGELS = 3,
        // The record between stages; any other size is a stage left early.
        RECORD_FILE_BYTES = 92
    };

    UpgradeOptionScene();
    ~UpgradeOptionScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // Texts and states of the shop's controls from the record. 1.
    virtual int RefreshShopButtons();
    // The price of the next step up; 0 where there is none (at the top).
    virtual int GetBoardUpgradePrice();
    virtual int GetAngelEggPrice();
    virtual int GetEggUpgradePrice(int nColour);

    GameProgress m_Progress;
    int m_bResumed;
    int m_bNewGame;
    float m_fClock;
    SpriteCollection m_ShopSet;
    Window* m_pMoney;
    Window* m_pSummaryScore;
    Window* m_pAutoPlay;
    Window* m_pBoard;
    Window* m_pAngel;
    Window* m_pCombo;
    Window* m_pEggs[EGG_COLOURS];
    Label* m_pHelp;

protected:
    // The background's time follows the slide's own curve.
    void GetSlide(Vector2* pMove, int* pAction, float* pTime) const override;
    // The new game's "INTRO" and one figure per angel egg owned.
    void RenderOverSlide(Rv2D* pDevice) override;

private:
    void PrepareRecord();
    void BuildControls();
    // Buys the upgrade of a shop button when below its limit and affordable.
    void Buy(int nID);
    void LeaveFor(const char* pszScene);
    SpriteLayer* GetPlace(int nLayer) const;
};
