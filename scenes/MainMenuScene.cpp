/*
 * Runs the main menu from loading its sprites to naming the scene that follows. Enter() loads the
 * collection, builds the dialogs at places taken from sprite layers and starts the music. Update()
 * then hands the input to the controls and advances the fade, Render() draws, and OnEvent() turns
 * clicks into opened dialogs or a fade-out. Dialogs take turns by being shown, hidden, enabled and
 * disabled, not by being rebuilt. The picked mode is kept in the shared game data, so that a later
 * click in the continue dialog knows which game is meant. Leave() drops the sprites, controls and
 * pointers, and the next Enter() builds them anew.
 */
#include "scenes/MainMenuScene.h"

#include "engine/core/Color.h"
#include "engine/core/FileReader.h"
#include "engine/frame/InputState.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "gui/Dialog.h"
#include "gui/GuiEventCode.h"
#include "gui/GuiFontIndex.h"
#include "gui/ImageButton.h"
#include "gui/ImageButtonEx.h"
#include "gui/ImageDialog.h"
#include "gui/Label.h"
#include "gui/TextAlign.h"
#include "platform/Files.h"
#include "scenes/FrontEnd.h"
#include "game/SceneNames.h"

namespace
{
const char* const MENU_COLLECTION_FILE = "data\\mainmenu.kvp";
const char* const CURSOR_SPRITE_FILE = "data\\CURSOR.spr";
const char* const FONT_FILE = "KTZ\\Data\\QT.zxn";
const char* const FONT_SHEET_FILE = "KTZ\\Data\\Font_QT_Blue.gif";
// This name and the next are appended directly to what GetModeDirectory() returns, so that folder
// has to end with its separator.
const char* const SAVED_GAME_FILE = "Current.Opt";
const char* const SAVED_REPLAY_FILE = "Replay.Opt";
const int MENU_MUSIC = 0;
const int READ_BUFFER_SIZE = 1048576;
// The player's name sits this far below the welcome.
const int PLAYER_NAME_DROP = 22;
const float DESCRIPTION_X = 120.0f;
const float DESCRIPTION_Y = 60.0f;

// Indexed by choice, so the order has to follow the game modes 0 to 2. The replay list and the
// hall of fame have no text here, which is why each use tests the choice against MODE_COUNT first.
const char* const MODE_DESCRIPTIONS[MainMenuScene::MODE_COUNT] = {
    "Game play within a time limit.\r\nGame will end once time limit runs out.",
    "Game play without time limit.\r\nYou must earn up to the score set to\r\npass each stage where you will be able "
    "to\r\nupgrade the different items in the game as you\r\nmove to the next stage.",
    " Within each game play in each stage,there will be\r\n a time limit.  You must earn up to the score\r\n set to "
    "pass that stage in order to play the next\r\n stage and upgrade your items within the game. \r\n Game will end "
    "once time limit runs out before you\r\n earn enough score to pass that stage.",
};

const char* const CONTINUE_QUESTION =
    "Continue your last game? If you don't\r\nyour saved game will be lost or back\r\nto game menu.";

// The pressed image of the menu's own buttons moves 3 pixels left and 3 down.
const Vector2 MENU_PRESS_OFFSET(-3.0f, 3.0f);

// The ids whose events the menu handles (besides the mode buttons).
const int HANDLED_IDS[] = {
    MainMenuScene::ID_HIGH_SCORE, MainMenuScene::ID_OPTION,     MainMenuScene::ID_CHANGE_PLAYER,
    MainMenuScene::ID_EXIT,       MainMenuScene::ID_EXIT_YES,   MainMenuScene::ID_EXIT_NO,
    MainMenuScene::ID_CREDIT,     MainMenuScene::ID_PLAY,       MainMenuScene::ID_MODE_BACK,
    MainMenuScene::ID_CONTINUE,   MainMenuScene::ID_NEW,        MainMenuScene::ID_CONTINUE_BACK,
};

// Decides which events OnEvent() treats itself. The ids of the dialogs, the texts and the root
// container fail both tests, so their events are passed on without a sound.
int IsHandledId(int nID)
{
    for (const int nHandled : HANDLED_IDS)
    {
        if (nHandled == nID)
            return 1;
    }
    return MainMenuScene::GetModeChoice(nID) >= 0;
}

// A missing layer or a failed GetBounds() gives a default Rect, so callers can place a control
// without a test of their own. The reset also discards whatever a failed call may have left in r.
Rect BoundsOf(const SpriteLayer* pLayer)
{
    Rect r;
    if (!pLayer || !pLayer->GetBounds(&r, 0.0f))
        r = Rect();
    return r;
}

// Gives 0 for a missing sprite or action as well as for an action without layers. Callers subtract
// from the result and so have to cope with a negative number.
int CountLayers(const Sprite* pSprite, const char* pszAction)
{
    const SpriteAction* pAction = pSprite ? pSprite->FindAction(pszAction) : nullptr;
    return pAction ? pAction->GetLayerCount() : 0;
}
}

