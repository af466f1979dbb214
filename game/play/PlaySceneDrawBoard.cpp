// The board's part of the play scene's frame: the eggs, the score and the
// time, the eggs flying home, the explosions and the texts over the board.
#include "game/play/PlayScene.h"

#include "engine/frame/CpuClock.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/core/TruncToInt.h"
#include "game/Board.h"
#include "game/NumberFormat.h"

namespace
{
// At or above this m_dwMHz, DrawExplosions also draws the basic explosion for eggs removed in a
// group. Below it, or without a CpuClock, only lone records get one.
const uint32_t FAST_MACHINE_MHZ = 1400;

// Skips a null sprite, so the callers here can hand over what a sprite lookup returned without
// testing it first.
void DrawAt(const Sprite* pSprite, Rv2D* pDevice, int nAction, const Vector2& pos, float t)
{
    if (pSprite)
        pSprite->DrawAction(pDevice, nAction, pos, t);
}
}

// Draws column by column and leaves m_pGemSprite on the last egg drawn, since the member doubles
// as a working variable here and in DrawFlyingEggs.
void PlayScene::DrawBoardEggs(Rv2D* pDevice)
{
    if (!m_pBoard || !m_pBoard->m_ppCells)
        return;
    const int n = m_pBoard->GetLastSelection(nullptr, nullptr);
    for (int x = 0; x < m_pBoard->GetColumns(); ++x)
        for (int y = 0; y < m_pBoard->GetRows(); ++y)
        {
            const BoardCell* pCell = m_pBoard->CellAt(x, y);
            if (!pCell || pCell->bRemoved)
                continue;
            const int nColour = pCell->nColour;
            // The range test stands before the index, so a colour outside 0 to 3 never reaches the
            // four upgrade flags. Upgraded eggs use the sprites four places further on: colour 2
            // draws sprite 2, or sprite 6 once upgraded.
            const int bUpgraded = nColour >= 0 && nColour < 4 && m_pBoard->m_bColourUpgrade[nColour];
            m_pGemSprite = m_Gems.GetSprite(nColour + (bUpgraded ? 4 : 0));
            // An egg whose fSpeed is not zero is drawn as idle even when its selection flag is
            // set.
            if (pCell->fSpeed == 0.0f && m_pBoard->SelectionFlagAt(x, y))
            {
                // The 0.4 per step of x + y puts the selected eggs out of phase along the
                // diagonals, so the animation runs over the group as a wave.
                DrawAt(m_pGemSprite, pDevice, n >= 2 ? 6 : 0, pCell->vPos,
                       0.4f * static_cast<float>(x + y) + m_fClock + 160.0f);
            }
            else
            {
                // Now and then an idle egg plays one of its rare moves.
                const float T = 35.25f * static_cast<float>(y) + 22.35f * static_cast<float>(x) + m_fClock + 160.0f;
                // The offsets per cell keep neighbours from making their moves together. Action 1
                // is the normal case, and when k divides by 29 the remainder by 6 picks the
                // action. For cell (0, 0) at clock 14, k is 174 and action 0 plays; at clock 43, k
                // is 203 and action 5 plays.
                const int k = TruncToInt(T);
                DrawAt(m_pGemSprite, pDevice, k % 29 != 0 ? 1 : k % 6, pCell->vPos, T);
            }
            // The subtraction needs the plus specials to keep consecutive values, in the order of
            // the sprite's actions. For the colour special the double remainder keeps the sprite
            // index within 0 to 3 even for a negative colour: -1 gives 3.
            if (pCell->nSpecial >= SPECIAL_PLUS_1 && pCell->nSpecial <= SPECIAL_PLUS_10)
                DrawAt(m_pSpecialSprite, pDevice, pCell->nSpecial - SPECIAL_PLUS_1, pCell->vPos, m_fClock);
            else if (pCell->nSpecial == SPECIAL_COLOUR)
                DrawAt(m_SpecialSkins.GetSprite(((nColour % 4) + 4) % 4), pDevice, 3, pCell->vPos, m_fClock);
        }
}

