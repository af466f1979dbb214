/*
 * Advances the stage by one display frame. Update first gives UpdatePause the chance to hold the
 * stage, then has TakeFrameRecord supply a record: live play appends one made from polled input, a
 * replay steps to the next stored one. From there on the gauge, cues, board input and angels take
 * their time and clicks from m_pFrame, so that both kinds of play run through the same code. In a
 * replay m_fReplayClock follows real time; records ahead of it wait, and CatchUpReplay runs nested
 * Updates when they fall behind.
 */
#include "game/play/PlayScene.h"

#include "engine/frame/InputState.h"
#include "engine/frame/KeySlot.h"
#include "game/Board.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "platform/Time.h"

#include <cmath>
#include <cstdint>

namespace
{
const float MIN_CATCH_UP_STEP = 0.0025f;
// A replay further behind than this many records catches up over several display frames.
const int MAX_CATCH_UP_FRAMES = 20;
// Dropping the frame of a quit request redoes the frame at most this deep.
const int MAX_QUIT_REDO_DEPTH = 2;
const int EFFECT_SMALL_GROUP = 4;
const int EFFECT_LARGE_GROUP = 19;
const int LARGE_GROUP = 30;
const float DEG_TO_RAD = 3.14159265358979f / 180.0f;

// Truncation toward zero that stays defined for values no int holds.
int TruncToInt(float f)
{
    // Only NaN differs from itself, and converting it to int is undefined.
    if (!(f == f))
        return 0;
    // 2147483520 is the largest float below 2 to the 31st; the next one up no longer fits an int.
    if (f >= 2147483520.0f)
        return 2147483647;
    if (f <= -2147483520.0f)
        return -2147483647 - 1;
    return static_cast<int>(f);
}

float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
}

float PlayScene::GetTime() const { return m_pFrame ? m_pFrame->GetTime() : m_fClock; }

int PlayScene::IsKeyHeld(int nSlot) const
{
    const GameShareData* pShare = GetGameShareData();
    return pShare ? pShare->m_InputState.IsHeld(nSlot) : 0;
}

// Both ends are excluded: with a ready time of 3 and a limit of 300, t = 3 and t = 303 are
// outside.
int PlayScene::IsInPlayWindow(float t) const
{
    return m_fReadyTime < t && t < m_fReadyTime + m_fTimeLimit ? 1 : 0;
}

// Used when a replay is left early or runs out of records; CheckStageEnd picks the scene itself
// when the replay passes the stage's end.
const char* PlayScene::GetReplayExitScene() const
{
    return m_bReplayAnyFile ? "SCENE_LOAD_REPLAY" : "SCENE_UPGRADEOPTION";
}

// Consumes the shared events by clearing bSet, so each is seen by one poll. Moved, down and up
// describe this poll alone, while m_bButtonHeld lasts until a release. With several events in one
// poll the cursor ends at the release point, else at the press point, and a press with its release
// leaves the button not held.
int PlayScene::PollMouseEvents()
{
    GameShareData* pShare = GetGameShareData();
    if (!pShare)
        return 1;
    MouseEvent* pMouse = pShare->m_InputState.m_aMouse;
    m_bMouseMoved = 0;
    if (pMouse[MOUSE_MOVE].bSet)
    {
        m_ptCursor = pMouse[MOUSE_MOVE].pt;
        pMouse[MOUSE_MOVE].bSet = 0;
        m_bMouseMoved = 1;
    }
    m_bButtonDown = 0;
    if (pMouse[MOUSE_LBUTTON_DOWN].bSet)
    {
        m_ptCursor = pMouse[MOUSE_LBUTTON_DOWN].pt;
        pMouse[MOUSE_LBUTTON_DOWN].bSet = 0;
        m_bButtonDown = 1;
        m_bButtonHeld = 1;
    }
    m_bButtonUp = 0;
    if (pMouse[MOUSE_LBUTTON_UP].bSet)
    {
        m_ptCursor = pMouse[MOUSE_LBUTTON_UP].pt;
        pMouse[MOUSE_LBUTTON_UP].bSet = 0;
        m_bButtonUp = 1;
        m_bButtonHeld = 0;
    }
    return 1;
}

