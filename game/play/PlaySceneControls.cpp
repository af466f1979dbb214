// The play scene's own controls: the angels' windows, the Exit button, the
// quit dialog and the achievement and tutorial pop-ups, and their events.
#include "game/play/PlayScene.h"

#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "game/AngelEgg.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageButton.h"
#include "gui/ImageButtonEx.h"
#include "gui/ImageDialogEx.h"
#include "game/play/PlayScenePopups.h"

#include <cstdio>

namespace
{
// Builds the play scene's windows and turns their events into changes of the stage. CreateControls
// fills m_Windows in a fixed order, the awake windows, the asleep ones, then Exit;
// UpdateAngelButtons and OnEvent find a window by its place in that list, so it has to be filled
// first. Pop-ups come in pairs: OpenPopup shows the first half, and a drag start in OnEvent swaps
// it for the second through SendPopupOff. The Exit, Yes and No buttons act through
// m_bQuitRequested and m_strNextScene, the former holding the pause through IsPausing.
const int ID_AWAKE_WINDOW = 0x10000;
// Starts right after the awake windows' ids: three angels take 0x10000 to 0x10002 there and
// 0x10003 to 0x10005 here. A fourth angel would make the two ranges overlap, and OnEvent tells the
// windows apart by id alone.
const int ID_SLEEP_BUTTON = 0x10003;
const int ID_EXIT = 0x10010;
const int ID_QUIT_DIALOG = 0x8000;
const int ID_YES = 0x8001;
const int ID_NO = 0x8002;
// The pop-ups' ids fill the high half; as ints they are negative.
const unsigned int ID_ACHIEVEMENT_IN = 0xF0020000u;
const unsigned int ID_ACHIEVEMENT_OUT = 0xF0030000u;
const unsigned int ID_TUTORIAL_IN = 0xF0040000u;
const unsigned int ID_TUTORIAL_OUT = 0xF0050000u;
const int EFFECT_CLICK = 1;
const int EFFECT_HOVER = 0;
const int EFFECT_ANGEL_WAKES = 8;
const int EFFECT_ANGEL_SLEEPS = 9;
// The angels' windows start well past their skins' short animations.
const float ANGEL_WINDOW_CLOCK = 20.0f;

// Adds in unsigned arithmetic because the bases do not fit a positive int: page 2 on
// ID_TUTORIAL_IN is 0xF0040002, negative after the cast. OnEvent compares with ids built by this
// same function, so both sides agree.
int PopupId(unsigned int nBase, int i) { return static_cast<int>(nBase + static_cast<unsigned int>(i)); }

// Finds the layer that marks a place on the screen; pick chooses the action within the sprite.
// Null when the sprite or the action is missing, and callers hand that straight to
// SetPositionFromLayer.
SpriteLayer* FindLayer(const SpriteCollection& sprites, const char* pszSprite, SpriteAction* (*pick)(Sprite*),
                       int nLayer)
{
    Sprite* pSprite = sprites.FindSprite(pszSprite);
    SpriteAction* pAction = pSprite ? pick(pSprite) : nullptr;
    if (!pAction)
        return nullptr;
    // -1: the action's last layer.
    return pAction->GetLayer(nLayer < 0 ? pAction->GetLayerCount() - 1 : nLayer);
}

// The three choices for FindLayer's pick. They do not test the sprite, since FindLayer calls them
// only with one it has found.
SpriteAction* FirstAction(Sprite* pSprite) { return pSprite->GetAction(0); }
SpriteAction* PosAction(Sprite* pSprite) { return pSprite->FindAction("POS"); }
SpriteAction* AnimationAction(Sprite* pSprite) { return pSprite->FindAction("ANIMATION_1"); }

String Numbered(const char* pszPrefix, int n, const char* pszSuffix)
{
    // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes eleven and the
    // closing zero.
    char szNumber[16];
    std::snprintf(szNumber, sizeof szNumber, "%d", n);
    return String(pszPrefix) + szNumber + pszSuffix;
}

// One skin serves the normal, hover and pressed states, so the window does not change its picture
// under the mouse. Its place is layer nLayer of the first action of pszPlaces, one layer per
// angel.
ImageButtonEx* MakeAngelControl(const SpriteCollection& sprites, int nID, const String& strSkin,
                                const char* pszPlaces, int nLayer, const char* pszText)
{
    ImageButtonEx* pButton = new ImageButtonEx;
    pButton->m_nID = nID;
    Sprite* pSkin = sprites.FindSprite(strSkin);
    pButton->SetNormalSkin(pSkin);
    pButton->SetHoverSkin(pSkin);
    pButton->SetPressedSkin(pSkin);
    pButton->SetPositionFromLayer(FindLayer(sprites, pszPlaces, FirstAction, nLayer));
    pButton->SizeToImage();
    pButton->SetText(pszText);
    pButton->m_fAnimTime = ANGEL_WINDOW_CLOCK;
    return pButton;
}

// Takes three skins by suffix, so "BUTTON_YES" needs BUTTON_YES_NORMAL, BUTTON_YES_OVER and
// BUTTON_YES_CLICK in the collection.
ImageButton* MakeQuitButton(const SpriteCollection& sprites, int nID, const char* pszName, int nLayer,
                            const char* pszText)
{
    ImageButton* pButton = new ImageButton;
    pButton->m_nID = nID;
    pButton->SetNormalSkin(sprites.FindSprite(String(pszName) + "_NORMAL"));
    pButton->SetHoverSkin(sprites.FindSprite(String(pszName) + "_OVER"));
    pButton->SetPressedSkin(sprites.FindSprite(String(pszName) + "_CLICK"));
    pButton->SizeToImage();
    pButton->SetPositionFromLayer(FindLayer(sprites, "DIALOG_SMALL_POS", PosAction, nLayer));
    pButton->SetText(pszText);
    return pButton;
}

// Makes one half of a pop-up pair, hidden until OpenPopup or SendPopupOff shows it. A missing skin
// is not reported here; OpenPopup finds it later and refuses to open the pair.
ImageDialogEx* MakePopup(const SpriteCollection& sprites, int nID, const String& strSkin, SpriteLayer* pPlace,
                         int bDraggable)
{
    ImageDialogEx* pPopup = new ImageDialogEx;
    pPopup->m_nID = nID;
    pPopup->SetSkin(sprites.FindSprite(strSkin));
    pPopup->SetPositionFromLayer(pPlace);
    pPopup->SizeToImage();
    pPopup->SetEnabled(1);
    pPopup->SetVisible(0);
    pPopup->SetDraggable(bDraggable);
    return pPopup;
}

void Show(Window* pWindow, int bVisible, int bEnabled)
{
    pWindow->SetVisible(bVisible);
    pWindow->SetEnabled(bEnabled);
}
}

