#include "game/GameApp.h"

#include <new>

#include "engine/frame/GameHooks.h"
#include "engine/frame/InputDevices.h"
#include "engine/frame/KeyMap.h"
#include "engine/frame/Scene.h"
#include "game/GameShareData.h"
#include "game/PlayerFolders.h"
#include "game/play/PlaySceneFactory.h"
#include "gui/GuiResources.h"
#include "platform/Display.h"
#include "game/SceneNames.h"
#include "scenes/CreditScene.h"
#include "scenes/HallOfFameScene.h"
#include "scenes/HighScoreScene.h"
#include "scenes/LoadReplayScene.h"
#include "scenes/LoadScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/OptionScene.h"
#include "scenes/SelectProfileScene.h"
#include "scenes/ShowResultScene.h"
#include "scenes/StdGameplayScene.h"
#include "scenes/TitleScene.h"
#include "scenes/UpgradeOptionScene.h"

namespace
{
// Indexed by sound id: the index is the sound's identity throughout the game.
const char* const SOUND_FILES[] = {
    "Data\\Sound\\M_01.Wav", "Data\\Sound\\M_02.Wav", "Data\\Sound\\T_01.Wav", "Data\\Sound\\T_02.Wav",
    "Data\\Sound\\P_01.Wav", "Data\\Sound\\P_02.Wav", "Data\\Sound\\P_03.Wav", "Data\\Sound\\P_04.Wav",
    "Data\\Sound\\P_05.Wav", "Data\\Sound\\P_06.Wav", "Data\\Sound\\P_07.Wav", "Data\\Sound\\P_08.Wav",
    "Data\\Sound\\P_09.Wav", "Data\\Sound\\P_10.Wav", "Data\\Sound\\P_11.Wav", "Data\\Sound\\P_12.Wav",
    "Data\\Sound\\P_13.Wav", "Data\\Sound\\P_14.Wav", "Data\\Sound\\P_15.Wav", "Data\\Sound\\P_16.Wav",
    "Data\\Sound\\P_17.Wav", "Data\\Sound\\P_18.Wav", "Data\\Sound\\P_19.Wav", "Data\\Sound\\P_20.Wav",
    "Data\\Sound\\P_21.Wav", "Data\\Sound\\P_22.Wav", "Data\\Sound\\P_23.Wav", "Data\\Sound\\P_24.Wav",
    "Data\\Sound\\P_25.Wav", "Data\\Sound\\P_26.Wav", "Data\\Sound\\P_27.Wav", "Data\\Sound\\P_28.Wav",
    // a second sound of its own on the same file, so both can play at once
    "Data\\Sound\\P_01.Wav",
};
static_assert(sizeof(SOUND_FILES) / sizeof(SOUND_FILES[0]) == ShareDataEx::SOUND_COUNT, "one file per sound id");

const char* const MUSIC_FILES[] = {
    "Data\\Sound\\MS_01.Wav", "Data\\Sound\\MS_02.Wav", "Data\\Sound\\MS_03.Wav",
    "Data\\Sound\\MS_04.Wav", "Data\\Sound\\MS_05.Wav",
};
static_assert(sizeof(MUSIC_FILES) / sizeof(MUSIC_FILES[0]) == ShareDataEx::MUSIC_COUNT, "one file per piece");

// Key map 1: W, S, A, D, G, H, B, N and M of device 1 (keyboard scan codes)
// for the bits of key map 0's arrows, 0, minus, P, left bracket and Return.
const KeyMapEntry SECOND_PLAYER_KEYS[] = {
    {1, INPUT_BIT_UP, 0x11}, {1, INPUT_BIT_DOWN, 0x1F}, {1, INPUT_BIT_LEFT, 0x1E},
    {1, INPUT_BIT_RIGHT, 0x20}, {1, 0x8, 0x22}, {1, 0x1, 0x23},
    {1, 0x4, 0x30}, {1, 0x2, 0x31}, {1, 0x100, 0x32},
};

// The scene takes its name here; the manager owns it from now on.
void RegisterScene(ShareData* pShareData, Scene* pScene, const char* pszName)
{
    if (!pScene)
        return;
    pScene->m_strName = pszName;
    pShareData->AddScene(pScene);
}
}

GameApp::GameApp() {}

GameApp::~GameApp() {}

const char* GameApp::GetSoundFile(int nSoundId)
{
    return nSoundId >= 0 && nSoundId < ShareDataEx::SOUND_COUNT ? SOUND_FILES[nSoundId] : nullptr;
}

const char* GameApp::GetMusicFile(int nPiece)
{
    return nPiece >= 0 && nPiece < ShareDataEx::MUSIC_COUNT ? MUSIC_FILES[nPiece] : nullptr;
}

GameShareData* GameApp::GetGameShareData() const { return dynamic_cast<GameShareData*>(m_pShareData); }