// The frame's record: the next stored one in a replay, else a new one from
// the window's events. 1 when Update goes on; 0 with *pbDone when the frame
// ends here.
int PlayScene::TakeFrameRecord(float fElapsedTime, float fStep, int* pbDone)
{
    *pbDone = 0;
    if (m_bReplay)
    {
        // Records run ahead of real time: this display frame advances none.
        if (!m_bFirstFrame && m_pFrame && !IsPausing() && m_pFrame->GetTime() > m_fReplayClock + 0.05f)
        {
            // The clock must go on while the record waits, or the wait would not end. With the
            // frame at 10.00 and the clock at 9.90 the lead is 0.10, so this display frame is
            // skipped; once the lead is 0.05 or less the next record is taken.
            m_fReplayClock += fElapsedTime;
            *pbDone = 1;
            return 0;
        }
        m_pFrame = m_pFrame ? m_pFrame->GetNext() : m_Frames.GetHead();
        // Reached after the last record, or at once when the list is empty.
        if (!m_pFrame)
        {
            m_strNextScene = GetReplayExitScene();
            *pbDone = 1;
            return 0;
        }
        return 1;
    }

    PollMouseEvents();
    m_fClock += fStep;
    int bMoved = 0, bDown = 0, bUp = 0, bHeld = 0;
    if (m_bScreensaver)
    {
        // The auto-play keeps just the current record. The pointer is dropped before Clear removes
        // what it points to.
        m_pFrame = nullptr;
        m_Frames.Clear();
    }
    else if (0.5f * m_fReadyTime < m_fClock && m_fClock < m_fClosingTime + m_fTimeLimit + m_fReadyTime &&
             m_fGauge > 0.0f)
    {
        // Outside this span the flags stay 0, so early clicks and clicks after the gauge has run
        // out are recorded as none; the cursor and the time are still stored.
        bMoved = m_bMouseMoved;
        bDown = m_bButtonDown;
        bUp = m_bButtonUp;
        bHeld = m_bButtonHeld;
    }
    m_Frames.Append(m_ptCursor.x, m_ptCursor.y, bMoved, bDown, bUp, bHeld, m_fClock, fStep);
    m_pFrame = m_Frames.GetTail();
    return 1;
}

// The scene's controls see only the record's mouse events, so a replay
// clicks the angels' windows exactly as the player did.
void PlayScene::RunGuiPass(float fStep)
{
    InputState input;
    const float t = m_pFrame->GetTime();
    const Point pt(m_pFrame->GetCursorX(), m_pFrame->GetCursorY());
    // Presses and releases count only inside the play window, whereas movement is passed on at any
    // time.
    if (m_pFrame->IsButtonDown() && IsInPlayWindow(t))
    {
        input.m_aMouse[MOUSE_LBUTTON_DOWN].bSet = 1;
        input.m_aMouse[MOUSE_LBUTTON_DOWN].pt = pt;
    }
    if (m_pFrame->IsMouseMoved())
    {
        input.m_aMouse[MOUSE_MOVE].bSet = 1;
        input.m_aMouse[MOUSE_MOVE].pt = pt;
    }
    if (m_pFrame->IsButtonUp() && IsInPlayWindow(t))
    {
        input.m_aMouse[MOUSE_LBUTTON_UP].bSet = 1;
        input.m_aMouse[MOUSE_LBUTTON_UP].pt = pt;
    }
    WindowContainerVZ::Process(fStep, &input, &m_bGuiTookInput, Vector2(0.0f, 0.0f));
}

