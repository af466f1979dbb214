/*
 * Shows the achievement record as a wall of buttons and runs the views that open from it. A click
 * on a trophy reaches OnEvent, which hides the button and shows its enlarge dialog; a press on
 * that dialog swaps in the shrink dialog, and Update brings the button back once the shrink
 * animation has played. Two clocks drive the cross-fades in Render: m_fClock, which runs from
 * Enter on, and m_fLeaveClock, whose value 0 means that the screen is not leaving.
 */
#include "scenes/HallOfFameScene.h"

#include <new>

#include "engine/core/Log.h"
#include "engine/frame/InputState.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/GC.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "game/GameShareData.h"
#include "game/HallOfFame.h"
#include "game/SceneNames.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageButton.h"
#include "gui/ImageDialog.h"
#include "gui/ImageDialogEx.h"
#include "gui/TextAlign.h"
#include "platform/Files.h"
#include "scenes/FrontEnd.h"
#include "scenes/TransitionCurves.h"

namespace
{
const char* const BACKGROUND_SET_FILE = "data\\BG1.kvp";
const char* const CURSOR_SET_FILE = "data\\MouseCursor.kvp";
const char* const HOF_SET_FILE = "data\\hof.kvp";
const char* const BACK_NAME = "Back To Main Menu";
const int CURSOR_SPRITE = 0;
const int HOF_MUSIC = 4;
const int SCREEN_WIDTH = 640;
const int SCREEN_HEIGHT = 480;

// The effects of this screen.
const int SOUND_BACK = 1;
const int SOUND_HOVER = 2;
const int SOUND_PRESS_VIEW = 3;
const int SOUND_OPEN_VIEW = 15;

// The name of the trophy under the pointer is written here.
const int NAME_FIELD_X = 185;
const int NAME_FIELD_Y = 80;
const int NAME_FIELD_WIDTH = 295;
const int NAME_FIELD_HEIGHT = 45;

String Numbered(const char* pszPrefix, int i) { return String(pszPrefix) + String(i, 10); }

// The bases lie above the largest int, so the sum is made unsigned and the ids come out as
// negative ints; TrophyOf turns them back the same way. Trophy 5 has the id 0xF0010005.
int IdOf(uint32_t dwBase, int i) { return static_cast<int>(dwBase + static_cast<uint32_t>(i)); }

// 1 once the dialog's clock has passed the length of its animation.
int HasPlayed(ImageDialogEx* pDialog)
{
    // A dialog without a skin or an animation counts as played, so a missing sprite does not keep
    // a view from ending. The comparison is strict: with an animation of length 0.5, a clock of
    // exactly 0.5 still gives 0.
    const Sprite* pSkin = pDialog->GetSkin();
    const SpriteAction* pAnimation = pSkin ? pSkin->GetAction(0) : nullptr;
    return !pAnimation || pAnimation->GetLength() < pDialog->m_fAnimTime;
}

void ShowDialog(ImageDialogEx* pDialog, int bVisible, int bEnabled)
{
    pDialog->SetVisible(bVisible);
    pDialog->SetEnabled(bEnabled);
    // HasPlayed measures from here, so a view that is opened a second time starts from 0 again.
    pDialog->m_fAnimTime = 0.0f;
}
}

HallOfFameScene::HallOfFameScene()
    : m_pRecord(nullptr), m_bSaveRecord(0), m_fClock(0.0f), m_fLeaveClock(0.0f), m_nCursorX(0), m_nCursorY(0),
      m_bMouseMoved(0), m_bMouseDown(0), m_bMouseUp(0), m_bMouseHeld(0), m_pCursor(nullptr), m_pBackground(nullptr),
      m_pNameField(nullptr)
{
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        m_apTrophies[i] = nullptr;
        m_apEnlarge[i] = nullptr;
        m_apShrink[i] = nullptr;
    }
}

HallOfFameScene::~HallOfFameScene() { delete m_pRecord; }

