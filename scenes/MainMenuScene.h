#pragma once

#include <cstdint>

#include "engine/graphics/BitmapFont.h"
#include "engine/frame/Scene.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/core/String.h"
#include "engine/core/Vector2.h"
#include "gui/WindowContainerVZ.h"
#include "scenes/FadeTransition.h"

class Dialog;
class ImageButton;
class ImageDialog;
class Sprite;
class SpriteLayer;

// The hub of the front end: greets the player, offers play (a mode dialog
// with the three modes, the replay list and the hall of fame), high scores,
// options, change player, credits and exit; asks whether to continue a
// saved game. Fades in and out through two sprite actions; the last leaving
// click decides where the fade-out leads.
class MainMenuScene : public Scene, public WindowContainerVZ
{
public:
    enum ControlId
    {
        ID_WELCOME = 0,
        ID_PLAYER_NAME = 1,
        ID_PLAY = 6,
        ID_MENU_DIALOG = 0x10000,
        ID_HIGH_SCORE = 0x10001,
        ID_OPTION = 0x10002,
        ID_CHANGE_PLAYER = 0x10003,
        ID_EXIT = 0x10004,
        ID_MODE_BACK = 0x20002,
        ID_EXIT_DIALOG = 0x30000,
        ID_EXIT_YES = 0x30001,
        ID_EXIT_NO = 0x30002,
        ID_CONTINUE = 0x50001,
        ID_NEW = 0x50002,
        ID_CONTINUE_BACK = 0x50003,
        ID_CONTINUE_DIALOG = 0x50004,
        ID_MODE_DIALOG = 0x50005,
        ID_QUESTION = 0x50006,
        ID_CREDIT = 0x50007
    };
    // Mode button k (from 1) stands for choice k - 1: the three game modes,
    // the replay list and the hall of fame.
    static constexpr uint32_t ID_MODE_BASE = 0xF0020000u;
    static constexpr int CHOICE_REPLAY_LIST = 3;
    static constexpr int CHOICE_HALL_OF_FAME = 4;
    static constexpr int MODE_COUNT = 3;
    // How long the help panel takes to come in.
    static constexpr float DESCRIPTION_TIME = 0.2f;
    // The help panel is taken by its place in the collection.
    static constexpr int HELP_PANEL_SPRITE = 67;

    MainMenuScene();
    ~MainMenuScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;
    // The root container's own drawing, which Render() calls.
    using WindowContainerVZ::Render;
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // A new game deletes the mode's saved stage and replay; then the shop,
    // the replay list or the hall of fame follows the fade-out. 1.
    virtual int StartGame(int bContinue, int nMode);
    // 1 when the mode's folder holds a "Current.Opt" that opens.
    virtual int HasSavedGame(int nMode);

    void EnablePlayDialog(int bEnable);
    // The mode button's choice (0..), or -1 for any other id.
    static int GetModeChoice(int nID);
    // The help text of a game mode's button; null for the other choices.
    static const char* GetModeDescription(int nChoice);

    // The state (fade-in, running, fade-out), its clock, which also times the
    // background (at twice its value) and the cursor, and the pending scene.
    FadeTransition m_Fade;
    SpriteCollection m_Sprites;
    Sprite* m_pBackground;
    Sprite* m_pFadeIn;
    Sprite* m_pFadeOut;
    Sprite* m_pDialogSmall;
    Sprite* m_pCursor;
    BitmapFont m_Font;
    Dialog* m_pMainDialog;
    ImageDialog* m_pPlayDialog;
    ImageDialog* m_pContinueDialog;
    ImageDialog* m_pExitDialog;
    String m_strDescription;
    float m_fDescriptionTime;
    int m_nCursorAction;
    Vector2 m_vCursor;
    // The mode buttons built from the screen's layers.
    int m_nModeButtons;

    // While the pointer is over the button of game mode 0..2; kept from visit
    // to visit.
    static int s_bModeHover[MODE_COUNT];

private:
    void BuildControls();
    void LeaveFor(const char* pszScene);
    // An image button with the three skins strImages + "_NORMAL", "_OVER", "_CLICK".
    ImageButton* MakeButton(ImageButton* pButton, int nID, const String& strNormal, const String& strOver,
                            const String& strClick, SpriteLayer* pPlace);
    SpriteLayer* GetLayer(const char* pszSprite, const char* pszAction, int nLayer) const;
    SpriteLayer* GetLayerAt(const char* pszSprite, int nAction, int nLayer) const;
};