int PlayScene::Update(float fElapsedTime, int bPaused)
{
    static int s_nQuitRedoDepth = 0;
    // Taken on entry, so that the catch-up steps include the time this frame's own work has used.
    const uint32_t dwTick0 = Platform_GetTickCount();

    // These results belong to one frame's click. They are cleared before the early returns, so a
    // paused frame does not carry an old click along.
    m_nClickEggCount = 0;
    m_strAchievementText.Empty();
    m_strTutorialText.Empty();
    m_bPerfectThisClick = 0;
    m_nPerfectColour = -1;
    // Sound timers run on real time, before the step is clamped, and go on during a pause.
    for (int i = 0; i < SOUND_TIMER_COUNT; ++i)
        m_fSoundTimers[i] += fElapsedTime;

    // A paused frame takes no record, so the stage clock and the list of records stand still.
    if (UpdatePause(fElapsedTime))
        return 1;
    if (!m_pBoard)
        return 1;

    // A stage past its end that a held key keeps on the screen records no
    // more frames: the last one already ends it (a replay stops there), and
    // a stage holds no more records than its time allows.
    const FrameRecord* pLast = m_Frames.GetTail();
    if (!m_bReplay && !m_bScreensaver && pLast && pLast->GetTime() > m_fReadyTime + m_fTimeLimit + m_fClosingTime)
    {
        // Still needed here: it names the result screen once the key is let go.
        CheckStageEnd();
        return 1;
    }

    // Cleared only after UpdatePause, which reads the previous frame's value and does not pause
    // while it is set.
    m_bGuiTookInput = 0;
    float dt = fElapsedTime;
    if (dt > STAGE_MAX_STEP)
        dt = STAGE_MAX_STEP;
    else if (dt <= STAGE_MIN_STEP)
        dt = STAGE_MIN_STEP;

    int bDone = 0;
    if (!TakeFrameRecord(fElapsedTime, dt, &bDone))
        return 1;

    // Time and step are taken back from the record, so a replay advances by the recorded steps and
    // not by the display's.
    m_fClock = m_pFrame->GetTime();
    dt = m_pFrame->GetElapsedTime();
    m_fElapsedSum += dt;
    for (int i = 0; i < 3; ++i)
        m_fBonusTimers[i] += dt;

    RunGuiPass(dt);

    if (m_bQuitRequested && !m_bReplay && !m_bScreensaver)
    {
        // The frame that opened the quit dialog is not part of the stage.
        m_Frames.PopBack();
        // The popped record must not stay referenced; the tail may be null when it was the only
        // one.
        m_pFrame = m_Frames.GetTail();
        if (s_nQuitRedoDepth >= MAX_QUIT_REDO_DEPTH)
            return 1;
        ++s_nQuitRedoDepth;
        // The nested call normally ends in UpdatePause, which now shows the quit dialog. If
        // UpdatePause declines, because the controls took the input or no frame is left, the redo
        // takes and drops a frame again; the depth limit ends that.
        const int nResult = Update(dt, bPaused);
        --s_nQuitRedoDepth;
        return nResult;
    }

    // Comes before the gauge, cues and angels, so that they already work with a limit raised in
    // this frame.
    ApplyShortGameRules();
    if (m_bReplay && !IsPausing())
        m_fReplayClock += fElapsedTime;
    UpdateGauge(dt);
    PlayTimeCues();
    // HandleBoardInput turns the cursor into a cell with this origin, so it must be current first.
    // The pop-up timer is also aged beforehand, so that a hit leaves it at exactly 0.
    UpdateBoardOrigin();
    m_fPopupTimer += dt;
    HandleBoardInput();
    LeadAutoPlayHover();

    const float t = m_pFrame->GetTime();
    int bLanded = 0;
    m_pBoard->Update(dt, &bLanded);
    if (bLanded && t > m_fReadyTime)
        PlaySound(18);

    // In array order: the angels' generator draws come after the board's.
    if (m_pAngels && ((m_fReadyTime <= t && t <= m_fReadyTime + m_fTimeLimit && m_fGauge > 0.0f) || m_bScreensaver))
        for (int i = 0; i < m_nAngelCount; ++i)
            m_pAngels[i].Update(dt);

    UpdateShownScore(dt);
    UpdateFlyingEggs(dt);
    // Needs the click results that HandleBoardInput has set in this same frame.
    CheckAchievements(m_pHallOfFame);
    CheckTutorials(m_pTutorials);

    if (m_bFirstFrame)
        m_bFirstFrame = 0;
    else
        CatchUpReplay(dwTick0);

    // Nested Updates may already have named the next scene, or left no frame; CheckStageEnd then
    // returns without acting.
    CheckStageEnd();
    return 1;
}

void PlayScene::CatchUpReplay(uint32_t dwTick0)
{
    if (!m_bReplay || !m_pFrame || IsPausing() || !(m_pFrame->GetTime() < m_fReplayClock))
        return;
    // Each nested Update may call back into this method; the depth count turns it away, so the
    // loop does not nest.
    ++m_nCatchUpDepth;
    if (m_nCatchUpDepth >= 2)
        return;
    const float fRemembered = m_fReplayClock;
    // With the clock at 12.00 and records 0.05 s apart, a stage at 11.90 needs about two passes.
    // The frame is tested on each pass because it turns null when the records run out.
    for (int i = 0; i < MAX_CATCH_UP_FRAMES && m_pFrame && m_pFrame->GetTime() < m_fReplayClock; ++i)
    {
        // The stage itself moves by the record's step; this value mainly ages the sound timers.
        float fStep = static_cast<float>(Platform_GetTickCount() - dwTick0) / 1000.0f;
        if (fStep < MIN_CATCH_UP_STEP)
            fStep = MIN_CATCH_UP_STEP;
        Update(fStep, 0);
        // The nested Update added its step to the clock. Restoring it keeps the target fixed
        // instead of letting it run ahead of the records.
        m_fReplayClock = fRemembered;
    }
}

