// The play scene's frame: background, board, score and time, controls,
// effects and the frozen, blurred screen of a pause.
#include "game/play/PlayScene.h"

#include "engine/core/Color.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/core/TruncToInt.h"
#include "game/Board.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "gui/ImageDialogEx.h"
#include "gui/Window.h"
#include "platform/MessageBox.h"

#include <cstring>

namespace
{
// Draws the stage from back to front: background, house, gauge, board, score and controls, flying
// eggs, effects, angels and overlays. On the first paused frame Render still draws everything, and
// DrawPause then copies the back buffer; while that copy stands, later paused frames show it
// instead, and BlurFrozenScreen softens it a step at a time. The drawing parts shift the device's
// origin and clip, so each change sits between a PushState and a PopState whose pairing must be
// kept. The play background is copied in the same way and reused for the rest of the stage.
const int SCREEN_WIDTH = 640;
const int SCREEN_HEIGHT = 480;
const int SCREEN_PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;
// A pass is spread over twelve frames.
const int BLUR_PIXELS_PER_STEP = 25600;
// At twelve steps to a pass, 7 passes take 84 paused frames and 35 take 420.
const int BLUR_PASSES = 7;
const int BLUR_PASSES_TUTORIAL = 35;

// A missing sprite or action draws nothing and reports nothing, so a skin without some part still
// gives a frame.
void DrawNamedAction(const Sprite* pSprite, Rv2D* pDevice, const char* pszName, const Vector2& pos, float t)
{
    const SpriteAction* pAction = pSprite ? pSprite->FindAction(pszName) : nullptr;
    if (pAction)
        pAction->Draw(pDevice, pos, t);
}

void DrawIndexedAction(const Sprite* pSprite, Rv2D* pDevice, int nAction, const Vector2& pos, float t)
{
    if (pSprite)
        pSprite->DrawAction(pDevice, nAction, pos, t);
}

// Actions 5 and 6 of the background over its first picture: 5 moved by
// fTraySlide as the board is, 6 (with the auto-play's closed door) by the
// decorations' slide.
void DrawBackgroundLayers(const Sprite* pBack, Rv2D* pDevice, float t, const Vector2& vSlide, float fTraySlide,
                          int bClosedDoor)
{
    pDevice->PushState();
    pDevice->Translate(Vector2(fTraySlide, 0.0f), 0);
    DrawIndexedAction(pBack, pDevice, 5, Vector2(0.0f, 0.0f), t);
    pDevice->PopState();
    pDevice->PushState();
    pDevice->Translate(vSlide, 0);
    DrawIndexedAction(pBack, pDevice, 6, Vector2(0.0f, 0.0f), t);
    if (bClosedDoor)
        DrawNamedAction(pBack, pDevice, "BG_CLOSEDOOR", Vector2(0.0f, 0.0f), t);
    pDevice->PopState();
}

// Both surfaces are the screen's size; anything else is left as it was.
int CopyWholePicture(Surface* pDst, const Surface* pSrc)
{
    if (pDst->IsEmpty() || pSrc->IsEmpty() || pDst->GetWidth() != pSrc->GetWidth() ||
        pDst->GetHeight() != pSrc->GetHeight())
        return 0;
    // Copies width times height 16-bit pixels as one run, which takes rows stored without gaps in
    // both surfaces.
    std::memcpy(pDst->GetPixels(), pSrc->GetPixels(),
                sizeof(uint16_t) * static_cast<size_t>(pSrc->GetWidth()) * static_cast<size_t>(pSrc->GetHeight()));
    return 1;
}
}

