/*
 * Lets the player turn the sound on or off and keeps the choice. Two check boxes act as one pair:
 * OnEvent() answers each toggle by setting both through CheckSound(). A toggle changes just the
 * boxes; the setting is taken over when Accept is clicked, which starts the way back to the main
 * menu and has StoreSoundSetting() update the shared data and the file. Enter() and Leave() load
 * and drop the sprites and controls on each visit, and input counts only between the fades.
 */
#include "scenes/OptionScene.h"

#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/StreamValues.h"
#include "engine/frame/InputState.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "game/GameShareData.h"
#include "game/SceneNames.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageButton.h"
#include "gui/ImageCheckBox.h"
#include "scenes/FrontEnd.h"

namespace
{
const char* const OPTION_COLLECTION_FILE = "data\\Option.kvp";
const char* const CURSOR_SET_FILE = "data\\MouseCursor.kvp";
const char* const SOUND_SETTING_FILE = "Sound.dat";
const int CURSOR_SPRITE = 0;
const int OPTION_MUSIC = 0;
const int WRITE_BUFFER_SIZE = 1048576;

// The layers of POSITION's action POS.
const int PLACE_SOUND_ON = 0;
const int PLACE_SOUND_OFF = 1;
const int PLACE_ACCEPT = 2;

int IsOwnControl(int nID)
{
    return nID == OptionScene::ID_SOUND_ON || nID == OptionScene::ID_SOUND_OFF || nID == OptionScene::ID_ACCEPT;
}

// Passes a missing sprite on as a null action, so Update() can hand both fades to Advance()
// without testing them first.
const SpriteAction* FirstAction(const Sprite* pSprite) { return pSprite ? pSprite->GetAction(0) : nullptr; }
}

OptionScene::OptionScene()
    : m_pBackground(nullptr), m_pFadeIn(nullptr), m_pFadeOut(nullptr), m_pCursor(nullptr), m_pSoundOn(nullptr),
      m_pSoundOff(nullptr)
{
}

OptionScene::~OptionScene() {}

int OptionScene::Enter()
{
    LogSceneEntered(this);
    GameShareData* pData = GetGameShareData(this);
    m_Fade.Begin();
    if (pData)
        m_vCursor = pData->m_vCursor;

    if (m_pShareData)
    {
        m_Sprites.SetCache(&m_pShareData->m_ImageCache);
        m_CursorSet.SetCache(&m_pShareData->m_ImageCache);
    }
    m_Sprites.LoadFromFile(OPTION_COLLECTION_FILE);
    m_CursorSet.LoadFromFile(CURSOR_SET_FILE);
    m_pBackground = m_Sprites.FindSprite("BG");
    m_pFadeIn = m_Sprites.FindSprite("FADE_IN");
    m_pFadeOut = m_Sprites.FindSprite("FADE_OUT");
    m_pCursor = m_CursorSet.GetSprite(CURSOR_SPRITE);

    BuildControls();
    PlayFrontEndMusic(pData, OPTION_MUSIC);
    return 1;
}

// The key selects the three images: "ON" gives NORMAL_ON, HILIGHT_ON and PRESS_ON. The box is
// added to the root container here, so the returned pointer serves only to reach it later and must
// not be used after RemoveAll().
ImageCheckBox* OptionScene::MakeSoundBox(int nID, const char* pszKey, int nLayer, const char* pszText, int bChecked)
{
    const String strKey(pszKey);
    ImageCheckBox* pBox = new ImageCheckBox;
    pBox->m_nID = nID;
    pBox->SetUncheckedImage(m_Sprites.FindSprite(String("NORMAL_") + strKey));
    pBox->SetOverlayImage(m_Sprites.FindSprite(String("HILIGHT_") + strKey));
    pBox->SetCheckedImage(m_Sprites.FindSprite(String("PRESS_") + strKey));
    const Sprite* pPlaces = m_Sprites.FindSprite("POSITION");
    const SpriteAction* pPos = pPlaces ? pPlaces->FindAction("POS") : nullptr;
    // A missing place leaves the box at its default corner.
    pBox->SetPositionFromLayer(pPos ? pPos->GetLayer(nLayer) : nullptr);
    pBox->SizeToImage();
    pBox->SetText(pszText);
    pBox->m_bChecked = bChecked ? 1 : 0;
    AddChild(pBox);
    return pBox;
}

void OptionScene::BuildControls()
{
    // Without share data the sound counts as on. The second box gets the opposite value, so
    // exactly one of the two starts checked.
    const int bSoundOn = m_pShareData ? m_pShareData->m_bSoundOn != 0 : 1;
    m_pSoundOn = MakeSoundBox(ID_SOUND_ON, "ON", PLACE_SOUND_ON, "Sound On", bSoundOn);
    m_pSoundOff = MakeSoundBox(ID_SOUND_OFF, "OFF", PLACE_SOUND_OFF, "Sound Off", !bSoundOn);

    ImageButton* pAccept = new ImageButton;
    pAccept->m_nID = ID_ACCEPT;
    pAccept->SetNormalSkin(m_Sprites.FindSprite("NORMAL_BACK"));
    pAccept->SetHoverSkin(m_Sprites.FindSprite("HILIGHT_BACK"));
    pAccept->SetPressedSkin(m_Sprites.FindSprite("PRESS_BACK"));
    const Sprite* pPlaces = m_Sprites.FindSprite("POSITION");
    const SpriteAction* pPos = pPlaces ? pPlaces->FindAction("POS") : nullptr;
    pAccept->SetPositionFromLayer(pPos ? pPos->GetLayer(PLACE_ACCEPT) : nullptr);
    pAccept->SizeToImage();
    pAccept->SetText("Accept");
    AddChild(pAccept);
}