int PlayScene::CreateControls()
{
    // A visit entered again without leaving must not double its controls.
    m_Windows.Clear();
    m_Popups.Clear();
    RemoveAll();
    m_pQuitDialog = nullptr;

    const int bNormalPlay = !m_bScreensaver && !m_bReplay;
    // The kinds are the outer loop so that m_Windows ends up in blocks: with three angels the
    // awake windows are 0 to 2, the asleep ones 3 to 5, and Exit, added below, is 6.
    for (int nKind = 0; nKind < 2; ++nKind)
        for (int i = 0; i < MAX_ANGELS; ++i)
        {
            ImageButtonEx* pControl =
                nKind == 0 ? MakeAngelControl(m_Background, ID_AWAKE_WINDOW + i, Numbered("BG_BOT", i + 1, "_BTN"),
                                              "BG_BOT1", i, "")
                           : MakeAngelControl(m_Background, ID_SLEEP_BUTTON + i, Numbered("BG_CBOT", i + 1, "_BTN"),
                                              "BG_CBOT1", i, "Bot");
            // Windows are made for angels the player does not have too, only disabled. That keeps
            // the indices into m_Windows the same for every m_nAngelCount.
            if (i < m_nAngelCount)
            {
                pControl->SetEnabled(1);
                if (m_bScreensaver)
                    pControl->SetVisible(0);
            }
            else
                pControl->SetEnabled(0);
            AddChild(pControl);
            m_Windows.PushBack(pControl);
        }

    ImageButtonEx* pExit = new ImageButtonEx;
    pExit->m_nID = ID_EXIT;
    pExit->SetPosition(Vector2(565.0f, 450.0f));
    pExit->SetSize(Vector2(60.0f, 30.0f));
    pExit->SetText("Exit");
    pExit->SetVisible(bNormalPlay);
    AddChild(pExit);
    m_Windows.PushBack(pExit);

    // The dialog joins the container but not m_Windows. DrawPause hides what is in m_Windows, so
    // the dialog stays visible over the frozen screen.
    m_pQuitDialog = new ImageDialogEx;
    m_pQuitDialog->m_nID = ID_QUIT_DIALOG;
    m_pQuitDialog->SetVisible(0);
    m_pQuitDialog->SetDraggable(1);
    m_pQuitDialog->SetSkin(m_QuitSkins.FindSprite("DIALOG_SMALL"));
    m_pQuitDialog->SizeToImage();
    m_pQuitDialog->SetPositionFromLayer(FindLayer(m_QuitSkins, "DIALOG_SMALL_POS", PosAction, 3));
    AddChild(m_pQuitDialog);
    m_pQuitDialog->AddChild(MakeQuitButton(m_QuitSkins, ID_YES, "BUTTON_YES", 0, "Yes"));
    m_pQuitDialog->AddChild(MakeQuitButton(m_QuitSkins, ID_NO, "BUTTON_NO", 1, "No"));

    SpriteLayer* pTutorialPlace = FindLayer(m_TutorialSkins, "TTR_POSITION", AnimationAction, -1);
    // Added from the last page down, so page 0 is the last child of its half. m_Popups follows the
    // same order: with twelve pages, the opening half of page i is at 11 - i and the closing half
    // at 23 - i. The two member arrays are indexed by the page itself.
    for (int i = TUTORIAL_COUNT - 1; i >= 0; --i)
    {
        m_pTutorialPopupIn[i] = MakePopup(m_TutorialSkins, PopupId(ID_TUTORIAL_IN, i),
                                          Numbered("TTR_ANIMATEIN_", i, ""), pTutorialPlace, 1);
        AddChild(m_pTutorialPopupIn[i]);
        m_Popups.PushBack(m_pTutorialPopupIn[i]);
    }
    for (int i = TUTORIAL_COUNT - 1; i >= 0; --i)
    {
        m_pTutorialPopupOut[i] = MakePopup(m_TutorialSkins, PopupId(ID_TUTORIAL_OUT, i),
                                           Numbered("TTR_ANIMATEOUT_", i, ""), pTutorialPlace, 0);
        AddChild(m_pTutorialPopupOut[i]);
        m_Popups.PushBack(m_pTutorialPopupOut[i]);
    }

    // The achievement pop-ups join the container and their own arrays, but not m_Popups, which
    // holds tutorial pages only.
    SpriteLayer* pTrophyPlace = FindLayer(m_TrophySkins, "HOF_POSITION", AnimationAction, -1);
    for (int i = POPUP_ACHIEVEMENTS - 1; i >= 0; --i)
    {
        m_pAchievementPopupIn[i] = MakePopup(m_TrophySkins, PopupId(ID_ACHIEVEMENT_IN, i),
                                             Numbered("NEW_ANIMATEIN_", i, ""), pTrophyPlace, 1);
        AddChild(m_pAchievementPopupIn[i]);
    }
    for (int i = POPUP_ACHIEVEMENTS - 1; i >= 0; --i)
    {
        m_pAchievementPopupOut[i] = MakePopup(m_TrophySkins, PopupId(ID_ACHIEVEMENT_OUT, i),
                                              Numbered("NEW_ANIMATEOUT_", i, ""), pTrophyPlace, 0);
        AddChild(m_pAchievementPopupOut[i]);
    }
    return 1;
}