// Finds where the board is drawn now and where it rests. A board of 400 by 400 pixels rests at x =
// (490 - 400) / 2 = 45 and y = 80 / 2 - 10 = 30. Without a board its size counts as 0.
void PlayScene::ComputeDrawOrigin(float t, Vector2* pOrigin, Vector2* pOriginNoSlide) const
{
    const int nWidth = m_pBoard ? m_pBoard->GetColumns() * m_pBoard->GetCellWidth() : 0;
    const int nHeight = m_pBoard ? m_pBoard->GetRows() * m_pBoard->GetCellHeight() : 0;
    const int ox0 = (490 - nWidth) / 2;
    const int oy = (480 - nHeight) / 2 - 10;
    int ox = ox0;
    int bSlide = 0;
    float f = 0.0f;
    if (t < m_fReadyTime)
    {
        bSlide = 1;
        // f is the share of the slide still to go: 1 until t = 3, 0.5 at t = 4 and 0 at t = 5.
        // Past that it turns negative and the even power below would push the board out again, so
        // the ready time has to end by 5.
        f = t < 3.0f ? 1.0f : (2.0f - (t - 3.0f)) * 0.5f;
    }
    else if (!m_bScreensaver && t > m_fReadyTime + m_fTimeLimit)
    {
        bSlide = 1;
        // After the end f grows from 0 to 1 within two seconds and stays there, so the board
        // leaves to the left. Auto-play has no such end.
        f = t > m_fReadyTime + m_fTimeLimit + 2.0f ? 1.0f : (t - (m_fReadyTime + m_fTimeLimit)) * 0.5f;
    }
    if (bSlide)
    {
        const float f4 = f * f * f * f;
        // The fourth power makes the board rush far out and settle gently near its place. For the
        // 400-pixel board, f = 1 gives 45 - 708 = -663, wholly off the screen, while f = 0.5 gives
        // 45 - 44.25, cut to 0.
        ox = TruncToInt(static_cast<float>(ox) - static_cast<float>(ox + nWidth + 263) * f4);
    }
    *pOrigin = Vector2(static_cast<float>(ox), static_cast<float>(oy));
    *pOriginNoSlide = Vector2(static_cast<float>(ox0), static_cast<float>(oy));
}

void PlayScene::DrawShadowedText(Rv2D* pDevice, BitmapFont& main, BitmapFont& shadow, int x, int y,
                                 const String& strText, int bHasAlpha, float fAlpha)
{
    shadow.DrawText(pDevice, x + 1, y + 1, strText, nullptr, bHasAlpha, fAlpha);
    main.DrawText(pDevice, x, y, strText, nullptr, bHasAlpha, fAlpha);
}

void PlayScene::DrawBackground(Rv2D* pDevice, float t, const Vector2& vSlide, float fTraySlide)
{
    const Sprite* pBack = m_pBackgroundSprite;
    const int bBefore = t < m_fReadyTime;
    const int bAfter = !m_bScreensaver && t > m_fReadyTime + m_fTimeLimit;
    if (bBefore || bAfter)
    {
        if (bBefore)
            DrawIndexedAction(pBack, pDevice, 0, Vector2(0.0f, 0.0f), t);
        else
            DrawIndexedAction(pBack, pDevice, 2, Vector2(0.0f, 0.0f), t - (m_fReadyTime + m_fTimeLimit));
        DrawBackgroundLayers(pBack, pDevice, t, vSlide, fTraySlide, m_bScreensaver);
        return;
    }

    if (m_bBackgroundCached)
    {
        pDevice->PushState();
        // The cached picture covers the whole screen, so any shift or clip in force must not apply
        // to it.
        pDevice->SetOrigin(Vector2(0.0f, 0.0f), 0);
        pDevice->ResetClip();
        pDevice->DrawSurface(&m_BackgroundCache, 0, 0, 0, nullptr, 0, 1.0f);
        pDevice->PopState();
        return;
    }
    // The play background is drawn once and kept for the rest of the stage.
    DrawIndexedAction(pBack, pDevice, 1, Vector2(0.0f, 0.0f), t);
    // The board stands still now: no tray slide.
    DrawBackgroundLayers(pBack, pDevice, t, vSlide, 0.0f, m_bScreensaver);
    // The back buffer must hold nothing but the background here, which is why Render calls this
    // before its other drawing. If the copy fails the flag stays 0 and the next frame draws the
    // background anew.
    if (CopyWholePicture(&m_BackgroundCache, pDevice->GetBackBuffer()))
        m_bBackgroundCached = 1;
}