int MainMenuScene::s_bModeHover[MainMenuScene::MODE_COUNT] = {0, 0, 0};

MainMenuScene::MainMenuScene()
    : m_pBackground(nullptr), m_pFadeIn(nullptr), m_pFadeOut(nullptr), m_pDialogSmall(nullptr), m_pCursor(nullptr),
      m_pMainDialog(nullptr), m_pPlayDialog(nullptr), m_pContinueDialog(nullptr), m_pExitDialog(nullptr),
      m_fDescriptionTime(0.0f), m_nCursorAction(0), m_nModeButtons(0)
{
}

MainMenuScene::~MainMenuScene()
{
    // The controls go with the root container; the cursor is the scene's own.
    delete m_pCursor;
}

int MainMenuScene::GetModeChoice(int nID)
{
    // The subtraction is unsigned, so an id below the base wraps to a large offset and fails the
    // upper test. 0xF0020001 gives offset 1 and choice 0, 0xF0020005 gives choice 4, while ID_PLAY
    // (6) becomes 0x0FFE0006 and returns -1. The base itself has offset 0 and is no button.
    const uint32_t dwOffset = static_cast<uint32_t>(nID) - ID_MODE_BASE;
    // Buttons 1 .. 255 at most: far more than any screen holds.
    return dwOffset >= 1 && dwOffset <= 255 ? static_cast<int>(dwOffset) - 1 : -1;
}

const char* MainMenuScene::GetModeDescription(int nChoice)
{
    return nChoice >= 0 && nChoice < MODE_COUNT ? MODE_DESCRIPTIONS[nChoice] : nullptr;
}

// Looks a layer up by the names of its sprite and action and stops with null at the first one not
// found. GetLayerAt() does the same for an action known only by its index.
SpriteLayer* MainMenuScene::GetLayer(const char* pszSprite, const char* pszAction, int nLayer) const
{
    const Sprite* pSprite = m_Sprites.FindSprite(pszSprite);
    const SpriteAction* pAction = pSprite ? pSprite->FindAction(pszAction) : nullptr;
    return pAction ? pAction->GetLayer(nLayer) : nullptr;
}

SpriteLayer* MainMenuScene::GetLayerAt(const char* pszSprite, int nAction, int nLayer) const
{
    const Sprite* pSprite = m_Sprites.FindSprite(pszSprite);
    const SpriteAction* pAction = pSprite ? pSprite->GetAction(nAction) : nullptr;
    return pAction ? pAction->GetLayer(nLayer) : nullptr;
}

// Takes a button that the caller has just created, so that an ImageButtonEx can be set up in the
// same way. It does not add the button to a dialog: the caller has to do that, or no container
// will hold it.
ImageButton* MainMenuScene::MakeButton(ImageButton* pButton, int nID, const String& strNormal, const String& strOver,
                                       const String& strClick, SpriteLayer* pPlace)
{
    pButton->m_nID = nID;
    pButton->SetNormalSkin(m_Sprites.FindSprite(strNormal));
    pButton->SetHoverSkin(m_Sprites.FindSprite(strOver));
    pButton->SetPressedSkin(m_Sprites.FindSprite(strClick));
    // A missing place leaves the button at its default corner.
    pButton->SetPositionFromLayer(pPlace);
    pButton->SizeToImage();
    return pButton;
}

