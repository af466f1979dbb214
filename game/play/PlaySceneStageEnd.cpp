#include "game/play/PlayScene.h"

#include "engine/frame/KeySlot.h"
#include "game/Board.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "game/MoneyRange.h"

#include <cstdint>

namespace
{
const int EFFECT_GAME_OVER = 17;

int CappedAdd(int nValue, int64_t nAdd) { return ClampToMoneyRange(static_cast<int64_t>(nValue) + nAdd); }

// What a stage adds to the summary: the later the stage, the more it counts.
int64_t StageSummary(int nStage, int nScore) { return (static_cast<int64_t>(nStage) + 5) * nScore / 5; }
}

// A ShortGame earns time, angels and the combo shot as its score grows.
void PlayScene::ApplyShortGameRules()
{
    const GameShareData* pShare = GetGameShareData();
    if (!pShare || pShare->m_nGameMode != GAME_MODE_SHORTGAME || !m_pFrame)
        return;
    if (!(m_pFrame->GetTime() < m_fReadyTime + m_fTimeLimit))
        return;
    const int nScore = m_pBoard->GetScore();

    if (nScore >= 2000000 && m_fTimeLimit < 600.0f)
    {
        m_fTimeLimit = 600.0f;
        m_fBonusTimers[0] = 0.0f;
    }
    else if (nScore >= 1000000 && m_fTimeLimit < 480.0f)
    {
        m_fTimeLimit = 480.0f;
        m_fBonusTimers[1] = 0.0f;
    }
    for (int k = 0; 3500000 + 1500000 * k <= nScore && 3500000 + 1500000 * k < 48500000; ++k)
    {
        const float fLimit = static_cast<float>(660 + 60 * k);
        if (m_fTimeLimit < fLimit)
        {
            m_fTimeLimit = fLimit;
            m_fBonusTimers[2] = 0.0f;
        }
    }

    int bRebuild = 0;
    if (nScore >= 2500000 && m_nAngelCount < 1)
    {
        m_nAngelCount = 1;
        m_Progress.SetAngelCount(1);
        bRebuild = 1;
    }
    else if (nScore >= 3000000 && m_nAngelCount < 2)
    {
        m_nAngelCount = 2;
        m_Progress.SetAngelCount(2);
        bRebuild = 1;
    }
    if (bRebuild)
    {
        // Earned angels start awake: they are not put to sleep.
        const int nEarned = m_nAngelCount;
        const int nCount = m_Progress.GetAngelCount();
        BuildAngels(nCount > 0 && nCount <= MAX_ANGELS ? nCount : 0, 0);
        // A record that could not take the count builds none; the scene still counts them.
        if (!m_pAngels)
            m_nAngelCount = nEarned;
        UpdateAngelButtons();
    }

    if (nScore >= 2000000 && !m_Progress.GetComboShot())
    {
        m_pBoard->m_bComboShot = 1;
        m_Progress.SetComboShot(1);
    }
}

int PlayScene::CheckStageEnd()
{
    GameShareData* pShare = GetGameShareData();
    // Once the next scene is named the stage has ended: its score is not paid twice.
    if (!pShare || !m_pFrame || !m_pBoard || !m_strNextScene.IsEmpty())
        return 1;
    const float t = m_pFrame->GetTime();
    const int nScore = m_pBoard->GetScore();
    const int bReturn = IsKeyHeld(KEY_SLOT_RAW_RETURN);
    const int bEnd = IsKeyHeld(KEY_SLOT_RAW_END);
    // The mode folder is asked for (and so made) only when a record is
    // saved, not on every frame.

    if (m_bScreensaver)
    {
        if (bReturn || m_bButtonUp || m_bButtonDown)
        {
            m_Progress.SetMoney(CappedAdd(m_Progress.GetMoney(), nScore));
            m_Progress.SaveToFile(GetModeFolder() + "Current.Opt");
            m_strNextScene = "SCENE_UPGRADEOPTION";
        }
        return 1;
    }

    if (m_bReplay)
    {
        if (bEnd || bReturn)
            m_strNextScene = GetReplayExitScene();
        else if (t > m_fReadyTime + m_fTimeLimit + m_fClosingTime)
            m_strNextScene = m_bReplayAnyFile ? "SCENE_LOAD_REPLAY" : "SCENE_SHOW_RESULT";
        return 1;
    }

    // The stage is paid the moment it ends; End or Return held only delays
    // the result screen, so leaving meanwhile keeps the stage's earnings.
    const int bGameOver = m_fGauge <= 0.0f;
    if (!m_bStagePaid && (bGameOver || t > m_fReadyTime + m_fTimeLimit + m_fClosingTime))
    {
        if (bGameOver && pShare->m_bSoundOn && !pShare->m_aSounds[EFFECT_GAME_OVER].IsPlaying())
            PlayEffectDirect(EFFECT_GAME_OVER);
        const int nStage = m_Progress.GetStage();
        m_Progress.SetMoney(CappedAdd(m_Progress.GetMoney(), nScore));
        m_Progress.SetSummaryScore(CappedAdd(m_Progress.GetSummaryScore(), StageSummary(nStage, nScore)));
        if (!bGameOver)
            m_Progress.SetStage(nStage < STAGE_MAX_STAGE ? nStage + 1 : STAGE_MAX_STAGE);
        m_Progress.SaveToFile(GetModeFolder() + (bGameOver ? "LastGame.Opt" : "Current.Opt"));
        pShare->m_nLastSummaryScore = m_Progress.GetSummaryScore();
        m_bStagePaid = 1;
    }
    if (m_bStagePaid && !bEnd && !bReturn)
        m_strNextScene = "SCENE_SHOW_RESULT";
    return 1;
}

Vector2 PlayScene::GetFieldSlideOffset()
{
    if (!m_pFrame)
        return Vector2(0.0f, 0.0f);
    const float t = m_pFrame->GetTime();
    const float fEnd = m_fTimeLimit + m_fReadyTime + m_fClosingTime;
    if (1.0f <= t && t < fEnd - 1.0f)
        return Vector2(0.0f, 0.0f);
    float d = t < 1.0f ? 1.0f - t : 0.0f;
    if (!m_bScreensaver && t > fEnd - 1.0f)
        d = t > fEnd ? 0.0f : t - (fEnd - 1.0f);
    return Vector2(d * m_fTimeLimit, 0.0f);
}