void PlayScene::DrawControls(Rv2D* pDevice, const Vector2& vSlide)
{
    Window* pQuit = static_cast<Window*>(m_pQuitDialog);
    // The quit dialog and the tutorial pop-ups are kept out of this drawing because DrawPause
    // copies the result: they would be frozen and blurred into the picture and then drawn a second
    // time over it.
    if (m_bQuitRequested && pQuit)
        pQuit->SetVisible(0);
    pDevice->SetOrigin(Vector2(0.0f, 0.0f), 0);
    pDevice->PushState();
    pDevice->Translate(vSlide, 0);
    Window* apPopups[2 * TUTORIAL_COUNT];
    int abShown[2 * TUTORIAL_COUNT];
    for (int i = 0; i < TUTORIAL_COUNT; ++i)
    {
        apPopups[2 * i] = static_cast<Window*>(m_pTutorialPopupIn[i]);
        apPopups[2 * i + 1] = static_cast<Window*>(m_pTutorialPopupOut[i]);
    }
    // The visibility of each pop-up is noted before it is hidden and put back after the container
    // has drawn, so that DrawPause can still show the open one. Page i uses entries 2i and 2i + 1.
    for (int i = 0; i < 2 * TUTORIAL_COUNT; ++i)
    {
        abShown[i] = apPopups[i] ? apPopups[i]->IsVisible() : 0;
        if (apPopups[i])
            apPopups[i]->SetVisible(0);
    }
    WindowContainerVZ::Render(pDevice);
    for (int i = 0; i < 2 * TUTORIAL_COUNT; ++i)
        if (apPopups[i])
            apPopups[i]->SetVisible(abShown[i]);
    pDevice->PopState();
    if (m_bQuitRequested && pQuit)
        pQuit->SetVisible(1);
}

void PlayScene::DrawTextOverlays(Rv2D* pDevice, float t)
{
    if (m_bScreensaver)
        return;
    const float fEnd = m_fReadyTime + m_fTimeLimit;
    const Vector2 vZero(0.0f, 0.0f);
    if (t < m_fReadyTime)
        DrawIndexedAction(m_pTextSprite, pDevice, 0, vZero, t);
    // With a ready time of 5 and a limit of 60 the end is at 65, so this overlay starts at 55 with
    // its own clock at 0. It goes on past the end, under the closing text.
    if (t > fEnd - 10.0f)
        DrawIndexedAction(m_pTextSprite, pDevice, 2, vZero, t - (fEnd - 10.0f));
    if (t > fEnd)
        DrawIndexedAction(m_pTextSprite, pDevice, 1, vZero, t - fEnd);
    if (m_fGauge < 0.1f)
        DrawIndexedAction(m_pTextSprite, pDevice, 3, vZero, t);
}

void PlayScene::DrawPause(Rv2D* pDevice)
{
    if (!m_bScreenFrozen)
    {
        // The first paused frame only takes the copy; blurring starts with the next one. If the
        // copy fails, m_bScreenFrozen stays 0 and Render draws the full scene again.
        if (CopyWholePicture(&m_FrozenScreen, pDevice->GetBackBuffer()))
            m_bScreenFrozen = 1;
    }
    else
    {
        pDevice->PushState();
        pDevice->ResetClip();
        pDevice->SetOrigin(Vector2(0.0f, 0.0f), 0);
        BlurFrozenScreen();
        pDevice->DrawSurface(&m_FrozenScreen, 0, 0, 0, nullptr, 0, 1.0f);
        pDevice->PopState();
    }

    // Only the quit dialog or the pop-up is drawn over the frozen picture.
    int abShown[64];
    // The cap keeps the indices inside abShown. CreateControls makes seven windows for three
    // angels, well below it. They are hidden because the frozen picture already contains them.
    const int nWindows = m_Windows.GetCount() < 64 ? m_Windows.GetCount() : 64;
    for (int i = 0; i < nWindows; ++i)
    {
        abShown[i] = m_Windows[i] ? m_Windows[i]->IsVisible() : 0;
        if (m_Windows[i])
            m_Windows[i]->SetVisible(0);
    }
    WindowContainerVZ::Render(pDevice);
    for (int i = 0; i < nWindows; ++i)
        if (m_Windows[i])
            m_Windows[i]->SetVisible(abShown[i]);

    // An achievement's text goes before a tutorial's when both are set. The line is centred: a
    // width of 200 starts at x = 220.
    const String* pText = !m_strAchievementText.IsEmpty() ? &m_strAchievementText
                          : !m_strTutorialText.IsEmpty()  ? &m_strTutorialText
                                                          : nullptr;
    if (pText)
    {
        const int w = m_FontText.GetTextWidth(*pText);
        const int y = pText == &m_strAchievementText ? 380 : 100;
        DrawShadowedText(pDevice, m_FontText, m_FontTextShadow, (640 - w) / 2, y, *pText, 0, 1.0f);
    }
    // The cursor comes from m_ptCursor here, not from the frame record as in a running frame.
    DrawIndexedAction(m_pCursorSprite, pDevice, 0,
                      Vector2(static_cast<float>(m_ptCursor.x), static_cast<float>(m_ptCursor.y)), m_fClock);
}