int MainMenuScene::Enter()
{
    LogSceneEntered(this);
    GameShareData* pData = GetGameShareData(this);
    m_Fade.Begin();
    m_fDescriptionTime = 0.0f;
    m_strDescription.Empty();
    if (pData)
        m_vCursor = pData->m_vCursor;

    // The shared cache is attached before the load so that the load can use it. Without share data
    // the collection loads without that cache.
    if (m_pShareData)
        m_Sprites.SetCache(&m_pShareData->m_ImageCache);
    m_Sprites.LoadFromFile(MENU_COLLECTION_FILE);
    m_pFadeIn = m_Sprites.FindSprite("FADE_IN");
    m_pFadeOut = m_Sprites.FindSprite("FADE_OUT");
    m_pBackground = m_Sprites.FindSprite("BG1");
    // A cursor can still exist if Enter() runs again with no Leave() between. After a Leave() the
    // pointer is null and the delete does nothing.
    delete m_pCursor;
    m_pCursor = new Sprite;
    if (m_pShareData)
        m_pCursor->SetCache(&m_pShareData->m_ImageCache);
    m_pCursor->LoadFromFile(CURSOR_SPRITE_FILE);
    m_Font.LoadFromFile(FONT_FILE);
    m_Font.LoadImage(FONT_SHEET_FILE);
    // Has to be set before BuildControls(), which gives this sprite to the exit dialog as its
    // skin.
    m_pDialogSmall = m_Sprites.FindSprite("DIALOG_SMALL");

    BuildControls();

    m_nCursorAction = 0;
    PlayFrontEndMusic(pData, MENU_MUSIC);
    return 1;
}