void PlayScene::UpdateGauge(float fStep)
{
    const GameShareData* pShare = GetGameShareData();
    const float t = m_pFrame->GetTime();
    if (m_bScreensaver || !IsInPlayWindow(t))
        return;
    if (pShare && pShare->m_nGameMode == GAME_MODE_CLASSIC)
    {
        // Widened before adding, so a huge stage number cannot overflow. At stage 10 a full gauge
        // lasts 40 s, and a step of 0.02 s takes off 0.0005.
        const int64_t nDivisor = static_cast<int64_t>(m_Progress.GetStage()) + 10;
        // The drain quickens with the stage: a full gauge lasts 800 / (stage + 10) s.
        if (nDivisor != 0)
            m_fGauge -= fStep / (800.0f / static_cast<float>(nDivisor));
    }
    if (m_fGauge < 0.0f)
        m_fGauge = 0.0f;
}

// Cues are tested against short spans because frame times rarely meet an exact moment. One span
// can cover several frames, so the sounds go through PlaySound and its timers.
void PlayScene::PlayTimeCues()
{
    const GameShareData* pShare = GetGameShareData();
    const float t = m_pFrame->GetTime();
    const float ready = m_fReadyTime, limit = m_fTimeLimit, closing = m_fClosingTime, warning = m_fWarningTime;
    const int nCombo = m_pBoard->GetCombo();

    if (1.0f < t && t < 1.1f)
        PlaySound(6);
    if (2.8f < t && t < 3.0f)
        PlaySound(12);
    if (!m_bScreensaver)
    {
        if (ready + limit - warning < t && t < ready + limit - warning + 0.2f)
            PlaySound(7);
        if (ready + limit < t && t < ready + limit + 0.8f)
            PlaySound(13);
        if (ready + closing + limit - 3.5f < t && t < ready + closing + limit - 3.3f)
            PlaySound(16);
        if (nCombo > 0 && nCombo % 5 == 0)
            PlaySound(14);
    }
    if (pShare && pShare->m_nGameMode == GAME_MODE_CLASSIC && 0.0f < m_fGauge && m_fGauge < 0.1f)
        PlaySound(10);

    if (!m_Progress.GetComboShot())
        return;
    if (!m_bScreensaver)
    {
        // Pairs of combo length and sound id. The length must match exactly; a combo that skips
        // the value plays nothing.
        static const int s_Cues[][2] = {{50, 21}, {100, 26}, {200, 24}, {300, 28}, {500, 26}, {700, 31}, {900, 29}};
        for (const auto& cue : s_Cues)
            if (nCombo == cue[0])
                PlaySound(cue[1]);
    }
    if (nCombo == 0 && m_nLastCombo >= 10)
    {
        // The combo has just broken, and m_nLastCombo still holds its length from the frame
        // before. A length of 35 plays 20, 70 plays 23, 400 plays 30 and 600 plays 25; one outside
        // these ranges, such as 50, ends silently.
        const int nLast = m_nLastCombo;
        if (20 < nLast && nLast < 50)
            PlaySound(20);
        else if (50 < nLast && nLast < 100)
            PlaySound(23);
        else if (300 < nLast && nLast < 500)
            PlaySound(30);
        else if (nLast > 500)
            PlaySound(25);
        // Reset so that the broken combo is judged once and not again on the next frame.
        m_nLastCombo = 0;
    }
    else
        m_nLastCombo = nCombo;
}

void PlayScene::UpdateBoardOrigin()
{
    // The board's place at the frame's time, slid as Render draws it.
    Vector2 vNoSlide;
    // The slid origin is kept, since the player aims at the board as drawn; the second result is
    // not needed here.
    ComputeDrawOrigin(m_pFrame->GetTime(), &m_vBoardOrigin, &vNoSlide);
}

