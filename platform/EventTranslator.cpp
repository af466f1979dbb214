/*
 * Turns raw SDL events into the game's own events and remembers enough state to keep them
 * consistent. Translate takes one SDL event and appends zero or more results to the caller's list:
 * keys pass through a table of what is held, mouse events through MapPoint, which uses the same
 * Platform_FitPicture the display draws with. Window events update the focus, size and held state.
 * SetGeometry has to run before mouse positions fit a window other than 640 x 480.
 */
#include "platform/EventTranslator.h"

#include <SDL.h>

#include "platform/KeyTranslate.h"
#include "platform/TextCodec.h"

// Scancodes index m_nHeldAs, and the list in ReleaseAll has the same 512 places, at most one per
// slot.
static_assert(SDL_NUM_SCANCODES <= 512, "held-key table too small");

// The cross products compare the two aspect ratios without fractions. Window 1920 x 1080, picture
// 640 x 480: 921600 is more than 691200, so the window is the wider one, the height stays 1080 and
// the width becomes 691200 / 480 = 1440, leaving bars of 240 at each side. A size of 0 or less
// skips the scaling.
void Platform_FitPicture(int nWindowW, int nWindowH, int nPictureW, int nPictureH, int* pX, int* pY, int* pW,
                         int* pH)
{
    int nW = nWindowW;
    int nH = nWindowH;
    if (nWindowW > 0 && nWindowH > 0 && nPictureW > 0 && nPictureH > 0)
    {
        // 64-bit: the products of two sizes stay exact.
        const long long nWide = static_cast<long long>(nWindowW) * nPictureH;
        const long long nTall = static_cast<long long>(nWindowH) * nPictureW;
        if (nWide > nTall)
            nW = static_cast<int>(nTall / nPictureH);
        else
            nH = static_cast<int>(nWide / nPictureW);
    }
    // At least 1, since MapPoint divides by the result.
    if (nW < 1)
        nW = 1;
    if (nH < 1)
        nH = 1;
    *pX = (nWindowW - nW) / 2;
    *pY = (nWindowH - nH) / 2;
    *pW = nW;
    *pH = nH;
}

EventTranslator::EventTranslator()
    : m_nWindowW(640), m_nWindowH(480), m_nLogicalW(640), m_nLogicalH(480), m_bLButton(0), m_bRButton(0),
      m_bMButton(0), m_bShift(0), m_bControl(0), m_bFocusSeen(0), m_nLastX(0), m_nLastY(0)
{
    for (unsigned int& n : m_nHeldAs)
        n = 0;
}

void EventTranslator::SetGeometry(int nWindowW, int nWindowH, int nPictureW, int nPictureH, int bDoubleSize)
{
    m_nWindowW = nWindowW;
    m_nWindowH = nWindowH;
    m_nLogicalW = bDoubleSize ? 2 * nPictureW : nPictureW;
    m_nLogicalH = bDoubleSize ? 2 * nPictureH : nPictureH;
}

// Undoes the scaling of Platform_FitPicture. With a 640 x 480 picture in a 1920 x 1080 window, x
// 960 gives (960 - 240) * 640 / 1440 = 320, while x 100 in the left bar gives 0 and x 1919 in the
// right bar gives 639.
void EventTranslator::MapPoint(int nWinX, int nWinY, int* pX, int* pY) const
{
    int nX0, nY0, nW, nH;
    Platform_FitPicture(m_nWindowW, m_nWindowH, m_nLogicalW, m_nLogicalH, &nX0, &nY0, &nW, &nH);
    long long nX = (static_cast<long long>(nWinX) - nX0) * m_nLogicalW;
    long long nY = (static_cast<long long>(nWinY) - nY0) * m_nLogicalH;
    // Floor division, so that positions left of the picture clamp to 0.
    nX = nX >= 0 ? nX / nW : -1;
    nY = nY >= 0 ? nY / nH : -1;
    if (nX < 0)
        nX = 0;
    if (nX > m_nLogicalW - 1)
        nX = m_nLogicalW - 1;
    if (nY < 0)
        nY = 0;
    if (nY > m_nLogicalH - 1)
        nY = m_nLogicalH - 1;
    *pX = static_cast<int>(nX);
    *pY = static_cast<int>(nY);
}

