/*
 * Gives the menu scenes null-tolerant access to the shared data, its sounds and the pointer.
 * Callers can pass what GetGameShareData returns straight to the play and stop functions, which do
 * nothing on null.
 */
#include "scenes/FrontEnd.h"

#include <initializer_list>

#include "engine/core/Vector2.h"
#include "engine/frame/InputState.h"
#include "engine/frame/Scene.h"
#include "game/GameShareData.h"

GameShareData* GetGameShareData(const Scene* pScene)
{
    return pScene ? dynamic_cast<GameShareData*>(pScene->GetShareData()) : nullptr;
}

void PlayFrontEndMusic(GameShareData* pData, int nPiece)
{
    if (!pData || !pData->m_bSoundOn || nPiece < 0 || nPiece >= ShareDataEx::MUSIC_COUNT)
        return;
    pData->m_aMusic[nPiece].Play(1);
}

void StopFrontEndMusic(GameShareData* pData)
{
    if (!pData)
        return;
    // The sound option is not asked here, so music that began before it was turned off still
    // stops.
    for (Sound& music : pData->m_aMusic)
        music.Stop();
}

void PlayFrontEndEffect(GameShareData* pData, int nSoundId)
{
    if (!pData || !pData->m_bSoundOn || nSoundId < 0 || nSoundId >= ShareDataEx::SOUND_COUNT)
        return;
    pData->m_aSounds[nSoundId].Play(0);
}

void FollowPointer(InputState* pInput, Vector2* pCursor)
{
    if (!pInput)
        return;
    // The last event that is set decides the cursor, so a release wins over a move in the same
    // frame.
    for (const int nKind : {MOUSE_MOVE, MOUSE_LBUTTON_DOWN, MOUSE_LBUTTON_UP})
    {
        MouseEvent& e = pInput->m_aMouse[nKind];
        if (e.bSet)
        {
            *pCursor = Vector2(static_cast<float>(e.pt.x), static_cast<float>(e.pt.y));
            e.bSet = 0;
        }
    }
}