void PlayScene::HandleBoardInput()
{
    const int nCellWidth = m_pBoard->GetCellWidth();
    const int nCellHeight = m_pBoard->GetCellHeight();
    // A board read back damaged has no cells to aim at.
    if (nCellWidth <= 0 || nCellHeight <= 0)
        return;
    const int nColumns = m_pBoard->GetColumns();
    const int nRows = m_pBoard->GetRows();
    const int ox = static_cast<int>(m_vBoardOrigin.x);
    const int oy = static_cast<int>(m_vBoardOrigin.y);
    const int x = m_pFrame->GetCursorX() - ox;
    const int y = m_pFrame->GetCursorY() - oy;
    const int cx = x / nCellWidth;
    const int cy = y / nCellHeight;
    // The signs of x and y are tested too, because division truncates toward zero: x = -5 with
    // cells 40 wide gives column 0.
    if (!(0 <= cx && cx < nColumns && 0 <= cy && cy < nRows && x >= 0 && y >= 0))
        return;

    if (!m_pFrame->IsButtonDown())
    {
        if (m_pFrame->IsMouseMoved())
            m_pBoard->SelectGroup(cx, cy);
        return;
    }

    m_pBoard->SelectGroup(cx, cy);
    int sx = 0, sy = 0;
    // Size and place of the group are read before Hit, as is the colour below, because Hit may
    // change the cells.
    const int n = m_pBoard->GetLastSelection(&sx, &sy);
    if (n <= 1)
    {
        m_pBoard->SelectGroup(cx, cy);
        return;
    }
    int nColour = -1;
    if (0 <= sx && sx < nColumns && 0 <= sy && sy < nRows && m_pBoard->CellAt(sx, sy))
        nColour = m_pBoard->CellAt(sx, sy)->nColour;
    String strText;
    const int nPoints = m_pBoard->Hit(cx, cy, &strText);
    // No points means no hit: the sound, the pop-up and the gauge stay as they were.
    if (nPoints == 0)
        return;

    m_nClickEggCount = n;
    GameShareData* pShare = GetGameShareData();
    if (pShare && pShare->m_bSoundOn)
    {
        if (n < LARGE_GROUP)
        {
            PlayEffectDirect(EFFECT_SMALL_GROUP);
            m_fSoundTimers[EFFECT_SMALL_GROUP] = 0.0f;
        }
        else
            PlayEffectDirect(EFFECT_LARGE_GROUP);
    }
    m_fPopupTimer = 0.0f;
    m_strPointsText = String(nPoints, 10);

    const int nCells = nColumns * nRows;
    // On a board of 200 cells, 160 eggs show x 2, 180 show x 3 and all 200 show x 7. The full
    // board is compared in whole numbers, so rounding cannot affect it.
    const float r = static_cast<float>(n) / static_cast<float>(nCells);
    if (n == nCells)
    {
        m_strPointsText += " x 7";
        if (!m_bScreensaver)
        {
            m_bPerfectThisClick = 1;
            m_fGauge = 1.0f;
            ++m_nPerfectCount;
            m_nPerfectColour = nColour;
        }
    }
    else if (r >= 0.9f)
        m_strPointsText += " x 3";
    else if (r >= 0.8f)
        m_strPointsText += " x 2";

    // Larger groups refill more than in proportion: half the board gives 0.3 + 0.1 = 0.4, the
    // whole board a full gauge.
    if (!m_bScreensaver && pShare && pShare->m_nGameMode == GAME_MODE_CLASSIC)
        m_fGauge = Clamp01(m_fGauge + 0.6f * r + 0.4f * r * r);

    if (m_pBoard->GetCombo() != 0)
        m_strComboText = String(m_pBoard->GetCombo(), 10) + " Combo\r\n";

    // Kept relative to the board, as the cell's top left corner; LoadState checks it against the
    // board's size.
    m_vPopupPos = Vector2(static_cast<float>(nCellWidth * cx), static_cast<float>(nCellHeight * cy));
    m_pBoard->SelectGroup(cx, cy);
}

// In the auto-play the third angel's flight shows which group it is after.
void PlayScene::LeadAutoPlayHover()
{
    if (!m_bScreensaver || !m_pAngels || m_nAngelCount < 3)
        return;
    const int nCellWidth = m_pBoard->GetCellWidth();
    const int nCellHeight = m_pBoard->GetCellHeight();
    if (nCellWidth <= 0 || nCellHeight <= 0)
        return;
    const AngelEgg& angel = m_pAngels[2];
    // Share of the flight done, with no delay counting as arrived. From x 100 to 300 with 0.5 of 2
    // s gone, the share is 0.25 and x is 150.
    const float fShare = angel.m_fDelay > 0.0f ? Clamp01(angel.m_fTimer / angel.m_fDelay) : 1.0f;
    Vector2 p(angel.m_vPos.x + (angel.m_vTargetPos.x - angel.m_vPos.x) * fShare,
              angel.m_vPos.y + (angel.m_vTargetPos.y - angel.m_vPos.y) * fShare);
    // Half a cell moves the point from the cell's corner to its middle, so the hover changes
    // midway between two cells.
    p.x += static_cast<float>(nCellWidth / 2);
    p.y += static_cast<float>(nCellHeight / 2);
    // Tested before truncation, which would turn -0.5 into cell 0.
    if (p.x < 0.0f || p.y < 0.0f)
        return;
    const int cx = TruncToInt(p.x / static_cast<float>(nCellWidth));
    const int cy = TruncToInt(p.y / static_cast<float>(nCellHeight));
    if (cx < m_pBoard->GetColumns() && cy < m_pBoard->GetRows())
        m_pBoard->SelectGroup(cx, cy);
}