// The screensaver shows the score but neither the time nor its door, hence the return halfway
// through. Score, time and door all move with vSlide.
void PlayScene::DrawScoreAndTime(Rv2D* pDevice, float t, const Vector2& vSlide)
{
    const Vector2 vShift = vSlide + Vector2(0.0f, -5.0f);
    const String strScore = FormatThousands(TruncToInt(m_fShownScore));
    // The width is taken off the right edge at 620, so the score grows to the left: a text 100
    // wide starts at 520.
    const int nScoreWidth = m_FontScore.GetTextWidth(strScore);
    pDevice->PushState();
    pDevice->Translate(vShift, 0);
    DrawShadowedText(pDevice, m_FontScore, m_FontScoreShadow, 620 - nScoreWidth, 40, strScore, 0, 1.0f);
    pDevice->PopState();

    if (m_bScreensaver)
        return;
    // With a ready time of 4, "Ready" shows up to 2 and "Go" up to 4. After that the time left
    // counts down, and "-" replaces it once t is past ready time plus limit.
    String strTime;
    if (t <= 0.5f * m_fReadyTime)
        strTime = "Ready";
    else if (t <= m_fReadyTime)
        strTime = "Go";
    else if (t > m_fReadyTime + m_fTimeLimit)
        strTime = "-";
    else
    {
        // Truncation shows 59.5 as 59, and the last stretch below 1 reads 0. The two clamps keep
        // the number between 0 and the whole part of the limit.
        int r = TruncToInt((m_fTimeLimit + m_fReadyTime) - t);
        const int nLimit = TruncToInt(m_fTimeLimit);
        r = r > nLimit ? nLimit : r;
        r = r < 0 ? 0 : r;
        strTime = String(r, 10);
    }
    // Measured on the shadow font, which loads the same table file as m_FontTime. Half the width
    // is taken off to centre the text on x 570.
    const int nTimeWidth = m_FontTimeShadow.GetTextWidth(strTime);
    pDevice->PushState();
    pDevice->Translate(vShift, 0);
    DrawShadowedText(pDevice, m_FontTime, m_FontTimeShadow, 570 - nTimeWidth / 2, 110, strTime, 0, 1.0f);
    // The time at which the door actions are drawn, counted so that it reaches 300 when t equals
    // the limit. With a limit of 400 it is t - 100, held at 10 until t passes 110; limits up to
    // 300 have no such floor.
    float d = t - (m_fTimeLimit - 300.0f);
    if (m_fTimeLimit > 300.0f && d < 10.0f)
        d = 10.0f;
    const Vector2 vZero(0.0f, 0.0f);
    const SpriteAction* pDoor = m_pBackgroundSprite ? m_pBackgroundSprite->FindAction("BG_TIMEDOOR") : nullptr;
    const SpriteAction* pClose = m_pBackgroundSprite ? m_pBackgroundSprite->FindAction("BG_TIMEDOORCLOSE") : nullptr;
    if (pDoor)
        pDoor->Draw(pDevice, vZero, d);
    if (pClose)
        pClose->Draw(pDevice, vZero, d);
    pDevice->PopState();
}