// Creates the whole tree of controls, so the collection must be loaded by now. The sprite MENU
// serves as the layout: in its action POS, layer 0 places the welcome, layers 1 to 5 the buttons
// of the first table and layer 6 the play button. Reordering those layers in the data moves the
// buttons. The play, exit and continue dialogs start hidden and are shown from OnEvent().
void MainMenuScene::BuildControls()
{
    const GameShareData* pData = GetGameShareData(this);
    const String strPlayer = pData ? pData->m_strPlayerName : String();

    m_pMainDialog = new Dialog;
    m_pMainDialog->m_nID = ID_MENU_DIALOG;
    m_pMainDialog->SetPosition(Vector2(0.0f, 0.0f));
    m_pMainDialog->SetSize(Vector2(640.0f, 480.0f));
    m_pMainDialog->SetSkin(m_Sprites.FindSprite("DIALOG_EMPTY"));
    m_pMainDialog->SetDraggable(0);
    AddChild(m_pMainDialog);

    struct MenuButton
    {
        int nID;
        const char* pszImages;
        int nLayer;
    };
    const MenuButton aMenuButtons[] = {
        {ID_HIGH_SCORE, "BUTTON_HIGH_SCORE", 1}, {ID_OPTION, "BUTTON_OPTION", 2},
        {ID_CHANGE_PLAYER, "BUTTON_CHANGE", 3},  {ID_EXIT, "BUTTON_EXIT", 4},
        {ID_CREDIT, "BUTTON_CREDIT", 5},
    };
    for (const MenuButton& b : aMenuButtons)
    {
        const String strImages(b.pszImages);
        ImageButton* pButton = MakeButton(new ImageButton, b.nID, strImages + "_NORMAL", strImages + "_OVER",
                                          strImages + "_CLICK", GetLayer("MENU", "POS", b.nLayer));
        pButton->SetPressOffset(MENU_PRESS_OFFSET);
        m_pMainDialog->AddChild(pButton);
    }

    // The welcome and the player's name: text-only buttons that never react.
    const Rect welcome = BoundsOf(GetLayer("MENU", "POS", 0));
    const struct
    {
        int nID;
        String strText;
        int nDrop;
    } aTexts[] = {{ID_WELCOME, String("Welcome"), 0},
                  {ID_PLAYER_NAME, strPlayer, PLAYER_NAME_DROP}};
    // Both texts take the size of the welcome's layer and differ only in their top: with the layer
    // at 100, the name stands at 122. ID_WELCOME is 0, the id OnEvent() takes for the root
    // container, so an event under it would just reset the cursor and be passed on.
    for (const auto& t : aTexts)
    {
        ImageButtonEx* pText = new ImageButtonEx;
        pText->m_nID = t.nID;
        pText->SetPosition(Vector2(static_cast<float>(welcome.left), static_cast<float>(welcome.top + t.nDrop)));
        pText->SetSize(Vector2(static_cast<float>(welcome.Width()), static_cast<float>(welcome.Height())));
        pText->SetAlign(ALIGN_CENTER);
        pText->SetText(t.strText);
        pText->SetEnabled(0);
        m_pMainDialog->AddChild(pText);
    }

    m_pPlayDialog = new ImageDialog;
    m_pPlayDialog->m_nID = ID_MODE_DIALOG;
    m_pPlayDialog->SetSkin(m_Sprites.FindSprite("DLG_PLAYGAME"));
    const Sprite* pPlayPos = m_Sprites.FindSprite("DLG_PLAYGAME");
    // The last layer of POS is the dialog's place. If the action is missing the index comes out as
    // -1, but GetLayer() returns null before using it.
    m_pPlayDialog->SetPositionFromLayer(GetLayer("DLG_PLAYGAME", "POS", CountLayers(pPlayPos, "POS") - 1));
    m_pPlayDialog->SizeToImage();
    m_pPlayDialog->SetDraggable(0);
    // Only hidden: the enabled state is not touched here, and ID_PLAY later does no more than show
    // the dialog. That state matters to the help panel, which is shown only while this dialog is
    // enabled.
    m_pPlayDialog->SetVisible(0);
    AddChild(m_pPlayDialog);

    ImageButton* pPlay = MakeButton(new ImageButton, ID_PLAY, "BUTTON_PLAYGAME_NORMAL", "BUTTON_PLAYGAME_OVER",
                                    "BUTTON_PLAYGAME_CLICK", GetLayer("MENU", "POS", 6));
    pPlay->SetPressOffset(MENU_PRESS_OFFSET);
    m_pMainDialog->AddChild(pPlay);

    ImageButton* pModeBack = MakeButton(new ImageButton, ID_MODE_BACK, "BUTTON_PLAY_BACK_NORMAL",
                                        "BUTTON_PLAY_BACK_OVER", "BUTTON_PLAY_BACK_CLICK",
                                        GetLayer("MENU", "PLAYGAME_POS", 0));
    pModeBack->SetPressOffset(MENU_PRESS_OFFSET);
    m_pPlayDialog->AddChild(pModeBack);

    // Layer 0 places Back and the last layer nothing: the rest are the modes.
    m_nModeButtons = CountLayers(m_Sprites.FindSprite("MENU"), "PLAYGAME_POS") - 2;
    for (int k = 1; k <= m_nModeButtons; ++k)
    {
        // The number k ties the images, the layer and the id together: button 1 uses
        // BUTTON_PLAY_MODE1_NORMAL, layer 1 and id 0xF0020001, which GetModeChoice() turns back
        // into choice 0. The images have to be numbered from 1 without a gap.
        const String strImages = String("BUTTON_PLAY_MODE") + String(k, 10);
        ImageButton* pMode =
            MakeButton(new ImageButton, static_cast<int>(ID_MODE_BASE + static_cast<uint32_t>(k)),
                       strImages + "_NORMAL", strImages + "_OVER", strImages + "_CLICK",
                       GetLayer("MENU", "PLAYGAME_POS", k));
        pMode->SetPressOffset(MENU_PRESS_OFFSET);
        m_pPlayDialog->AddChild(pMode);
    }

    m_pExitDialog = new ImageDialog;
    m_pExitDialog->m_nID = ID_EXIT_DIALOG;
    Rect exitPlace;
    const Sprite* pSmallPos = m_Sprites.FindSprite("DIALOG_SMALL_POS");
    const SpriteAction* pExitPlace = pSmallPos ? pSmallPos->FindAction("DLG_POS") : nullptr;
    // Here the bounds of the whole action give the place, not those of a single layer as for the
    // other dialogs.
    if (!pExitPlace || !pExitPlace->GetBounds(&exitPlace, 0.0f))
        exitPlace = Rect();
    m_pExitDialog->SetPosition(Vector2(static_cast<float>(exitPlace.left), static_cast<float>(exitPlace.top)));
    m_pExitDialog->SetSkin(m_pDialogSmall);
    m_pExitDialog->SizeToImage();
    m_pExitDialog->SetDraggable(1);
    // Disabled as well as hidden, so ID_EXIT has to switch both on, and both answers switch both
    // off.
    m_pExitDialog->SetEnabled(0);
    m_pExitDialog->SetVisible(0);
    AddChild(m_pExitDialog);
    const struct
    {
        int nID;
        const char* pszImages;
        int nLayer;
        const char* pszText;
    } aExitButtons[] = {{ID_EXIT_YES, "BUTTON_YES", 0, "Yes"}, {ID_EXIT_NO, "BUTTON_NO", 1, "No"}};
    for (const auto& b : aExitButtons)
    {
        const String strImages(b.pszImages);
        // The null place is made up for by SetPosition() below, which takes the corner of the
        // layer's bounds.
        ImageButton* pButton = MakeButton(new ImageButtonEx, b.nID, strImages + "_NORMAL", strImages + "_OVER",
                                          strImages + "_CLICK", nullptr);
        const Rect place = BoundsOf(GetLayer("DIALOG_SMALL_POS", "POS", b.nLayer));
        pButton->SetPosition(Vector2(static_cast<float>(place.left), static_cast<float>(place.top)));
        pButton->SetText(b.pszText);
        m_pExitDialog->AddChild(pButton);
    }

    m_pContinueDialog = new ImageDialog;
    m_pContinueDialog->m_nID = ID_CONTINUE_DIALOG;
    m_pContinueDialog->SetSkin(m_Sprites.FindSprite("DIALOG"));
    const Sprite* pDialogSprite = m_Sprites.FindSprite("DIALOG");
    // The second action of DIALOG holds the place, again in its last layer, so layers put in front
    // of that one do not move the dialog.
    const SpriteAction* pDialogPlace = pDialogSprite ? pDialogSprite->GetAction(1) : nullptr;
    m_pContinueDialog->SetPositionFromLayer(
        pDialogPlace ? pDialogPlace->GetLayer(pDialogPlace->GetLayerCount() - 1) : nullptr);
    m_pContinueDialog->SizeToImage();
    m_pContinueDialog->SetVisible(0);
    AddChild(m_pContinueDialog);
    const struct
    {
        int nID;
        const char* pszNormal;
        const char* pszOver;
        const char* pszClick;
        int nLayer;
        const char* pszText;
    } aContinueButtons[] = {
        {ID_CONTINUE, "NORMAL_CONTINUE", "HILIGHT_CONTINUE", "PRESS_CONTINUE", 0, "Continue"},
        {ID_NEW, "NORMAL_NEWGAME", "HILIGHT_NEWGAME", "PRESS_NEWGAME", 1, "New"},
        {ID_CONTINUE_BACK, "NORMAL_EXIT", "HILIGHT_EXIT", "PRESS_EXIT", 2, "Back"},
    };
    // The first action of POSITION lays this dialog out: layers 0 to 2 are the buttons and layer 3
    // the question. These buttons are not given MENU_PRESS_OFFSET and keep the press offset of
    // their class.
    for (const auto& b : aContinueButtons)
    {
        ImageButton* pButton =
            MakeButton(new ImageButton, b.nID, b.pszNormal, b.pszOver, b.pszClick, GetLayerAt("POSITION", 0, b.nLayer));
        pButton->SetText(b.pszText);
        m_pContinueDialog->AddChild(pButton);
    }
    Label* pQuestion = new Label;
    pQuestion->m_nID = ID_QUESTION;
    pQuestion->PlaceFromLayer(GetLayerAt("POSITION", 0, 3));
    pQuestion->SetAlign(ALIGN_LEFT | ALIGN_TOP);
    pQuestion->SetFonts(GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK);
    pQuestion->SetText(CONTINUE_QUESTION);
    m_pContinueDialog->AddChild(pQuestion);
}