int HallOfFameScene::TrophyOf(int nID, uint32_t dwBase)
{
    // An id below dwBase wraps around to a large offset, so one comparison rejects the ids on both
    // sides of the row. With ID_TROPHY_BASE, 0xF0010017 gives 23, 0xF0010018 gives 24 and so -1,
    // and ID_BACK gives 0x10000000 and so -1 too.
    const uint32_t dwOffset = static_cast<uint32_t>(nID) - dwBase;
    return dwOffset < static_cast<uint32_t>(ACHIEVEMENT_COUNT) ? static_cast<int>(dwOffset) : -1;
}

SpriteLayer* HallOfFameScene::GetPlace(int nLayer) const
{
    // HOF_POSITION serves as a map of places: layer 0 is the place of Back, layer i + 1 that of
    // trophy i, and the last layer that of the background and of the views.
    const Sprite* pPlaces = m_HofSet.FindSprite("HOF_POSITION");
    const SpriteAction* pAction = pPlaces ? pPlaces->FindAction("ANIMATION_1") : nullptr;
    return pAction ? pAction->GetLayer(nLayer) : nullptr;
}

SpriteLayer* HallOfFameScene::GetLastPlace() const
{
    const Sprite* pPlaces = m_HofSet.FindSprite("HOF_POSITION");
    const SpriteAction* pAction = pPlaces ? pPlaces->FindAction("ANIMATION_1") : nullptr;
    return pAction ? pAction->GetLayer(pAction->GetLayerCount() - 1) : nullptr;
}