int OptionScene::Leave()
{
    GameShareData* pData = GetGameShareData(this);
    // Turning the sound off here is what silences the menu's music.
    StopFrontEndMusic(pData);
    m_Sprites.Clear();
    m_CursorSet.Clear();
    // These pointers were borrowed from the two collections just cleared, so they must not outlive
    // them.
    m_pBackground = nullptr;
    m_pFadeIn = nullptr;
    m_pFadeOut = nullptr;
    m_pCursor = nullptr;
    RemoveAll();
    m_pSoundOn = nullptr;
    m_pSoundOff = nullptr;
    if (pData)
        pData->m_vCursor = m_vCursor;
    LogSceneLeft(this);
    return 1;
}

int OptionScene::Update(float fElapsedTime, int)
{
    InputState* pInput = m_pShareData ? &m_pShareData->m_InputState : nullptr;
    // During the fades the controls get no input and the cursor stands still.
    if (m_Fade.m_nState == FadeTransition::STATE_RUNNING)
    {
        int bAcceptAction = 0;
        WindowContainerVZ::Process(fElapsedTime, pInput, &bAcceptAction, Vector2(0.0f, 0.0f));
        // The cursor follows the pointer.
        FollowPointer(pInput, &m_vCursor);
    }
    m_Fade.Advance(fElapsedTime, FirstAction(m_pFadeIn), FirstAction(m_pFadeOut), &m_strNextScene);
    return 1;
}

int OptionScene::Render()
{
    if (!m_pShareData)
        return 1;
    Rv2D* pDevice = &m_pShareData->m_Device;
    const Vector2 origin(0.0f, 0.0f);
    // A non-zero result means that the fade has drawn this frame alone.
    if (m_Fade.DrawFade(pDevice, m_pFadeIn, m_pFadeOut))
        return 1;
    if (m_pBackground)
        m_pBackground->DrawAction(pDevice, 0, origin, 2.0f * m_Fade.m_fClock);
    WindowContainerVZ::Render(pDevice);
    // Last, so that the cursor is always on top.
    if (m_pCursor)
        m_pCursor->DrawAction(pDevice, 0, m_vCursor, m_Fade.m_fClock);
    return 1;
}

// Sets both boxes from one value, so they cannot end up equal: CheckSound(0) leaves On at 0 and
// Off at 1. Nothing is stored yet.
void OptionScene::CheckSound(int bOn)
{
    if (m_pSoundOn)
        m_pSoundOn->m_bChecked = bOn ? 1 : 0;
    if (m_pSoundOff)
        m_pSoundOff->m_bChecked = bOn ? 0 : 1;
}

// The shared data is changed first, so the choice holds even if the file cannot be written. The
// result is 1 only if the file was opened and closed without an error.
int OptionScene::StoreSoundSetting(int bOn)
{
    if (m_pShareData)
    {
        m_pShareData->m_nSoundSetting = bOn;
        m_pShareData->m_bSoundOn = bOn;
    }
    // Not written, the setting still holds until the game ends.
    FileWriter writer;
    if (!writer.Open(SOUND_SETTING_FILE, WRITE_BUFFER_SIZE, 0))
    {
        Log("Error : Can't write the sound setting Sound.dat");
        return 0;
    }
    WriteInt32(writer, bOn);
    // Closing is tested too, because buffered data may reach the disk only at this point.
    if (!writer.Close())
    {
        Log("Error : Can't write the sound setting Sound.dat");
        return 0;
    }
    return 1;
}

int OptionScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    // Once Accept has started the fade-out, further events end here, so a second click cannot
    // store the setting again.
    if (m_Fade.m_nState != FadeTransition::STATE_RUNNING)
        return 0;
    GameShareData* pData = GetGameShareData(this);
    if (IsOwnControl(nID) && nCode == EVENT_MOUSEENTER)
        PlayFrontEndEffect(pData, SOUND_ID_HOVER);
    if (nID == ID_SOUND_ON && nCode == EVENT_CHECKBOX_TOGGLE)
    {
        // Clicking the checked box toggled it off: it stays checked.
        CheckSound(1);
        PlayFrontEndEffect(pData, SOUND_ID_CLICK);
    }
    else if (nID == ID_SOUND_OFF && nCode == EVENT_CHECKBOX_TOGGLE)
    {
        CheckSound(0);
        PlayFrontEndEffect(pData, SOUND_ID_CLICK);
    }
    else if (nID == ID_ACCEPT && nCode == EVENT_BUTTON_CLICK)
    {
        m_Fade.LeaveFor(SCENE_NAME_MAIN_MENU);
        // Under the old setting: turning the sound off still clicks, turning it on does not.
        PlayFrontEndEffect(pData, SOUND_ID_CLICK);
        // The On box alone decides, as Off is always its opposite. The result is not used: a
        // failed write is logged and the scene is left all the same.
        StoreSoundSetting(m_pSoundOn && m_pSoundOn->m_bChecked ? 1 : 0);
    }
    return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
}