// Undoes Enter(). The sprite pointers were borrowed from the collection, so they are nulled once
// it is cleared; Update() and Render() test them for null. The cursor, created by the scene, is
// deleted instead. Its position goes back to the shared data, from where a following scene can
// pick it up.
int MainMenuScene::Leave()
{
    GameShareData* pData = GetGameShareData(this);
    StopFrontEndMusic(pData);
    m_Sprites.Clear();
    delete m_pCursor;
    m_pCursor = nullptr;
    m_pBackground = nullptr;
    m_pFadeIn = nullptr;
    m_pFadeOut = nullptr;
    m_pDialogSmall = nullptr;
    RemoveAll();
    m_pMainDialog = nullptr;
    m_pPlayDialog = nullptr;
    m_pContinueDialog = nullptr;
    m_pExitDialog = nullptr;
    m_nModeButtons = 0;
    if (pData)
        pData->m_vCursor = m_vCursor;
    LogSceneLeft(this);
    return 1;
}

int MainMenuScene::Update(float fElapsedTime, int)
{
    InputState* pInput = m_pShareData ? &m_pShareData->m_InputState : nullptr;
    // Buttons react in every state, during the fades too: the last click wins.
    int bAcceptAction = 0;
    WindowContainerVZ::Process(fElapsedTime, pInput, &bAcceptAction, Vector2(0.0f, 0.0f));

    // The cursor follows the pointer.
    if (m_Fade.m_nState == FadeTransition::STATE_RUNNING)
        FollowPointer(pInput, &m_vCursor);
    // Read after the controls have been processed and before Advance(). A fade-out that is already
    // set by then stops the panel's clock at once, while a change made by Advance() counts only
    // from the next update.
    const int bRunning = m_Fade.m_nState == FadeTransition::STATE_RUNNING;
    const SpriteAction* pFadeIn = m_pFadeIn ? m_pFadeIn->GetAction(0) : nullptr;
    const SpriteAction* pFadeOut = m_pFadeOut ? m_pFadeOut->GetAction(0) : nullptr;
    m_Fade.Advance(fElapsedTime, pFadeIn, pFadeOut, &m_strNextScene);
    if (bRunning)
    {
        // The help panel comes in while a mode's text is up, and goes back.
        if (!m_strDescription.IsEmpty() && m_pPlayDialog && m_pPlayDialog->IsEnabled())
        {
            // The time runs up while the text shows and down afterwards, held between 0 and
            // DESCRIPTION_TIME: at 0.18 a step of 0.05 gives 0.23, which is cut to 0.2. Without
            // the upper limit a long hover would delay the panel's way back by just as long.
            m_fDescriptionTime += fElapsedTime;
            if (m_fDescriptionTime > DESCRIPTION_TIME)
                m_fDescriptionTime = DESCRIPTION_TIME;
        }
        else
        {
            m_fDescriptionTime -= fElapsedTime;
            if (m_fDescriptionTime < 0.0f)
                m_fDescriptionTime = 0.0f;
        }
    }
    return 1;
}