int PlayScene::Render()
{
    // Drawing ends the replay's catch-up for this displayed frame.
    m_nCatchUpDepth = 0;
    GameShareData* pShare = GetGameShareData();
    if (!pShare)
        return 1;
    Rv2D* pDevice = &pShare->m_Device;

    // Asked once, so the whole frame is drawn under one answer.
    const int bPaused = IsPausing();
    Sprite* pBanners = m_TextSkins.FindSprite("BONUS_TIME");
    if (bPaused && m_bScreenFrozen)
    {
        DrawPause(pDevice);
        for (int i = 0; i < 3; ++i)
            DrawIndexedAction(pBanners, pDevice, i, Vector2(0.0f, 0.0f), m_fBonusTimers[i]);
        return 1;
    }
    // Any frame drawn in full drops the old frozen picture, so the next pause starts from a fresh,
    // sharp copy with its blur at 0.
    m_bScreenFrozen = 0;
    m_nBlurProgress = 0;

    const float t = GetTime();
    Vector2 vOrigin, vOrigin0;
    ComputeDrawOrigin(t, &vOrigin, &vOrigin0);
    const Vector2 vSlide = GetFieldSlideOffset();

    pDevice->PushState();
    // The difference is how far the board stands from its resting place, 0 during play. The tray,
    // and the gauge below, move by the same amount and so stay with the board.
    DrawBackground(pDevice, t, vSlide, vOrigin.x - vOrigin0.x);

    pDevice->PushState();
    pDevice->Translate(vSlide, 0);
    DrawNamedAction(m_pBackgroundSprite, pDevice, "BG_BAR3_ANIMATE", Vector2(0.0f, 0.0f), t);
    if (m_bEggInHouse)
        DrawNamedAction(m_pBackgroundSprite, pDevice, "BG_HOUSE_1_IN", Vector2(0.0f, 0.0f), t);
    else
        DrawNamedAction(m_pBackgroundSprite, pDevice, "BG_HOUSE_1_NOTIN", Vector2(0.0f, 0.0f), m_fDoorTimer);
    pDevice->PopState();

    if (pShare->m_nGameMode == GAME_MODE_CLASSIC)
    {
        // The level is passed as the animation's time, so it selects a picture and does not play:
        // a gauge of 0.25 shows the one at 0.75. The clamp keeps it within 0 to 1.
        float fLevel = 1.0f - m_fGauge;
        fLevel = fLevel < 0.0f ? 0.0f : fLevel > 1.0f ? 1.0f : fLevel;
        pDevice->PushState();
        pDevice->Translate(Vector2(vOrigin.x - vOrigin0.x, 0.0f), 0);
        DrawNamedAction(m_pBackgroundSprite, pDevice, "BG_GAGE", Vector2(0.0f, 0.0f), fLevel);
        pDevice->PopState();
    }

    // The board state: origin at the board, clip moved with it.
    pDevice->PushState();
    pDevice->Translate(vOrigin, 1);
    if (m_pBoard)
    {
        pDevice->SetClipLeft(0);
        pDevice->SetClipRight(m_pBoard->GetColumns() * m_pBoard->GetCellWidth() + 3);
    }
    DrawBoardEggs(pDevice);

    // Score and controls use screen coordinates. The inner state brings the board's origin and
    // clip back for the flying eggs that follow.
    pDevice->PushState();
    pDevice->SetOrigin(Vector2(0.0f, 0.0f), 0);
    pDevice->ResetClip();
    DrawScoreAndTime(pDevice, t, vSlide);
    DrawControls(pDevice, vSlide);
    pDevice->PopState();

    DrawFlyingEggs(pDevice, t, vOrigin.y);

    // This second part of the house is drawn after the flying eggs and the first part before them,
    // so the eggs pass between the two.
    pDevice->PushState();
    pDevice->ResetClip();
    pDevice->SetOrigin(Vector2(0.0f, 0.0f), 0);
    pDevice->PushState();
    pDevice->Translate(vSlide, 0);
    if (m_bEggInHouse)
        DrawNamedAction(m_pBackgroundSprite, pDevice, "BG_HOUSE_2_IN", Vector2(0.0f, 0.0f), t);
    else
        DrawNamedAction(m_pBackgroundSprite, pDevice, "BG_HOUSE_2_NOTIN", Vector2(0.0f, 0.0f), m_fDoorTimer);
    pDevice->PopState();
    pDevice->PopState();

    DrawExplosions(pDevice);

    // The angels keep the board's origin, as their positions are in board coordinates, but lose
    // its clip, so they can be drawn outside the board.
    pDevice->PushState();
    pDevice->ResetClip();
    for (int i = 0; m_pAngels && i < m_nAngelCount; ++i)
        m_pAngels[i].Render(pDevice);
    pDevice->PopState();

    DrawHoverCount(pDevice);
    DrawPointsPopup(pDevice);
    pDevice->PopState();

    DrawTextOverlays(pDevice, t);

    // Has to follow the scene's drawing, since it copies the back buffer. The banners below come
    // later still, so they stay out of the copy and remain sharp over the blurred screen.
    if (bPaused)
        DrawPause(pDevice);
    else if (!m_bScreensaver)
    {
        if (m_pFrame)
            DrawIndexedAction(m_pCursorSprite, pDevice, 0,
                              Vector2(static_cast<float>(m_pFrame->GetCursorX()), static_cast<float>(m_pFrame->GetCursorY())), t);
        else if (m_strNextScene.IsEmpty())
            Platform_MessageBox("error", "Error", MESSAGEBOX_ICON_ERROR);
    }

    pDevice->PopState();
    for (int i = 0; i < 3; ++i)
        DrawIndexedAction(pBanners, pDevice, i, Vector2(0.0f, 0.0f), m_fBonusTimers[i]);
    return 1;
}

