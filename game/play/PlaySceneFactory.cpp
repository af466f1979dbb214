/*
 * Builds the play scenes from a table of names and flags and passes each one to the share data.
 */
#include "game/play/PlaySceneFactory.h"

#include "engine/frame/ShareData.h"
#include "game/play/PlayScene.h"
#include "game/SceneNames.h"

#include <new>

void RegisterPlayScenes(ShareData* pShareData)
{
    if (!pShareData)
        return;
    const struct
    {
        const char* pszName;
        int bScreensaver;
        int bReplay;
        int bReplayAnyFile;
    } variants[] = {
        {SCENE_NAME_PLAY, 0, 0, 0},
        {SCENE_NAME_PLAY_SCREENSAVER, 1, 0, 0},
        {SCENE_NAME_PLAY_REPLAY, 0, 1, 0},
        {SCENE_NAME_PLAY_REPLAY_ANY_FILE, 0, 1, 1},
    };
    for (const auto& variant : variants)
    {
        // A scene that cannot be allocated is skipped; the names after it still get theirs.
        PlayScene* pScene = new (std::nothrow) PlayScene;
        if (!pScene)
            continue;
        // Flags and name are set before AddScene receives the scene.
        pScene->m_bScreensaver = variant.bScreensaver;
        pScene->m_bReplay = variant.bReplay;
        pScene->m_bReplayAnyFile = variant.bReplayAnyFile;
        pScene->m_strName = variant.pszName;
        pShareData->AddScene(pScene);
    }
}