int GameApp::CreateShareData()
{
    // The display layer opens the screen itself, so there is no display
    // object to make here; the shared data and the GUI framework's resources
    // are all the game adds.
    // The game holds its folder by now: whatever a killed game left half
    // written is no one's.
    if (!m_pShareData)
    {
        RemoveStaleTemporaries();
        m_pShareData = new (std::nothrow) GameShareData;
    }
    if (m_pShareData)
    {
        ShareData::SetGuiResourceFuncs(&GuiResources::Load, &GuiResources::Release);
        m_pShareData->InitGuiResources();
    }
    return Application::CreateShareData();
}

int GameApp::CreateScenes(int)
{
    ShareData* pData = m_pShareData;
    if (!pData)
        return 1;
    // The scene factory: one line per registered name. A scene class that
    // bears several names (the play scene's variants) gets one object per
    // name. Registration results are ignored: a duplicate is logged.
    RegisterScene(pData, new (std::nothrow) StdGameplayScene, SCENE_NAME_STD_GAMEPLAY);
    RegisterScene(pData, new (std::nothrow) LoadScene, SCENE_NAME_LOAD);
    RegisterScene(pData, new (std::nothrow) MainMenuScene, SCENE_NAME_MAIN_MENU);
    RegisterScene(pData, new (std::nothrow) SelectProfileScene, SCENE_NAME_SELECT_PROFILE);
    RegisterScene(pData, new (std::nothrow) TitleScene, SCENE_NAME_TITLE);
    RegisterScene(pData, new (std::nothrow) UpgradeOptionScene, SCENE_NAME_UPGRADE_OPTION);
    RegisterScene(pData, new (std::nothrow) HallOfFameScene, SCENE_NAME_HALL_OF_FAME);
    RegisterScene(pData, new (std::nothrow) CreditScene, SCENE_NAME_CREDIT);
    RegisterScene(pData, new (std::nothrow) OptionScene, SCENE_NAME_OPTION);
    RegisterScene(pData, new (std::nothrow) ShowResultScene, SCENE_NAME_SHOW_RESULT);
    RegisterScene(pData, new (std::nothrow) LoadReplayScene, SCENE_NAME_LOAD_REPLAY);
    RegisterScene(pData, new (std::nothrow) HighScoreScene, SCENE_NAME_HIGH_SCORE);
    RegisterPlayScenes(pData);

    pData->SetCurrentByName(SCENE_NAME_LOAD);
    return 1;
}

int GameApp::InitDevices(int)
{
    GameShareData* pData = GetGameShareData();
    if (!pData)
        return 1;
    pData->m_hWnd = Display_GetWindow();
    if (!pData->m_pInputDevices)
    {
        pData->m_pInputDevices = new (std::nothrow) InputDevices(pData->m_hWnd);
        if (pData->m_pInputDevices)
        {
            // Nothing here reads them: their results do not matter.
            pData->m_pInputDevices->Create();
            pData->m_pInputDevices->CreateKeyboard(0);
            pData->m_pInputDevices->CreateJoysticks();
        }
    }
    for (KeyMap& keyMap : pData->m_aKeyMaps)
    {
        keyMap.m_pDevices = pData->m_pInputDevices;
        keyMap.m_hWnd = pData->m_hWnd;
    }

    // The distinct devices of key map 0, in the order of their first use.
    pData->m_aDeviceNumbers.Clear();
    for (const KeyMapEntry& entry : pData->m_aKeyMaps[0].m_aEntries)
    {
        if (entry.nDevice < 0)
            continue;
        int bKnown = 0;
        for (int i = 0; i < pData->m_aDeviceNumbers.GetCount(); ++i)
            bKnown = bKnown || pData->m_aDeviceNumbers[i] == entry.nDevice;
        if (!bKnown)
            pData->m_aDeviceNumbers.PushBack(entry.nDevice);
    }

    // A file that does not load leaves its sound silent.
    for (int i = 0; i < ShareDataEx::SOUND_COUNT; ++i)
        pData->m_aSounds[i].Load(SOUND_FILES[i]);
    for (int i = 0; i < ShareDataEx::MUSIC_COUNT; ++i)
        pData->m_aMusic[i].Load(MUSIC_FILES[i]);

    const int nKeys = static_cast<int>(sizeof(SECOND_PLAYER_KEYS) / sizeof(SECOND_PLAYER_KEYS[0]));
    for (int i = 0; i < nKeys; ++i)
        pData->m_aKeyMaps[1].m_aEntries[i] = SECOND_PLAYER_KEYS[i];
    return 1;
}

// The five hooks through which the engine knows the game.
const char* GetGameTitle() { return "Vuzizidu"; }

Application* CreateApplication() { return new (std::nothrow) GameApp; }

void DestroyApplication(Application* pApp) { delete pApp; }

int GetScreenWidth() { return 640; }

int GetScreenHeight() { return 480; }