// Looks through the whole table because two physical keys can go down as the same virtual key; it
// counts as held until both are up. Key 0 marks an empty slot and is never held.
int EventTranslator::IsKeyHeld(unsigned int nVirtKey) const
{
    for (const unsigned int n : m_nHeldAs)
    {
        if (n == nVirtKey && n != 0)
            return 1;
    }
    return 0;
}

unsigned int EventTranslator::MouseFlags() const
{
    unsigned int nFlags = 0;
    if (m_bLButton)
        nFlags |= MOUSE_FLAG_LBUTTON;
    if (m_bRButton)
        nFlags |= MOUSE_FLAG_RBUTTON;
    if (m_bShift)
        nFlags |= MOUSE_FLAG_SHIFT;
    if (m_bControl)
        nFlags |= MOUSE_FLAG_CONTROL;
    if (m_bMButton)
        nFlags |= MOUSE_FLAG_MBUTTON;
    return nFlags;
}

// Button state must be updated before the call, as the flags are read here: a down event carries
// its own button's flag, an up event does not. The raw window position is kept for ReleaseAll,
// which maps it again.
void EventTranslator::PushMouse(int nType, int nWinX, int nWinY, std::vector<PlatformEvent>* pOut)
{
    PlatformEvent ev = {};
    ev.nType = nType;
    MapPoint(nWinX, nWinY, &ev.nX, &ev.nY);
    ev.nFlags = MouseFlags();
    m_nLastX = nWinX;
    m_nLastY = nWinY;
    pOut->push_back(ev);
}

// Held state is cleared on the way, so a second call appends nothing. Two slots holding the same
// virtual key give one key-up. The modifiers are cleared before the button-ups, whose flags
// therefore show no Shift or Control; the middle button has no event and is just forgotten.
void EventTranslator::ReleaseAll(std::vector<PlatformEvent>* pOut)
{
    unsigned int aSent[512];
    int nSent = 0;
    for (unsigned int& nHeld : m_nHeldAs)
    {
        if (nHeld == 0)
            continue;
        int bDuplicate = 0;
        for (int i = 0; i < nSent; ++i)
            bDuplicate |= aSent[i] == nHeld;
        if (!bDuplicate)
        {
            PlatformEvent ev = {};
            ev.nType = PLATFORM_EVENT_KEY_UP;
            ev.nKey = nHeld;
            pOut->push_back(ev);
            aSent[nSent++] = nHeld;
        }
        nHeld = 0;
    }
    m_bShift = 0;
    m_bControl = 0;
    if (m_bLButton)
    {
        m_bLButton = 0;
        PushMouse(PLATFORM_EVENT_LBUTTON_UP, m_nLastX, m_nLastY, pOut);
    }
    if (m_bRButton)
    {
        m_bRButton = 0;
        PushMouse(PLATFORM_EVENT_RBUTTON_UP, m_nLastX, m_nLastY, pOut);
    }
    m_bMButton = 0;
}

void EventTranslator::OnShown(std::vector<PlatformEvent>* pOut)
{
    PlatformEvent ev = {};
    ev.nType = PLATFORM_EVENT_ACTIVE;
    ev.nValue = 1;
    pOut->push_back(ev);
    if (!m_bFocusSeen)
    {
        // nValue is still 1 here, so this reports focus gained. Skipped once SDL has sent a focus
        // event of its own.
        ev.nType = PLATFORM_EVENT_FOCUS;
        pOut->push_back(ev);
    }
}