int MainMenuScene::Render()
{
    if (!m_pShareData)
        return 1;
    Rv2D* pDevice = &m_pShareData->m_Device;
    const Vector2 origin(0.0f, 0.0f);
    // As long as DrawFade() returns non-zero, the fade has the frame to itself: background,
    // controls and cursor are all left out.
    if (m_Fade.DrawFade(pDevice, m_pFadeIn, m_pFadeOut))
        return 1;
    if (m_pBackground)
        m_pBackground->DrawAction(pDevice, 0, origin, 2.0f * m_Fade.m_fClock);
    WindowContainerVZ::Render(pDevice);
    // The panel is drawn at m_fDescriptionTime, not at the fade's clock, so one action plays
    // forwards while that time grows and backwards while it shrinks. It comes after the controls
    // to lie above them, and the text comes after the panel.
    const Sprite* pHelpPanel = m_Sprites.GetSprite(HELP_PANEL_SPRITE);
    if (!m_strDescription.IsEmpty() && m_pPlayDialog && m_pPlayDialog->IsEnabled())
    {
        if (pHelpPanel)
            pHelpPanel->DrawAction(pDevice, 0, origin, m_fDescriptionTime);
        const Color white(255, 255, 255);
        m_Font.DrawText(pDevice, static_cast<int>(DESCRIPTION_X), static_cast<int>(DESCRIPTION_Y), m_strDescription,
                        &white, 0, 1.0f);
    }
    else if (m_fDescriptionTime > 0.0f && pHelpPanel)
    {
        // The panel goes back without its text.
        pHelpPanel->DrawAction(pDevice, 0, origin, m_fDescriptionTime);
    }
    // Last, so that the cursor is always on top.
    if (m_pCursor)
        m_pCursor->DrawAction(pDevice, m_nCursorAction, m_vCursor, m_Fade.m_fClock);
    return 1;
}

