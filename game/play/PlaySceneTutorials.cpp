// The tutorial pages: each opens once per player, the first time the
// situation it explains comes up in normal play.
#include "game/play/PlayScene.h"

#include "game/Board.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"

#include <cstdint>

namespace
{
enum
{
    PAGE_START = 0,
    PAGE_GAUGE = 1,
    PAGE_MONEY = 2,
    PAGE_SAVING = 3,
    PAGE_PLUS_1 = 4,
    PAGE_COLOUR_EGG = 7,
    PAGE_COMBO_SHOT = 8,
    PAGE_ANGELS = 9,
    PAGE_DOUBLE = 10,
    PAGE_TRIPLE = 11
};

// Money that the stage's end would bring above this buys the first upgrades.
const int64_t MONEY_PAGE_THRESHOLD = 5000;

// An egg of that special kind lies at rest on the board.
int HasRestingSpecial(Board& board, int nSpecial)
{
    for (int x = 0; x < board.GetColumns(); ++x)
        for (int y = 0; y < board.GetRows(); ++y)
        {
            const BoardCell* pCell = board.CellAt(x, y);
            if (pCell && !pCell->bRemoved && pCell->fSpeed == 0.0f && pCell->nSpecial == nSpecial)
                return 1;
        }
    return 0;
}
}

int PlayScene::CheckTutorials(TutorialRecord* pRecord)
{
    if (m_bScreensaver || m_bReplay || !pRecord)
        return 1;
    for (int nPage = 0; nPage < TUTORIAL_COUNT; ++nPage)
    {
        if (pRecord->IsShown(nPage))
            continue;
        int nFlag = pRecord->Get(nPage);
        CheckTutorialTrigger(nPage, &nFlag);
        pRecord->Set(nFlag, nPage);
        // Only a pop-up on screen holds the pause; the last page opened is remembered.
        if (pRecord->IsShown(nPage) && ShowTutorialPopup(nPage))
            m_nOpenTutorialPopup = nPage;
    }
    return 1;
}

int PlayScene::CheckTutorialTrigger(int nIndex, int* pFlag)
{
    const GameShareData* pShare = GetGameShareData();
    if (!m_pFrame || !m_pBoard || !pShare)
        return 1;
    const float t = m_pFrame->GetTime();
    const int bClassicOrRelax = pShare->m_nGameMode == GAME_MODE_CLASSIC || pShare->m_nGameMode == GAME_MODE_RELAX;
    const int nCells = m_pBoard->GetColumns() * m_pBoard->GetRows();
    const int nSelected = m_pBoard->GetLastSelection(nullptr, nullptr);
    // The hovered group's share of the board, as its multiplier counts it.
    const double fShare = nCells > 0 ? static_cast<double>(nSelected) / nCells : 0.0;

    int bHolds = 0;
    switch (nIndex)
    {
    case PAGE_START:
        bHolds = t > 5.0f;
        break;
    case PAGE_GAUGE:
        bHolds = t > 5.5f;
        break;
    case PAGE_MONEY:
        bHolds = bClassicOrRelax &&
                 static_cast<int64_t>(m_Progress.GetMoney()) + m_pBoard->GetScore() > MONEY_PAGE_THRESHOLD &&
                 t > 307.0f;
        break;
    case PAGE_SAVING:
        bHolds = t > 309.0f;
        break;
    case PAGE_COMBO_SHOT:
        bHolds = bClassicOrRelax && m_Progress.GetComboShot() > 0 && t > 7.0f;
        break;
    case PAGE_ANGELS:
        bHolds = bClassicOrRelax && m_Progress.GetAngelCount() >= 1 && t > 8.0f;
        break;
    case PAGE_DOUBLE:
        bHolds = bClassicOrRelax && nSelected != nCells && fShare >= 0.8 && fShare < 0.9;
        break;
    case PAGE_TRIPLE:
        bHolds = bClassicOrRelax && nSelected != nCells && fShare >= 0.9;
        break;
    default:
        // The score signs and the colour egg, once one of them lies still.
        if (nIndex >= PAGE_PLUS_1 && nIndex <= PAGE_COLOUR_EGG)
            bHolds = HasRestingSpecial(*m_pBoard, SPECIAL_PLUS_1 + (nIndex - PAGE_PLUS_1));
        break;
    }
    if (bHolds)
        *pFlag = 1;
    return 1;
}