void PlayScene::UpdateShownScore(float fStep)
{
    const float fScore = static_cast<float>(m_pBoard->GetScore());
    if (m_fShownScore == fScore)
        return;
    // Closes the gap at twice its size per second: a gap of 1000 and a step of 0.02 add 40. A gap
    // of 10 would give 0, so at least 1 is added. When the score has dropped, that 1 leads
    // straight to the clamp below and the display falls to it at once.
    float fAdd = std::trunc(2.0f * fStep * (fScore - m_fShownScore));
    if (fAdd < 1.0f)
        fAdd = 1.0f;
    m_fShownScore += fAdd;
    if (m_fShownScore >= fScore)
        m_fShownScore = fScore;
}

// Position at share f of a flight from s to e: an arc over to e.x that returns to the starting
// height, then a straight drop to e.y. The arc's share k shrinks as the start moves right, from
// about 0.83 at x = 0 to 0.5 at x = 640.
Vector2 PlayScene::FlightPoint(const Vector2& s, const Vector2& e, float f)
{
    const float dx = e.x - s.x;
    const float k = (640.0f - s.x) / 1920.0f + 0.5f;
    if (k > 0.0f && f <= k)
    {
        // The angle runs from -90 to -270 degrees. From (100, 200) to (500, 640), halfway through
        // the arc is -180 degrees, which gives x = 300 and y = 200 - 260 = -60.
        const float a = (-180.0f * f / k - 90.0f) * DEG_TO_RAD;
        return Vector2(s.x + 0.5f * dx * (1.0f + std::sin(a)), s.y + 0.5f * (0.6f * s.y + dx) * std::cos(a));
    }
    // Also keeps the division below from meeting a zero divisor.
    if (k >= 1.0f)
        return e;
    const float g = (f - k) / (1.0f - k);
    return Vector2((1.0f - g) * e.x + g * e.x, (1.0f - g) * s.y + g * e.y);
}

void PlayScene::UpdateFlyingEggs(float fStep)
{
    const float ox = m_vBoardOrigin.x;
    const float oy = m_vBoardOrigin.y;
    const float fLife = m_pBoard->m_fRemovedLife;
    m_bEggInHouse = 0;
    const int nRecords = m_pBoard->m_RemovedPos.GetCount();
    for (int i = 0; i < nRecords; ++i)
    {
        // An egg without a usable age counts as arrived, with f = 1.
        const int bAged = fLife > 0.0f && i < m_pBoard->m_RemovedAge.GetCount();
        const float f = bAged ? m_pBoard->m_RemovedAge[i] / fLife : 1.0f;
        const Vector2 p = FlightPoint(m_pBoard->m_RemovedPos[i], Vector2(508.0f - ox, 640.0f), f);
        if (i < m_pBoard->m_RemovedColour.GetCount())
        {
            const int nColour = m_pBoard->m_RemovedColour[i];
            const int bUpgraded = nColour >= 0 && nColour < 4 && m_pBoard->m_bColourUpgrade[nColour];
            // Upgraded colours have their sprites four places further on: colour 2 uses sprite 6.
            m_pGemSprite = m_Gems.GetSprite(nColour + (bUpgraded ? 4 : 0));
        }
        // The first half of the flight is left out, since the arc can cross the same heights
        // there. The bounds are screen heights with the board's origin taken off.
        if (f > 0.5f && 248.0f - oy <= p.y && p.y <= 320.0f - oy)
        {
            m_bEggInHouse = 1;
            if (p.y >= 296.0f - oy)
                PlaySound(5);
        }
    }
    // Measures the time since an egg was last in the house, and stays 0 while one is.
    m_fDoorTimer = m_bEggInHouse ? 0.0f : m_fDoorTimer + fStep;
}