void MainMenuScene::LeaveFor(const char* pszScene) { m_Fade.LeaveFor(pszScene); }

// This also steers the help panel. With the play dialog disabled under the continue dialog,
// Update() runs the panel back and Render() leaves out the text, even while m_strDescription is
// still set.
void MainMenuScene::EnablePlayDialog(int bEnable)
{
    if (m_pPlayDialog)
        m_pPlayDialog->SetEnabled(bEnable);
}

// A handled id passes through three steps: cursor and sounds, the help text of the mode buttons,
// then the action of a click. Afterwards the event still goes to the container, as an unhandled
// one does right away.
int MainMenuScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    GameShareData* pData = GetGameShareData(this);
    if (!IsHandledId(nID))
    {
        // The root container itself: the pointer is over no button.
        if (nID == 0)
            m_nCursorAction = 0;
        return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
    }

    // A button that the pointer leaves no longer has it over it: the root
    // container's event of this frame came first and set the arrow.
    if (nCode != EVENT_MOUSELEAVE)
        m_nCursorAction = 1;
    if (nCode == EVENT_MOUSEENTER)
        PlayFrontEndEffect(pData, SOUND_ID_HOVER);
    // The credits button clicks silently.
    if (nCode == EVENT_BUTTON_CLICK && nID != ID_CREDIT)
        PlayFrontEndEffect(pData, SOUND_ID_CLICK);

    const int nChoice = GetModeChoice(nID);
    if (nChoice >= 0)
    {
        // One flag for each mode makes the order of enter and leave events unimportant. Going from
        // mode 0 to mode 1 with the enter first, the flags become 1, 1, 0 and after the leave 0,
        // 1, 0, so the new text stays. It is emptied only when no flag is left.
        if (nChoice < MODE_COUNT && nCode == EVENT_MOUSEENTER)
        {
            s_bModeHover[nChoice] = 1;
            m_strDescription = MODE_DESCRIPTIONS[nChoice];
        }
        if (nCode == EVENT_MOUSELEAVE)
        {
            if (nChoice < MODE_COUNT)
                s_bModeHover[nChoice] = 0;
            if (!s_bModeHover[0] && !s_bModeHover[1] && !s_bModeHover[2])
                m_strDescription.Empty();
        }
    }

    if (nCode == EVENT_BUTTON_CLICK)
    {
        switch (nID)
        {
        case ID_HIGH_SCORE:
            // The table opens without a new entry.
            if (pData)
                pData->m_bHighScoreEntry = 0;
            LeaveFor(SCENE_NAME_HIGH_SCORE);
            break;
        case ID_OPTION:
            LeaveFor(SCENE_NAME_OPTION);
            break;
        case ID_CHANGE_PLAYER:
            LeaveFor(SCENE_NAME_SELECT_PROFILE);
            break;
        case ID_EXIT:
            // The main dialog is disabled while the question is up, so that its buttons do not
            // compete with the answers. No reverses all of this; Yes leaves the main dialog
            // disabled, as the scene is ending and Enter() builds new controls.
            m_pExitDialog->SetEnabled(1);
            m_pExitDialog->SetVisible(1);
            m_pMainDialog->SetEnabled(0);
            break;
        case ID_EXIT_YES:
            m_pExitDialog->SetEnabled(0);
            m_pExitDialog->SetVisible(0);
            if (pData)
                pData->SaveLastPlayer();
            LeaveFor(SCENE_NAME_EXIT);
            break;
        case ID_EXIT_NO:
            m_pExitDialog->SetEnabled(0);
            m_pExitDialog->SetVisible(0);
            m_pMainDialog->SetEnabled(1);
            break;
        case ID_CREDIT:
            LeaveFor(SCENE_NAME_CREDIT);
            break;
        case ID_PLAY:
            // Every game saves into the player's folder: without one the
            // player is chosen first.
            if (!pData || !pData->HasPlayerFolder())
            {
                LeaveFor(SCENE_NAME_SELECT_PROFILE);
                break;
            }
            m_pMainDialog->SetEnabled(0);
            m_pPlayDialog->SetVisible(1);
            break;
        case ID_MODE_BACK:
            m_pMainDialog->SetEnabled(1);
            m_pPlayDialog->SetVisible(0);
            break;
        case ID_CONTINUE:
            // The fade-out is started by hand instead of through LeaveFor(), because the scene's
            // name depends on the mode and is chosen by StartGame().
            m_Fade.m_fClock = 0.0f;
            m_Fade.m_nState = FadeTransition::STATE_FADE_OUT;
            StartGame(1, pData ? pData->m_nGameMode : GAME_MODE_CLASSIC);
            break;
        case ID_NEW:
            StartGame(0, pData ? pData->m_nGameMode : GAME_MODE_CLASSIC);
            m_Fade.m_fClock = 0.0f;
            m_Fade.m_nState = FadeTransition::STATE_FADE_OUT;
            break;
        case ID_CONTINUE_BACK:
            m_pContinueDialog->SetVisible(0);
            EnablePlayDialog(1);
            break;
        default:
            if (nChoice >= 0)
            {
                // Stored before the saved game is looked for: the Continue and New buttons carry
                // no mode of their own and read it back from here.
                if (pData)
                    pData->m_nGameMode = nChoice;
                // HasSavedGame() gives 0 for the replay list and the hall of fame, so these go
                // straight to the fade-out, like a mode that has no save.
                if (HasSavedGame(nChoice))
                {
                    m_pContinueDialog->SetVisible(1);
                    EnablePlayDialog(0);
                }
                else
                {
                    m_Fade.m_fClock = 0.0f;
                    m_Fade.m_nState = FadeTransition::STATE_FADE_OUT;
                    StartGame(0, nChoice);
                }
            }
            break;
        }
    }
    return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
}

