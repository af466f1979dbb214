// The play scene's links to the parts around it: the achievement counters
// and the timed sounds.
#include "game/play/PlayScene.h"

#include "engine/frame/KeySlot.h"
#include "game/AchievementRules.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "game/play/PlaySounds.h"

// Takes the snapshot that both CheckAchievements and UpdateAchievementProgress judge by. Without
// share data the mode counts as classic, and without a frame the stage clock reads 0.
void PlayScene::FillAchievementInputs(AchievementInputs* pInputs)
{
    const GameShareData* pShare = GetGameShareData();
    pInputs->nGameMode = pShare ? pShare->m_nGameMode : GAME_MODE_CLASSIC;
    pInputs->bAutoPlay = m_bScreensaver;
    pInputs->nClickEggCount = m_nClickEggCount;
    pInputs->nPerfectCount = m_nPerfectCount;
    pInputs->bPerfectThisClick = m_bPerfectThisClick;
    pInputs->nPerfectColour = m_nPerfectColour;
    pInputs->bAllUpgrades = m_bAllUpgrades;
    pInputs->fStageClock = m_pFrame ? m_pFrame->GetTime() : 0.0f;
    if (m_pBoard)
        ReadAchievementBoardInputs(*m_pBoard, m_Progress, pInputs);
}

// The auto-play earns nothing, and a missing record ends the check before a snapshot is taken.
int PlayScene::CheckAchievements(HallOfFame* pRecord)
{
    if (m_bScreensaver || !pRecord)
        return 1;
    AchievementInputs inputs;
    FillAchievementInputs(&inputs);
    int reached[ACHIEVEMENT_COUNT];
    const int nReached = AdvanceAchievements(pRecord, inputs, reached);
    for (int i = 0; i < nReached; ++i)
    {
        // Only a pop-up on screen holds the pause; the last one reached is remembered.
        if (ShowAchievementPopup(reached[i]))
            m_nOpenAchievementPopup = reached[i];
        // Asked for once per achievement reached, even when its pop-up could not be shown.
        PlaySound(15);
    }
    return 1;
}

// Applies a single rule to the caller's counter, with no pop-up or sound of its own.
int PlayScene::UpdateAchievementProgress(int nIndex, int* pProgress)
{
    AchievementInputs inputs;
    FillAchievementInputs(&inputs);
    ApplyAchievementRule(nIndex, pProgress, inputs);
    return 1;
}

int PlayScene::PlaySound(int nSoundId)
{
    GameShareData* pShare = GetGameShareData();
    PlayTimedSound(m_fSoundTimers, nSoundId, pShare ? pShare->m_bSoundOn : 0, pShare ? pShare->m_aSounds : nullptr);
    return 1;
}

// Leaves m_fSoundTimers alone; HandleBoardInput resets the small group's timer itself. Returns 0
// without playing when sound is off or the id lies outside the sound array.
int PlayScene::PlayEffectDirect(int nSoundId)
{
    GameShareData* pShare = GetGameShareData();
    if (!pShare || !pShare->m_bSoundOn || nSoundId < 0 || nSoundId >= ShareDataEx::SOUND_COUNT)
        return 0;
    return pShare->m_aSounds[nSoundId].Play(0);
}