int HallOfFameScene::Enter()
{
    LogSceneEntered(this);
    GameShareData* pData = GetGameShareData(this);

    // The screen before fades out over this one.
    m_Snapshot.Release();
    // Render lays this picture over the scene in both cross-fades, so it has to be taken before
    // this scene draws its first frame.
    if (m_pShareData && m_Snapshot.Create(SCREEN_WIDTH, SCREEN_HEIGHT) && m_Snapshot.CreateGC())
        m_Snapshot.GetGC()->Blit(m_pShareData->m_Device.GetBackBuffer(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0, 0,
                                 nullptr, 0, 1.0f);

    // The record has to be there before BuildControls, which asks it which trophies to show and
    // enable.
    LoadRecord();

    m_fClock = 0.0f;
    m_fLeaveClock = 0.0f;
    m_strPendingScene.Empty();
    if (pData)
    {
        m_nCursorX = static_cast<int>(pData->m_vCursor.x);
        m_nCursorY = static_cast<int>(pData->m_vCursor.y);
    }
    m_bMouseMoved = 0;
    m_bMouseDown = 0;
    m_bMouseUp = 0;
    m_bMouseHeld = 0;

    if (m_pShareData)
    {
        m_BackgroundSet.SetCache(&m_pShareData->m_ImageCache);
        m_CursorSet.SetCache(&m_pShareData->m_ImageCache);
        m_HofSet.SetCache(&m_pShareData->m_ImageCache);
    }
    m_BackgroundSet.LoadFromFile(BACKGROUND_SET_FILE);
    m_CursorSet.LoadFromFile(CURSOR_SET_FILE);
    m_HofSet.LoadFromFile(HOF_SET_FILE);
    m_pCursor = m_CursorSet.GetSprite(CURSOR_SPRITE);
    BuildControls();
    PlayFrontEndMusic(pData, HOF_MUSIC);
    return 1;
}

void HallOfFameScene::LoadRecord()
{
    delete m_pRecord;
    // The object is made even without a player, so that IsAchieved has something to answer from.
    // If memory runs out, m_pRecord is null, and its users test for that.
    m_pRecord = new (std::nothrow) HallOfFame;
    m_bSaveRecord = 0;
    GameShareData* pData = GetGameShareData(this);
    // Without a player there is no record to show or to keep: every trophy is locked.
    if (!m_pRecord || !pData || !pData->HasPlayerFolder())
        return;
    const String strPath = HallOfFame::GetPlayerFilePath(*pData);
    // Saving is allowed from here on, both for a record that loads and for one that does not exist
    // yet; a file that is there but does not load takes the permission back.
    m_bSaveRecord = 1;
    if (m_pRecord->LoadFromFile(strPath))
        return;
    if (Platform_Exists(strPath.GetBuffer()))
    {
        // Written back, the zeros of a record that did not read would replace
        // the player's achievements for good.
        Log("Error : The achievement record could not be read and is left as it is " + strPath);
        m_bSaveRecord = 0;
    }
    // A missing record starts every trophy locked and is written on leaving.
}

void HallOfFameScene::BuildControls()
{
    m_pBackground = new ImageDialog;
    m_pBackground->m_nID = ID_BACKGROUND;
    m_pBackground->SetSkin(m_HofSet.FindSprite("HOF_BG"));
    m_pBackground->SetPositionFromLayer(GetLastPlace());
    m_pBackground->SizeToImage();
    m_pBackground->SetDraggable(0);
    AddChild(m_pBackground);

    ImageButton* pBack = new ImageButton;
    pBack->m_nID = ID_BACK;
    pBack->SetNormalSkin(m_HofSet.FindSprite("BACK_N"));
    pBack->SetHoverSkin(m_HofSet.FindSprite("BACK_O"));
    pBack->SetPressedSkin(m_HofSet.FindSprite("BACK_C"));
    pBack->SetPositionFromLayer(GetPlace(0));
    pBack->SizeToImage();
    AddChild(pBack);

    // The locked pictures lie under the trophies that share their places.
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        // The same picture serves all three states, so a locked trophy does not change under the
        // pointer. It is still a button, because its EVENT_MOUSEENTER shows the name.
        Sprite* pLocked = m_HofSet.FindSprite(Numbered("TRP_B_", i));
        ImageButton* pButton = new ImageButton;
        pButton->m_nID = IdOf(ID_LOCKED_BASE, i);
        pButton->SetNormalSkin(pLocked);
        pButton->SetHoverSkin(pLocked);
        pButton->SetPressedSkin(pLocked);
        pButton->SetPositionFromLayer(GetPlace(i + 1));
        pButton->SizeToImage();
        AddChild(pButton);
    }
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        // Without a record each trophy counts as not reached. Such a trophy is hidden as well as
        // disabled, which lets the locked picture in the same place show.
        const int bReached = m_pRecord ? m_pRecord->IsAchieved(i) : 0;
        ImageButton* pButton = new ImageButton;
        pButton->m_nID = IdOf(ID_TROPHY_BASE, i);
        pButton->SetNormalSkin(m_HofSet.FindSprite(Numbered("TRP_N_", i)));
        pButton->SetHoverSkin(m_HofSet.FindSprite(Numbered("TRP_O_", i)));
        pButton->SetPressedSkin(m_HofSet.FindSprite(Numbered("TRP_C_", i)));
        pButton->SetPositionFromLayer(GetPlace(i + 1));
        pButton->SizeToImage();
        pButton->SetEnabled(bReached);
        pButton->SetVisible(bReached);
        AddChild(pButton);
        m_apTrophies[i] = pButton;
    }
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        ImageDialogEx* pDialog = new ImageDialogEx;
        pDialog->m_nID = IdOf(ID_ENLARGE_BASE, i);
        pDialog->SetSkin(m_HofSet.FindSprite(Numbered("TRP_ANIMATEIN_", i)));
        pDialog->SetPositionFromLayer(GetLastPlace());
        pDialog->SizeToImage();
        // OnEvent closes the view on EVENT_DIALOG_DRAGSTART, so the dialog has to be draggable for
        // a press to send it away.
        pDialog->SetDraggable(1);
        pDialog->SetVisible(0);
        AddChild(pDialog);
        m_apEnlarge[i] = pDialog;
    }
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        ImageDialogEx* pDialog = new ImageDialogEx;
        pDialog->m_nID = IdOf(ID_SHRINK_BASE, i);
        pDialog->SetSkin(m_HofSet.FindSprite(Numbered("TRP_ANIMATEOUT_", i)));
        pDialog->SetPositionFromLayer(GetLastPlace());
        pDialog->SetDraggable(0);
        pDialog->SetVisible(0);
        AddChild(pDialog);
        m_apShrink[i] = pDialog;
    }

    // A text field that never reacts: a button without images.
    m_pNameField = new ImageButton;
    m_pNameField->m_nID = ID_NAME_FIELD;
    m_pNameField->SetPosition(Vector2(static_cast<float>(NAME_FIELD_X), static_cast<float>(NAME_FIELD_Y)));
    m_pNameField->SetSize(Vector2(static_cast<float>(NAME_FIELD_WIDTH), static_cast<float>(NAME_FIELD_HEIGHT)));
    m_pNameField->SetAlign(ALIGN_CENTER);
    m_pNameField->SetEnabled(0);
    AddChild(m_pNameField);
}