// Entry i of the m_Removed arrays describes one egg. The positions set the number of records, and
// the other arrays are tested for length before each read because they may be shorter.
void PlayScene::DrawFlyingEggs(Rv2D* pDevice, float t, float fOriginY)
{
    if (!m_pBoard)
        return;
    const float fLife = m_pBoard->m_fRemovedLife;
    const float ox = m_vBoardOrigin.x;
    // Lifts the current clip for the whole flight, since the path leaves the board. The last
    // PopClip puts the caller's clip back.
    pDevice->PushClip();
    pDevice->ResetClip();
    const int nRecords = m_pBoard->m_RemovedPos.GetCount();
    for (int i = 0; i < nRecords; ++i)
    {
        // The test of fLife also guards the division. A record without an age gets f = 1, the end
        // of its flight.
        const int bAged = fLife > 0.0f && i < m_pBoard->m_RemovedAge.GetCount();
        const float f = bAged ? m_pBoard->m_RemovedAge[i] / fLife : 1.0f;
        const Vector2 p = FlightPoint(m_pBoard->m_RemovedPos[i], Vector2(508.0f - ox, 640.0f), f);
        // Each egg has its own clip level, so the bottom edge set for one past a quarter of its
        // way does not cut the next. With a life of 2, an age of 0.5 is still unclipped and 0.6 is
        // clipped.
        pDevice->PushClip();
        // Past a quarter of its flight the egg goes behind the house.
        if (f > 0.25f)
            pDevice->SetClipBottom(TruncToInt(344.0f - fOriginY));
        if (i < m_pBoard->m_RemovedColour.GetCount())
        {
            const int nColour = m_pBoard->m_RemovedColour[i];
            const int bUpgraded = nColour >= 0 && nColour < 4 && m_pBoard->m_bColourUpgrade[nColour];
            m_pGemSprite = m_Gems.GetSprite(nColour + (bUpgraded ? 4 : 0));
            DrawAt(m_pGemSprite, pDevice, 7, p, t + 160.0f);
        }
        const int nSpecial = i < m_pBoard->m_RemovedSpecial.GetCount() ? m_pBoard->m_RemovedSpecial[i] : 0;
        if (nSpecial >= SPECIAL_PLUS_1 && nSpecial <= SPECIAL_COLOUR)
            DrawAt(m_pSpecialSprite, pDevice, nSpecial - SPECIAL_PLUS_1, p, t);
        pDevice->PopClip();
    }
    pDevice->PopClip();
}

// Works on the same removal records as DrawFlyingEggs, but leaves each explosion at the place
// where the egg was removed.
void PlayScene::DrawExplosions(Rv2D* pDevice)
{
    if (!m_pBoard)
        return;
    const Sprite* pBoom = m_Gems.FindSprite("BOOM");
    const int bFast = m_pCpuClock && m_pCpuClock->m_dwMHz >= FAST_MACHINE_MHZ;
    const int nCombo = m_pBoard->GetCombo();
    // Each record needs both a position and an age, so the shorter array sets the count.
    const int nRecords = m_pBoard->m_RemovedPos.GetCount() < m_pBoard->m_RemovedAge.GetCount()
                             ? m_pBoard->m_RemovedPos.GetCount()
                             : m_pBoard->m_RemovedAge.GetCount();
    pDevice->PushClip();
    pDevice->ResetClip();
    for (int i = 0; i < nRecords; ++i)
    {
        const float a = m_pBoard->m_RemovedAge[i];
        // Only neighbouring records are compared, and the ages must be exactly equal to count as a
        // group. Ages 0.5, 0.5, 0.2 make the third record single. The first record has no
        // predecessor, so -1 stands in for it.
        const float fPrev = i > 0 ? m_pBoard->m_RemovedAge[i - 1] : -1.0f;
        // Eggs of one group share their age; a single removal stands alone.
        const int bSingle = a != fPrev && (i == nRecords - 1 || a != m_pBoard->m_RemovedAge[i + 1]);
        const Vector2& pos = m_pBoard->m_RemovedPos[i];
        if (bFast || bSingle)
            DrawAt(pBoom, pDevice, 0, pos, a);
        if (!bSingle)
            continue;
        // Tested from the highest combo down, because 500 would also pass the lower limits. A
        // combo of 300 adds action 2 alone, and one below 30 adds nothing.
        if (nCombo >= 500)
        {
            DrawAt(pBoom, pDevice, 1, pos, a);
            DrawAt(pBoom, pDevice, 2, pos, a);
        }
        else if (nCombo >= 250)
            DrawAt(pBoom, pDevice, 2, pos, a);
        else if (nCombo >= 30)
            DrawAt(pBoom, pDevice, 1, pos, a);
    }
    pDevice->PopClip();
}

