/*
 * Plays the actions of one sprite as a sequence, each for its own length, then names the scene to
 * follow. Update does the timing and the key handling, and Render draws whichever frame Update
 * left current. The sprite belongs to this scene: Enter creates it when there is none, and Leave
 * or the destructor deletes it.
 */
#include "scenes/TitleScene.h"

#include "engine/frame/InputState.h"
#include "engine/frame/KeySlot.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "game/PlayerFolders.h"
#include "scenes/FrontEnd.h"
#include "game/SceneNames.h"

namespace
{
const char* const TITLE_SPRITE_FILE = "data\\Title.spr";
const int TITLE_MUSIC = 2;
// Drawn at time 0 under every frame.
const int BACKGROUND_ACTION = 1;
}

TitleScene::TitleScene() : m_fFrameTime(0.0f), m_bDone(0), m_pSprite(nullptr), m_nFrame(0) {}

TitleScene::~TitleScene() { delete m_pSprite; }

int TitleScene::Enter()
{
    LogSceneEntered(this);
    m_fFrameTime = 0.0f;
    m_bDone = 0;
    if (!m_pSprite)
    {
        m_pSprite = new Sprite;
        if (m_pShareData)
            m_pSprite->SetCache(&m_pShareData->m_ImageCache);
        m_pSprite->LoadFromFile(TITLE_SPRITE_FILE);
    }
    m_nFrame = 0;
    PlayFrontEndMusic(GetGameShareData(this), TITLE_MUSIC);
    return 1;
}

int TitleScene::Leave()
{
    StopFrontEndMusic(GetGameShareData(this));
    delete m_pSprite;
    m_pSprite = nullptr;
    LogSceneLeft(this);
    return 1;
}

int TitleScene::Update(float fElapsedTime, int)
{
    m_fFrameTime += fElapsedTime;
    // A sprite that did not load has no frames: the title is over at once.
    const SpriteAction* pFrame = m_pSprite ? m_pSprite->GetAction(m_nFrame) : nullptr;
    const float fLength = pFrame ? pFrame->GetLength() : 0.0f;
    if (m_fFrameTime > fLength)
    {
        if (m_pSprite && m_nFrame < m_pSprite->GetActionCount() - 1)
        {
            ++m_nFrame;
            // The overshoot is dropped, so one long update moves on by a single frame and that
            // frame starts from its beginning.
            m_fFrameTime = 0.0f;
        }
        else
        {
            m_bDone = 1;
        }
    }

    if (m_pShareData)
    {
        // A key released too early is used up all the same.
        InputState& input = m_pShareData->m_InputState;
        int bKey = 0;
        if (input.m_bReleased[KEY_SLOT_RETURN])
        {
            // Cleared here so that the same release is not seen again by a later update or the
            // next scene.
            input.m_bReleased[KEY_SLOT_RETURN] = 0;
            bKey = 1;
        }
        else if (input.m_bReleased[KEY_SLOT_RAW_ESCAPE])
        {
            input.m_bReleased[KEY_SLOT_RAW_ESCAPE] = 0;
            bKey = 1;
        }
        // Tested after the step above: if the frame has just changed, its time is 0 and the key
        // does not skip.
        if (bKey && m_fFrameTime > SKIP_DELAY)
            m_bDone = 1;
    }

    if (m_bDone)
        m_strNextScene = HasAnyProfile() ? SCENE_NAME_MAIN_MENU : SCENE_NAME_SELECT_PROFILE;
    return 1;
}

int TitleScene::Render()
{
    if (!m_pSprite || !m_pShareData)
        return 1;
    Rv2D* pDevice = &m_pShareData->m_Device;
    const Vector2 origin(0.0f, 0.0f);
    m_pSprite->DrawAction(pDevice, BACKGROUND_ACTION, origin, 0.0f);
    m_pSprite->DrawAction(pDevice, m_nFrame, origin, m_fFrameTime);
    return 1;
}

int TitleScene::HasAnyProfile()
{
    StringArray players;
    // A failed listing counts as no player, which sends the title on to the profile screen.
    return ListPlayers(players) && players.GetCount() > 0 ? 1 : 0;
}