int HallOfFameScene::Leave()
{
    GameShareData* pData = GetGameShareData(this);
    StopFrontEndMusic(pData);
    if (m_pRecord && pData && m_bSaveRecord)
        m_pRecord->SaveToFile(HallOfFame::GetPlayerFilePath(*pData));
    delete m_pRecord;
    m_pRecord = nullptr;
    if (pData)
        pData->m_vCursor = Vector2(static_cast<float>(m_nCursorX), static_cast<float>(m_nCursorY));
    m_BackgroundSet.Clear();
    m_CursorSet.Clear();
    m_HofSet.Clear();
    m_pCursor = nullptr;
    RemoveAll();
    m_pBackground = nullptr;
    m_pNameField = nullptr;
    // After RemoveAll the container no longer holds these controls; null makes the tests in Update
    // and OnEvent skip them.
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        m_apTrophies[i] = nullptr;
        m_apEnlarge[i] = nullptr;
        m_apShrink[i] = nullptr;
    }
    m_Snapshot.Release();
    LogSceneLeft(this);
    return 1;
}

void HallOfFameScene::EnableTrophies(int bEnable)
{
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        // Enabling still asks the record, so a call with 1 does not open trophies that have not
        // been reached, while a call with 0 disables them all.
        if (m_apTrophies[i])
            m_apTrophies[i]->SetEnabled(bEnable && m_pRecord && m_pRecord->IsAchieved(i));
    }
}

void HallOfFameScene::TakeMouseEvents()
{
    if (!m_pShareData)
        return;
    InputState& input = m_pShareData->m_InputState;
    MouseEvent& move = input.m_aMouse[MOUSE_MOVE];
    MouseEvent& down = input.m_aMouse[MOUSE_LBUTTON_DOWN];
    MouseEvent& up = input.m_aMouse[MOUSE_LBUTTON_UP];
    m_bMouseMoved = move.bSet;
    m_bMouseDown = down.bSet;
    m_bMouseUp = up.bSet;
    // The flags were copied above because this loop clears them. The later event decides the
    // cursor: a move to (100, 50) and a release at (102, 51) in one frame leave it at (102, 51).
    for (MouseEvent* pEvent : {&move, &down, &up})
    {
        if (!pEvent->bSet)
            continue;
        m_nCursorX = pEvent->pt.x;
        m_nCursorY = pEvent->pt.y;
        pEvent->bSet = 0;
    }
    if (m_bMouseDown)
        m_bMouseHeld = 1;
    if (m_bMouseUp)
        m_bMouseHeld = 0;
}

int HallOfFameScene::Update(float fElapsedTime, int)
{
    m_fClock += fElapsedTime;
    if (m_fLeaveClock != 0.0f)
        m_fLeaveClock += fElapsedTime;

    int bAcceptAction = 0;
    // The controls get the input before TakeMouseEvents clears its event flags; the other way
    // round they would miss the moves and clicks.
    WindowContainerVZ::Process(fElapsedTime, m_pShareData ? &m_pShareData->m_InputState : nullptr, &bAcceptAction,
                               Vector2(0.0f, 0.0f));

    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        ImageDialogEx* pEnlarge = m_apEnlarge[i];
        // The enlarged view can be pressed once it has come in.
        if (pEnlarge && pEnlarge->IsVisible() && HasPlayed(pEnlarge))
            pEnlarge->SetEnabled(1);
        ImageDialogEx* pShrink = m_apShrink[i];
        // This undoes what the click on the trophy did: the button shows again, and the background
        // and the reached trophies can be used. Hiding the shrink view also keeps this block from
        // running again in the next frame.
        if (pShrink && pShrink->IsEnabled() && pShrink->IsVisible() && HasPlayed(pShrink))
        {
            ShowDialog(pShrink, 0, 0);
            if (m_apTrophies[i])
                m_apTrophies[i]->SetVisible(1);
            if (m_pBackground)
                m_pBackground->SetEnabled(1);
            EnableTrophies(1);
        }
    }

    TakeMouseEvents();
    // With steps of 0.25 the leaving clock goes from 0.00001 to 1.00001 in the four calls after
    // the one with the click, and the scene changes in the fourth.
    if (m_fLeaveClock > FADE_TIME)
        m_strNextScene = m_strPendingScene;
    return 1;
}