void EventTranslator::Translate(const SDL_Event& event, std::vector<PlatformEvent>* pOut)
{
    PlatformEvent ev = {};
    switch (event.type)
    {
    case SDL_QUIT:
        ev.nType = PLATFORM_EVENT_QUIT;
        pOut->push_back(ev);
        break;

    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const SDL_Keysym& key = event.key.keysym;
        const int nScancode = static_cast<int>(key.scancode);
        if (nScancode < 0 || nScancode >= 512)
            break;
        // Taken even from keys the game has no code for, so the mouse flags follow the modifiers.
        m_bShift = (key.mod & KMOD_SHIFT) != 0;
        m_bControl = (key.mod & KMOD_CTRL) != 0;
        if (event.type == SDL_KEYUP)
        {
            unsigned int nVirtKey = m_nHeldAs[nScancode];
            // No down on record, for instance after ReleaseAll: translate the key as it is now.
            if (nVirtKey == 0)
                nVirtKey = Platform_SdlKeyToVirtualKey(nScancode, key.sym, (key.mod & KMOD_NUM) != 0);
            m_nHeldAs[nScancode] = 0;
            if (nVirtKey == 0)
                break;
            ev.nType = PLATFORM_EVENT_KEY_UP;
            ev.nKey = nVirtKey;
            pOut->push_back(ev);
            break;
        }
        const unsigned int nVirtKey = Platform_SdlKeyToVirtualKey(nScancode, key.sym, (key.mod & KMOD_NUM) != 0);
        if (nVirtKey == 0)
            break;
        m_nHeldAs[nScancode] = nVirtKey;
        ev.nType = PLATFORM_EVENT_KEY_DOWN;
        ev.nKey = nVirtKey;
        pOut->push_back(ev);
        // Ctrl+letter types no text here; the edit box wants the Windows codes.
        if ((key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT))
        {
            const int nCode = Platform_ControlCharForKey(nVirtKey);
            if (nCode)
            {
                PlatformEvent evChar = {};
                evChar.nType = PLATFORM_EVENT_CHAR;
                evChar.nValue = nCode;
                pOut->push_back(evChar);
            }
        }
        break;
    }

    case SDL_TEXTINPUT:
    {
        const char* pText = event.text.text;
        size_t nLen = 0;
        while (nLen < sizeof(event.text.text) && pText[nLen])
            ++nLen;
        std::string strTis;
        Platform_Utf8ToTis620(pText, nLen, &strTis);
        for (const char c : strTis)
        {
            // Through unsigned char, or a Thai byte such as 0xA1 could come out as -95 instead of
            // 161 and be dropped below.
            const int nCode = static_cast<unsigned char>(c);
            // Control characters come only as the Ctrl codes above.
            if (nCode < 32 || nCode == 127)
                continue;
            ev.nType = PLATFORM_EVENT_CHAR;
            ev.nValue = nCode;
            pOut->push_back(ev);
        }
        break;
    }

    case SDL_MOUSEMOTION:
        PushMouse(PLATFORM_EVENT_MOUSE_MOVE, event.motion.x, event.motion.y, pOut);
        break;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const int bDown = event.type == SDL_MOUSEBUTTONDOWN;
        // Each press is one down, whatever its click count: a double click
        // is two downs, never an extra one.
        if (event.button.button == SDL_BUTTON_LEFT)
        {
            m_bLButton = bDown;
            PushMouse(bDown ? PLATFORM_EVENT_LBUTTON_DOWN : PLATFORM_EVENT_LBUTTON_UP, event.button.x, event.button.y,
                      pOut);
        }
        else if (event.button.button == SDL_BUTTON_RIGHT)
        {
            m_bRButton = bDown;
            PushMouse(bDown ? PLATFORM_EVENT_RBUTTON_DOWN : PLATFORM_EVENT_RBUTTON_UP, event.button.x, event.button.y,
                      pOut);
        }
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            m_bMButton = bDown;
        break;
    }

    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_bFocusSeen = 1;
            ev.nType = PLATFORM_EVENT_FOCUS;
            ev.nValue = 1;
            pOut->push_back(ev);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_bFocusSeen = 1;
            // Releases go first, so the handlers see the key-ups and button-ups before the loss of
            // focus.
            ReleaseAll(pOut);
            ev.nType = PLATFORM_EVENT_FOCUS;
            ev.nValue = 0;
            pOut->push_back(ev);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            ReleaseAll(pOut);
            ev.nType = PLATFORM_EVENT_ACTIVE;
            ev.nValue = 0;
            pOut->push_back(ev);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            ev.nType = PLATFORM_EVENT_ACTIVE;
            ev.nValue = 1;
            pOut->push_back(ev);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            ev.nType = PLATFORM_EVENT_PAINT;
            pOut->push_back(ev);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Only the window's size changes; the logical picture stays as SetGeometry left it.
            m_nWindowW = event.window.data1;
            m_nWindowH = event.window.data2;
            break;
        default:
            break;
        }
        break;

    default:
        break;
    }
}
