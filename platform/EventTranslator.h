#pragma once

#include <vector>

#include "platform/Events.h"

union SDL_Event;

// The aspect-kept rectangle a nPictureW x nPictureH picture fills in a
// nWindowW x nWindowH window (black bars around it).
void Platform_FitPicture(int nWindowW, int nWindowH, int nPictureW, int nPictureH, int* pX, int* pY, int* pW,
                         int* pH);

// Turns SDL events into the game's window events. Keeps what is held, so
// that losing the focus (or minimising) releases every held key and button,
// and the geometry that maps window positions to the picture.
class EventTranslator
{
public:
    EventTranslator();

    // The window's size and the logical picture it shows: w x h, or with
    // bDoubleSize a picture of 2w x 2h (the frame halves it later).
    void SetGeometry(int nWindowW, int nWindowH, int nPictureW, int nPictureH, int bDoubleSize);
    // Appends the events pEvent produces.
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>* pOut);
    // The window was shown: counts as focused until the system says otherwise.
    void OnShown(std::vector<PlatformEvent>* pOut);
    // Key-ups and button-ups for everything held.
    void ReleaseAll(std::vector<PlatformEvent>* pOut);

    // Window position to the game's coordinates, clamped to the picture.
    void MapPoint(int nWinX, int nWinY, int* pX, int* pY) const;

    int IsKeyHeld(unsigned int nVirtKey) const;

private:
    void PushMouse(int nType, int nWinX, int nWinY, std::vector<PlatformEvent>* pOut);
    unsigned int MouseFlags() const;

    int m_nWindowW;
    int m_nWindowH;
    int m_nLogicalW;
    int m_nLogicalH;
    // The virtual key each held SDL key went down as, so that its up matches
    // its down even when Num Lock changed in between; 0 when not held.
    unsigned int m_nHeldAs[512];
    int m_bLButton;
    int m_bRButton;
    int m_bMButton;
    int m_bShift;
    int m_bControl;
    int m_bFocusSeen;
    int m_nLastX;
    int m_nLastY;
};
