// The play scene's seams: what the controls, pop-ups, drawing, sounds,
// achievements, tutorials and angels do for the stage. Each body here is the
// stand-in that lets the stage run, save and replay on its own; the parts
// built around the scene replace them.
#include "game/PlayScene.h"

#include "engine/KeySlot.h"
#include "game/GameShareData.h"

int PlayScene::Render()
{
    // Drawing ends the replay's catch-up for this displayed frame.
    m_nCatchUpDepth = 0;
    return 1;
}

int PlayScene::CheckAchievements(PlayAchievementRecord*) { return 1; }

int PlayScene::UpdateAchievementProgress(int, int*) { return 1; }

int PlayScene::CheckTutorials(PlayTutorialRecord*) { return 1; }

int PlayScene::CheckTutorialTrigger(int, int*) { return 1; }

int PlayScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
}

int PlayScene::PlaySound(int) { return 1; }

int PlayScene::PlayEffectDirect(int nSoundId)
{
    GameShareData* pShare = GetGameShareData();
    if (!pShare || !pShare->m_bSoundOn || nSoundId < 0 || nSoundId >= ShareDataEx::SOUND_COUNT)
        return 0;
    return pShare->m_aSounds[nSoundId].Play(0);
}

int PlayScene::CreateControls() { return 1; }

int PlayScene::UpdateAngelButtons() { return 1; }

// The quit request and the pause it holds; the dialog and the pop-up
// sequences belong to the controls.
int PlayScene::UpdatePause(float fElapsedTime)
{
    if (m_bScreensaver || m_bGuiTookInput || !m_pFrame)
        return 0;
    const int bPopupOpen = m_nOpenAchievementPopup != -1 || m_nOpenTutorialPopup != -1;
    if (!m_bReplay && !bPopupOpen && (IsKeyHeld(KEY_SLOT_RAW_ESCAPE) || IsKeyHeld(KEY_SLOT_RAW_RETURN)))
        m_bQuitRequested = 1;
    if (!m_bQuitRequested && !bPopupOpen)
        return 0;

    GameShareData* pShare = GetGameShareData();
    if (pShare)
    {
        int bAccept = 0;
        WindowContainerVZ::Process(fElapsedTime, &pShare->m_InputState, &bAccept, Vector2(0.0f, 0.0f));
    }
    PollMouseEvents();
    UpdateAngelButtons();
    return 1;
}

PlayAchievementRecord* PlayScene::CreateAchievementRecord() { return new PlayAchievementRecord; }

PlayTutorialRecord* PlayScene::CreateTutorialRecord() { return new PlayTutorialRecord; }

PlayAngels* PlayScene::CreateAngels() { return new PlayAngels; }