// Only names the scene that follows; starting the fade-out is up to the caller, who may do it
// before or after this call. A new and a continued game lead to the same scene and differ only in
// whether the saved files still exist there. bContinue has no effect on the two lists. Any other
// value of nMode changes nothing and also returns 1.
int MainMenuScene::StartGame(int bContinue, int nMode)
{
    GameShareData* pData = GetGameShareData(this);
    if (nMode >= GAME_MODE_CLASSIC && nMode <= GAME_MODE_SHORTGAME)
    {
        if (!bContinue && pData)
        {
            // The last game's record ("LastGame.Opt") stays for the results.
            const String strFolder = pData->GetModeDirectory(nMode);
            Platform_DeleteFile((strFolder + SAVED_GAME_FILE).GetBuffer());
            Platform_DeleteFile((strFolder + SAVED_REPLAY_FILE).GetBuffer());
        }
        m_Fade.m_strPendingScene = SCENE_NAME_UPGRADE_OPTION;
    }
    else if (nMode == CHOICE_REPLAY_LIST)
    {
        m_Fade.m_strPendingScene = SCENE_NAME_LOAD_REPLAY;
    }
    else if (nMode == CHOICE_HALL_OF_FAME)
    {
        if (m_pPlayDialog)
            m_pPlayDialog->SetVisible(0);
        m_Fade.m_strPendingScene = SCENE_NAME_HALL_OF_FAME;
    }
    return 1;
}

int MainMenuScene::HasSavedGame(int nMode)
{
    GameShareData* pData = GetGameShareData(this);
    if (!pData || nMode < GAME_MODE_CLASSIC || nMode > GAME_MODE_SHORTGAME)
        return 0;
    // Opening the file is the whole test. Its contents are not judged here, so a save that opens
    // but cannot be used would still bring up the continue question.
    FileReader reader;
    if (!reader.Open(pData->GetModeDirectory(nMode) + SAVED_GAME_FILE, READ_BUFFER_SIZE))
        return 0;
    reader.Close();
    return 1;
}