void PlayScene::DrawHoverCount(Rv2D* pDevice)
{
    if (!m_pBoard)
        return;
    int sx = 0, sy = 0;
    const int n = m_pBoard->GetLastSelection(&sx, &sy);
    if (n < 2)
        return;
    String strText(n, 10);
    int w = 0, h = 0;
    // Measured before a bonus line is added, so the number itself stays centred on the cell and
    // the bonus text hangs below it.
    m_FontText.MeasureText(strText, &w, &h);
    const int nCells = m_pBoard->GetColumns() * m_pBoard->GetRows();
    if (nCells > 0)
    {
        const float fShare = static_cast<float>(n) / static_cast<float>(nCells);
        // The full board is tested first, since its share of 1.0 would also pass 0.9. On 36 cells,
        // 29 eggs give Double, 33 give Triple and 36 give Perfect.
        if (n == nCells)
            strText += "\r\n( Perfect x7 )";
        else if (fShare >= 0.9f)
            strText += "\r\n( Triple x3 )";
        else if (fShare >= 0.8f)
            strText += "\r\n( Double x2 )";
    }
    const int cw = m_pBoard->GetCellWidth();
    const int ch = m_pBoard->GetCellHeight();
    pDevice->PushClip();
    pDevice->ResetClip();
    DrawShadowedText(pDevice, m_FontText, m_FontTextShadow, sx * cw + (cw - w) / 2 + 2, sy * ch + (ch - h) / 2 + 2,
                     strText, 0, 1.0f);
    pDevice->PopClip();
}

// Shows nothing once m_fPopupTimer is above 1. The negated comparison also turns away a timer that
// is not a number.
void PlayScene::DrawPointsPopup(Rv2D* pDevice)
{
    if (!m_pBoard || !(m_fPopupTimer <= 1.0f))
        return;
    // The timer drives both height and fade: at 0.9 the text stands 0.9 of a cell higher and has
    // an alpha of 0.4.
    const float fTimer = m_fPopupTimer;
    // It rises one cell in a second and fades in its last quarter.
    const float a = fTimer < 0.75f ? 1.0f : (1.0f - fTimer) * 4.0f;
    const float cw = static_cast<float>(m_pBoard->GetCellWidth());
    const float ch = static_cast<float>(m_pBoard->GetCellHeight());
    pDevice->PushClip();
    pDevice->ResetClip();
    int w = 0, h = 0;
    m_FontText.MeasureText(m_strPointsText, &w, &h);
    DrawShadowedText(pDevice, m_FontText, m_FontTextShadow,
                     TruncToInt(m_vPopupPos.x + (cw - static_cast<float>(w)) / 2.0f + 2.0f),
                     TruncToInt(m_vPopupPos.y + (ch - static_cast<float>(h)) / 2.0f + 2.0f - ch * fTimer),
                     m_strPointsText, 1, a);
    // The combo line is built afresh at each draw. It starts one cell height below m_vPopupPos and
    // rises at the same rate as the points, so the two keep their distance.
    const int nCombo = m_pBoard->GetCombo();
    if (nCombo > 0)
    {
        m_strComboText = String(nCombo, 10) + " Combo\r\n";
        const int wc = m_FontText.GetTextWidth(m_strComboText);
        DrawShadowedText(pDevice, m_FontText, m_FontTextShadow,
                         TruncToInt(m_vPopupPos.x + (cw - static_cast<float>(wc)) / 2.0f + 2.0f),
                         TruncToInt(m_vPopupPos.y + ch + 2.0f - ch * fTimer), m_strComboText, 1, a);
    }
    pDevice->PopClip();
}