int HallOfFameScene::Render()
{
    if (!m_pShareData)
        return 1;
    Rv2D* pDevice = &m_pShareData->m_Device;
    WindowContainerVZ::Render(pDevice);
    if (m_pCursor)
        m_pCursor->DrawAction(pDevice, 0,
                              Vector2(static_cast<float>(m_nCursorX), static_cast<float>(m_nCursorY)), m_fClock);
    const int bLeaving = m_fLeaveClock != 0.0f;
    // While leaving, the leaving clock takes over, so a click on Back during the fade-in starts
    // the fade-out from its own beginning.
    const float t = bLeaving ? m_fLeaveClock : m_fClock;
    if (t < FADE_TIME)
        pDevice->DrawSurface(&m_Snapshot, 0, 0, 0, nullptr, 1, CrossFadeOpacity(t, bLeaving));
    return 1;
}

int HallOfFameScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    GameShareData* pData = GetGameShareData(this);
    const int nLocked = TrophyOf(nID, ID_LOCKED_BASE);
    const int nTrophy = TrophyOf(nID, ID_TROPHY_BASE);
    if (nID == ID_BACK && nCode == EVENT_BUTTON_CLICK)
    {
        m_strPendingScene = SCENE_NAME_MAIN_MENU;
        // The smallest step starts the leaving clock.
        m_fLeaveClock += 0.00001f;
        if (m_pBackground)
            m_pBackground->SetEnabled(0);
        PlayFrontEndEffect(pData, SOUND_BACK);
    }
    else if (nID == ID_BACK && nCode == EVENT_MOUSEENTER)
    {
        PlayFrontEndEffect(pData, SOUND_HOVER);
        if (m_pNameField)
            m_pNameField->SetText(BACK_NAME);
    }
    else if (nLocked >= 0 && nCode == EVENT_MOUSEENTER)
    {
        // Locked trophies are silent.
        if (m_pNameField)
            m_pNameField->SetText(GetAchievementName(nLocked));
    }
    else if (nTrophy >= 0 && nCode == EVENT_MOUSEENTER)
    {
        if (m_pNameField)
            m_pNameField->SetText(GetAchievementName(nTrophy));
        PlayFrontEndEffect(pData, SOUND_HOVER);
    }
    else if (nTrophy >= 0 && nCode == EVENT_BUTTON_CLICK)
    {
        if (m_apTrophies[nTrophy])
            m_apTrophies[nTrophy]->SetVisible(0);
        // Pressable only once it has come in.
        if (m_apEnlarge[nTrophy])
            ShowDialog(m_apEnlarge[nTrophy], 1, 0);
        if (m_pBackground)
            m_pBackground->SetEnabled(0);
        // One view at a time: the other trophies wait until this one has gone.
        EnableTrophies(0);
        PlayFrontEndEffect(pData, SOUND_OPEN_VIEW);
    }
    else if (nCode == EVENT_DIALOG_DRAGSTART)
    {
        PlayFrontEndEffect(pData, SOUND_PRESS_VIEW);
        // The sound plays for any dialog that starts a drag, but only an id of the enlarge row
        // goes on. The swap needs both dialogs, because Update restores the trophy at the end of
        // the shrink view.
        const int nView = TrophyOf(nID, ID_ENLARGE_BASE);
        if (nView >= 0 && m_apEnlarge[nView] && m_apShrink[nView])
        {
            ShowDialog(m_apEnlarge[nView], 0, 0);
            // Enabled as well as visible, since Update looks for the end of a shrink view only
            // while it is both.
            ShowDialog(m_apShrink[nView], 1, 1);
        }
    }
    WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
    return 1;
}
