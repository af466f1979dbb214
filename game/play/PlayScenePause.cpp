// The pause at the start of a frame: the quit dialog and the pop-up
// sequences hold the stage while the scene's controls still take the
// player's real input.
#include "game/play/PlayScene.h"

#include "engine/frame/KeySlot.h"
#include "engine/core/Log.h"
#include "engine/graphics/SpriteAction.h"
#include "game/AchievementTable.h"
#include "game/GameShareData.h"
#include "game/play/PlayScenePopups.h"
#include "game/TutorialPages.h"
#include "gui/ImageDialogEx.h"

namespace
{
// A replay does not wait for a press: the pop-up leaves this long after its entrance.
const float REPLAY_POPUP_WAIT = 10.0f;
// A tutorial page can be sent off once it has been up this long.
const float TUTORIAL_PRESS_DELAY = 1.0f;

struct PopupSet
{
    ImageDialogEx** ppIn;
    ImageDialogEx** ppOut;
    int nCount;
    int* pnOpen;
    String* pText;
    const char* (*pGetText)(int);
    int bTutorial;
};

void Hide(ImageDialogEx* pPopup)
{
    if (!pPopup)
        return;
    pPopup->SetVisible(0);
    pPopup->SetEnabled(0);
    pPopup->m_fAnimTime = 0.0f;
}

// One paused frame of a pop-up sequence: the lowest open pop-up runs, every
// higher one waits at the start of its entrance, and a leaving out-pop-up
// holds them all.
void RunPopupSequence(const PopupSet& set, int bReplay)
{
    *set.pnOpen = -1;
    set.pText->Empty();
    for (int i = 0; i < set.nCount; ++i)
    {
        ImageDialogEx* pOut = set.ppOut[i];
        if (!pOut || !pOut->m_bEnabled || !pOut->m_bVisible)
            continue;
        if (!HasPopupEnded(pOut))
            *set.pnOpen = i;
        else
            Hide(pOut);
    }
    for (int i = 0; i < set.nCount; ++i)
    {
        ImageDialogEx* pIn = set.ppIn[i];
        if (!pIn || !pIn->m_bVisible)
            continue;
        if (!GetPopupAnimation(pIn))
        {
            // Nothing to see or press: it would hold the pause for ever.
            LogF("Error : pop-up %d has no picture; it is closed", i);
            Hide(pIn);
            Hide(set.ppOut[i]);
            continue;
        }
        if (*set.pnOpen != -1)
            pIn->m_fAnimTime = 0.0f;
        *set.pnOpen = i;
        if (set.bTutorial)
        {
            if (set.pText->IsEmpty())
                *set.pText = set.pGetText(i);
            if (pIn->m_fAnimTime > TUTORIAL_PRESS_DELAY)
                pIn->SetEnabled(1);
        }
        else if (HasPopupEnded(pIn))
        {
            if (set.pText->IsEmpty())
                *set.pText = set.pGetText(i);
            pIn->SetEnabled(1);
        }
    }
    if (!bReplay || set.bTutorial)
        return;
    for (int i = 0; i < set.nCount; ++i)
    {
        ImageDialogEx* pIn = set.ppIn[i];
        const SpriteAction* pAnimation = GetPopupAnimation(pIn);
        if (pAnimation && pIn->m_bVisible && pIn->m_bEnabled &&
            pIn->m_fAnimTime > pAnimation->GetLength() + REPLAY_POPUP_WAIT)
            SendPopupOff(pIn, set.ppOut[i]);
    }
}
}

int PlayScene::UpdatePause(float fElapsedTime)
{
    if (m_bScreensaver || m_bGuiTookInput || !m_pFrame)
        return 0;
    const int bPopupOpen = m_nOpenAchievementPopup != -1 || m_nOpenTutorialPopup != -1;
    if (!m_bReplay && !bPopupOpen && (IsKeyHeld(KEY_SLOT_RAW_ESCAPE) || IsKeyHeld(KEY_SLOT_RAW_RETURN)))
        m_bQuitRequested = 1;

    if (m_bQuitRequested)
    {
        if (m_pQuitDialog)
            m_pQuitDialog->SetVisible(1);
    }
    else if (!bPopupOpen)
    {
        if (m_pQuitDialog)
            m_pQuitDialog->SetVisible(0);
        return 0;
    }
    else if (m_nOpenAchievementPopup != -1)
    {
        const PopupSet set = {m_pAchievementPopupIn, m_pAchievementPopupOut, POPUP_ACHIEVEMENTS, &m_nOpenAchievementPopup,
                              &m_strAchievementText, GetAchievementName, 0};
        RunPopupSequence(set, m_bReplay);
    }
    else
    {
        const PopupSet set = {m_pTutorialPopupIn,   m_pTutorialPopupOut, TUTORIAL_COUNT, &m_nOpenTutorialPopup,
                              &m_strTutorialText, GetTutorialPageText, 1};
        RunPopupSequence(set, m_bReplay);
    }

    // The angels' windows are shut before the real input reaches them: a
    // click that the frame records do not hold must not wake an angel.
    UpdateAngelButtons();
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