int PlayScene::UpdateAngelButtons()
{
    // Until CreateControls has filled the list there is nothing to update, and the fixed indices
    // below would run past its end.
    if (m_Windows.GetCount() < 2 * MAX_ANGELS + 1)
        return 1;
    const int bRunning = !IsPausing();
    for (int j = 0; j < MAX_ANGELS; ++j)
    {
        Window* pAwake = m_Windows[j];
        Window* pAsleep = m_Windows[MAX_ANGELS + j];
        if (j < m_nAngelCount && m_pAngels)
        {
            const int bSleeping = m_pAngels[j].IsSleeping() ? 1 : 0;
            Show(pAwake, !bSleeping, !bSleeping);
            Show(pAsleep, bSleeping, bSleeping);
            const char* pszText = bSleeping ? "Sleep" : "Busy";
            pAwake->SetText(pszText);
            pAsleep->SetText(pszText);
            // This overrides the enabling done by Show above: the pause decides for both windows,
            // and visibility alone tells which of the two the player sees.
            pAwake->SetEnabled(bRunning);
            pAsleep->SetEnabled(bRunning);
        }
        else
        {
            // A place without an angel shows its asleep window, disabled and without text.
            pAwake->SetVisible(0);
            Show(pAsleep, 1, 0);
            pAsleep->SetText("");
        }
    }
    Window* pExit = m_Windows[2 * MAX_ANGELS];
    if (bRunning)
    {
        // In a replay or auto-play the button stays hidden as CreateControls left it, even though
        // it is enabled below.
        if (!m_bScreensaver && !m_bReplay)
            pExit->SetVisible(1);
        pExit->SetEnabled(1);
    }
    else
        pExit->SetEnabled(0);
    return 1;
}