int PlayScene::BlurFrozenScreen()
{
    // The limit counts pixels, not passes: 7 times 307,200 is 2,150,400. An open tutorial page
    // raises it, so its background ends up softer.
    const int nLimit = (m_nOpenTutorialPopup != -1 ? BLUR_PASSES_TUTORIAL : BLUR_PASSES) * SCREEN_PIXELS;
    if (m_nBlurProgress >= nLimit)
        return 1;
    // The loop below walks a fixed 640 by 480, so surfaces of another size are left alone rather
    // than read past their end.
    if (m_FrozenScreen.GetWidth() != SCREEN_WIDTH || m_FrozenScreen.GetHeight() != SCREEN_HEIGHT ||
        m_BlurTarget.GetWidth() != SCREEN_WIDTH || m_BlurTarget.GetHeight() != SCREEN_HEIGHT)
        return 1;
    const uint16_t* pSrc = m_FrozenScreen.GetPixels();
    uint16_t* pDst = m_BlurTarget.GetPixels();
    const int nSrcPitch = m_FrozenScreen.GetPitch();
    const int nDstPitch = m_BlurTarget.GetPitch();
    for (int n = 0; n < BLUR_PIXELS_PER_STEP; ++n)
    {
        // The counter runs on through all passes: 307,841 is pixel (1, 1) of the second one.
        const int x = m_nBlurProgress % SCREEN_WIDTH;
        const int y = (m_nBlurProgress / SCREEN_WIDTH) % SCREEN_HEIGHT;
        // Neighbours off the picture take the centre's row or column.
        const int xs[3] = {x >= 1 ? x - 1 : x, x, x <= SCREEN_WIDTH - 2 ? x + 1 : x};
        const int ys[3] = {y >= 1 ? y - 1 : y, y, y <= SCREEN_HEIGHT - 2 ? y + 1 : y};
        int r = 0, g = 0, b = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
            {
                const Color c = Color::From565(pSrc[ys[j] * nSrcPitch + xs[i]]);
                r += c.GetR();
                g += c.GetG();
                b += c.GetB();
            }
        // Results go to the other surface, so the neighbours read later in the same pass are still
        // unblurred. The sum always has nine terms; in a corner the centre pixel supplies four of
        // them.
        pDst[y * nDstPitch + x] = Color(r / 9, g / 9, b / 9).To565();
        ++m_nBlurProgress;
    }
    // A finished pass becomes the picture the next pass blurs.
    if (m_nBlurProgress % SCREEN_PIXELS == 0)
        CopyWholePicture(&m_FrozenScreen, &m_BlurTarget);
    return 1;
}