int PlayScene::ShowAchievementPopup(int nIndex)
{
    // The range is tested first because the arrays are indexed in the same condition. On success
    // m_nOpenAchievementPopup is left unchanged, so setting it is up to the caller.
    if (nIndex < 0 || nIndex >= POPUP_ACHIEVEMENTS ||
        !OpenPopup(m_pAchievementPopupIn[nIndex], m_pAchievementPopupOut[nIndex]))
    {
        LogF("Error : achievement %d has no pop-up to show", nIndex);
        return 0;
    }
    return 1;
}

int PlayScene::ShowTutorialPopup(int nIndex)
{
    if (nIndex < 0 || nIndex >= TUTORIAL_COUNT || !OpenPopup(m_pTutorialPopupIn[nIndex], m_pTutorialPopupOut[nIndex]))
    {
        LogF("Error : tutorial page %d has no pop-up to show", nIndex);
        return 0;
    }
    return 1;
}

// Both halves must have a picture before the first is shown, since SendPopupOff later relies on
// the second to play the way out.
int OpenPopup(ImageDialogEx* pIn, ImageDialogEx* pOut)
{
    // A pop-up without its picture could never be pressed: it would hold the pause for ever.
    if (!pIn || !GetPopupAnimation(pIn) || !GetPopupAnimation(pOut))
        return 0;
    // Opens visible but disabled, with its clock at 0 so that the animation runs from its start.
    Show(pIn, 1, 0);
    pIn->m_fAnimTime = 0.0f;
    return 1;
}

SpriteAction* GetPopupAnimation(ImageDialogEx* pPopup)
{
    Sprite* pSkin = pPopup ? pPopup->GetSkin() : nullptr;
    return pSkin ? pSkin->GetAction(0) : nullptr;
}

// Strictly past the end: with a length of 1.5, a clock of 1.5 is still running and 1.6 has ended.
// A null pop-up or one without a picture counts as ended, so waiting for it cannot last for ever;
// that test comes first and keeps the null from being read.
int HasPopupEnded(ImageDialogEx* pPopup)
{
    const SpriteAction* pAnimation = GetPopupAnimation(pPopup);
    return !pAnimation || pPopup->m_fAnimTime > pAnimation->GetLength() ? 1 : 0;
}

void SendPopupOff(ImageDialogEx* pIn, ImageDialogEx* pOut)
{
    Show(pIn, 0, 0);
    pIn->m_fAnimTime = 0.0f;
    if (pOut)
    {
        Show(pOut, 1, 1);
        pOut->m_fAnimTime = 0.0f;
    }
}

// None of the branches returns early, so the container below gets every event as well, and its
// result is the one returned.
int PlayScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    const int bClick = nCode == EVENT_BUTTON_CLICK;
    const int bHover = nCode == EVENT_MOUSEENTER;
    if (nID == ID_YES)
    {
        if (bClick)
        {
            m_strNextScene = "SCENE_MAIN_MENU";
            PlayEffectDirect(EFFECT_CLICK);
        }
        else if (bHover)
            PlayEffectDirect(EFFECT_HOVER);
    }
    if (nID == ID_EXIT)
    {
        if (bClick)
        {
            m_bQuitRequested = 1;
            PlayEffectDirect(EFFECT_CLICK);
        }
        else if (bHover)
            PlayEffectDirect(EFFECT_HOVER);
    }
    if (nID == ID_NO)
    {
        if (bClick)
        {
            m_bQuitRequested = 0;
            PlayEffectDirect(EFFECT_CLICK);
        }
        else if (bHover)
            PlayEffectDirect(EFFECT_HOVER);
    }
    for (int j = 0; j < m_nAngelCount && m_pAngels && m_Windows.GetCount() >= 2 * MAX_ANGELS; ++j)
    {
        if (nID != ID_AWAKE_WINDOW + j && nID != ID_SLEEP_BUTTON + j)
            continue;
        if (bClick)
        {
            AngelEgg& angel = m_pAngels[j];
            // The state is switched first, so the tests of IsSleeping below see the new state, not
            // the one the player clicked on.
            angel.SetSleeping(!angel.IsSleeping());
            angel.m_fClock = 0.0f;
            Window* pClicked = m_Windows[nID == ID_AWAKE_WINDOW + j ? j : MAX_ANGELS + j];
            Vector2 vPos;
            pClicked->GetPosition(vPos);
            // Board coordinates, a little inside the window.
            const Vector2 p = vPos - m_vBoardOrigin + Vector2(10.0f, 20.0f);
            if (!angel.IsSleeping())
            {
                PlayEffectDirect(EFFECT_ANGEL_WAKES);
                // A waking angel starts at the window at once, with no way left to go. One sent to
                // sleep keeps its position and gets the window only as its target.
                angel.m_vPos = p;
                angel.m_vTargetPos = p;
            }
            else
            {
                PlayEffectDirect(EFFECT_ANGEL_SLEEPS);
                angel.m_vTargetPos = p;
            }
            // Both clocks restart, so whichever window is now shown plays its animation from the
            // beginning; the update then swaps the two within this same event.
            m_Windows[j]->m_fAnimTime = 0.0f;
            m_Windows[MAX_ANGELS + j]->m_fAnimTime = 0.0f;
            UpdateAngelButtons();
        }
        else if (bHover)
            PlayEffectDirect(EFFECT_HOVER);
    }
    // A drag start is what dismisses a pop-up. Only the opening halves are made draggable and only
    // their ids are looked for, so a pop-up already on its way out is not sent off twice.
    if (nCode == EVENT_DIALOG_DRAGSTART)
    {
        for (int i = 0; i < POPUP_ACHIEVEMENTS; ++i)
            if (m_pAchievementPopupIn[i] && nID == PopupId(ID_ACHIEVEMENT_IN, i))
            {
                SendPopupOff(m_pAchievementPopupIn[i], m_pAchievementPopupOut[i]);
                PlayEffectDirect(EFFECT_CLICK);
            }
        for (int i = 0; i < TUTORIAL_COUNT; ++i)
            if (m_pTutorialPopupIn[i] && nID == PopupId(ID_TUTORIAL_IN, i))
            {
                SendPopupOff(m_pTutorialPopupIn[i], m_pTutorialPopupOut[i]);
                PlayEffectDirect(EFFECT_CLICK);
            }
    }
    return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
}
