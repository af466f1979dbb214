#include "gui/EditBox.h"

#include <string>

#include "engine/graphics/BitmapFont.h"
#include "engine/frame/InputState.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/DrawFrame.h"
#include "gui/GuiMath.h"
#include "gui/GuiResources.h"
#include "gui/WindowContainerVZ.h"
#include "platform/Clipboard.h"

namespace
{
// Typed characters and Ctrl codes are 0..1000; editing keys lie above.
const int kLastCharCode = 1000;
const int kCtrlA = 1;
const int kCtrlC = 3;
const int kCtrlV = 22;
const int kCtrlX = 24;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// There is one keyboard: the box given the focus last holds it alone.
EditBox* g_pFocusHolder = nullptr;
} // namespace

EditBox::EditBox()
    : m_pNormalSkin(nullptr), m_pDisabledSkin(nullptr), m_bFocus(0), m_bMouseSelecting(0), m_nAnchor(0),
      m_nCaret(0), m_fCaretTime(0.0f)
{
}

EditBox::~EditBox()
{
    if (g_pFocusHolder == this)
        g_pFocusHolder = nullptr;
}

int EditBox::IsRefusedChar(unsigned char c) { return c < 0x20 || c == 0x7F; }

String EditBox::WithoutRefusedChars(const char* pText)
{
    // Stops at the first NUL and needs a non-null pText. Bytes from 0x80 up are kept, because the
    // test is made on an unsigned value.
    std::string s;
    for (const char* p = pText; *p != '\0'; ++p)
        if (!IsRefusedChar(static_cast<unsigned char>(*p)))
            s.push_back(*p);
    return String(s.c_str());
}

int EditBox::TextWidth(const String& s) const
{
    // Font 0 measures the text everywhere, whatever font draws it.
    return GuiResources::GetFont(GUI_FONT_BLACK)->GetTextWidth(s);
}

// Positions run from 0 to the length inclusive, the latter lying after the last character. Needed
// whenever the text may have changed, since the selection arithmetic relies on both ends being
// inside it.
void EditBox::ClampCaret()
{
    const int len = m_strText.GetLength();
    m_nCaret = Clamp(m_nCaret, 0, len);
    m_nAnchor = Clamp(m_nAnchor, 0, len);
}

int EditBox::SetText(const String& s)
{
    // The text goes first, so the caret is clamped to the new length. Unlike typing and pasting,
    // this call applies no width test of its own.
    Window::SetText(s);
    ClampCaret();
    return 1;
}

int EditBox::SetFocus(int b)
{
    if (b)
    {
        if (g_pFocusHolder != nullptr && g_pFocusHolder != this)
            g_pFocusHolder->m_bFocus = 0;
        g_pFocusHolder = this;
    }
    else if (g_pFocusHolder == this)
    {
        g_pFocusHolder = nullptr;
    }
    m_bFocus = b;
    return 1;
}

int EditBox::SelectAll()
{
    m_nAnchor = 0;
    m_nCaret = m_strText.GetLength();
    return 1;
}

int EditBox::SetNormalSkin(Sprite* p)
{
    m_pNormalSkin = p;
    return 1;
}

int EditBox::SetDisabledSkin(Sprite* p)
{
    m_pDisabledSkin = p;
    return 1;
}

Sprite* EditBox::GetNormalSkin() { return m_pNormalSkin; }

Sprite* EditBox::GetDisabledSkin() { return m_pDisabledSkin; }

void EditBox::GetTextArea(Rect& out)
{
    // A normal skin of its own gives the whole window to the text, even while the disabled skin is
    // shown.
    if (m_pNormalSkin != nullptr)
    {
        out.SetXYWH(0, 0, m_nWidth, m_nHeight);
        return;
    }
    // Inside the framework button's corners, as its frame is drawn inside.
    Sprite* pFrame = GuiResources::GetSprites()->FindSprite("BUTTON_001_N");
    if (pFrame == nullptr)
    {
        out.SetXYWH(0, 0, m_nWidth, m_nHeight);
        return;
    }
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    GetFrameInsets(pFrame, &left, &top, &right, &bottom);
    // The last two insets are usually negative, so they are added: width 120 with insets 8 and -8
    // gives 8 to 112.
    out.Set(left, top, m_nWidth + right, m_nHeight + bottom);
}

void EditBox::GetTextOffset(Vector2& out)
{
    out = Vector2(0.0f, 0.0f);
    const int nAlign = GetAlign();
    const int bLeft = (nAlign & ALIGN_LEFT) != 0;
    const int bRight = (nAlign & ALIGN_RIGHT) != 0;
    if (bLeft && bRight)
        return;
    Rect area;
    GetTextArea(area);
    const int W = area.Width();
    const int tw = TextWidth(m_strText);
    // With W 100 and text 41 wide, centring leaves 29 on the left. Left alignment shifts by -29,
    // right alignment by 100 - 41 - 29 = 30, which takes in the odd pixel.
    const int nCentred = (W - tw) / 2;
    if (bRight)
        out.x = static_cast<float>(W - tw - nCentred); // the end at the area's right edge
    else
        out.x = static_cast<float>(-nCentred); // left, also for neither bit, as text is placed
}

void EditBox::SendTextEvent(int nCode)
{
    // The listener gets the address of this local, valid only during the call. What the copy holds
    // on return replaces the text, so a SetText on the box from inside the handler is overwritten.
    String strCopy = m_strText;
    WindowContainerVZ* pListener = GetListener();
    if (pListener != nullptr)
        pListener->OnEvent(m_nID, nCode, reinterpret_cast<intptr_t>(&strCopy), 0);
    // The listener may have rewritten or filtered the copy.
    SetText(strCopy);
    ClampCaret();
}

int EditBox::Commit(const String& strNew, int bWidthTest, int nPos)
{
    if (bWidthTest)
    {
        Rect area;
        GetTextArea(area);
        // The text must be narrower than the area; an equal width is refused. Nothing has been
        // changed at this point.
        if (TextWidth(strNew) >= area.Width())
            return 0;
    }
    // Set before SetText, which clamps them to the new length, so the listener already finds the
    // caret in place.
    m_nAnchor = nPos;
    m_nCaret = nPos;
    SetText(strNew);
    SendTextEvent(EVENT_EDIT_CHANGE);
    return 1;
}

void EditBox::CopySelection()
{
    // The anchor may lie on either side of the caret: 5 and 2 give s = 2 and n = 3.
    const int s = m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret;
    const int n = m_nAnchor < m_nCaret ? m_nCaret - m_nAnchor : m_nAnchor - m_nCaret;
    if (n <= 0)
        return;
    // A clipboard that fails is silent.
    Platform_SetClipboardText(m_strText.Mid(s, n).GetBuffer());
}

void EditBox::CutSelection()
{
    const int s = m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret;
    const int n = m_nAnchor < m_nCaret ? m_nCaret - m_nAnchor : m_nAnchor - m_nCaret;
    if (n <= 0)
        return;
    // Copied before the width test: a refused cut still copies.
    CopySelection();
    const int len = m_strText.GetLength();
    Commit(m_strText.Left(s) + m_strText.Right(len - n - s), 1, s);
}

void EditBox::Paste()
{
    std::string strClip;
    if (!Platform_GetClipboardText(&strClip))
        return;
    // Up to the first NUL, without line breaks and other control characters.
    const String strAdd = WithoutRefusedChars(strClip.c_str());
    const int s = m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret;
    const int n = m_nAnchor < m_nCaret ? m_nCaret - m_nAnchor : m_nAnchor - m_nCaret;
    const int len = m_strText.GetLength();
    // Replaces the selection, all or nothing: "abcd" with 1 to 3 selected and "XYZ" pasted gives
    // "aXYZd" with the caret at 4. If that is too wide, no part is inserted.
    Commit(m_strText.Left(s) + strAdd + m_strText.Right(len - n - s), 1, s + strAdd.GetLength());
}

void EditBox::HandleCode(int nCode, const InputState* input)
{
    ClampCaret();
    const int len = m_strText.GetLength();
    const int s = m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret;
    const int n = m_nAnchor < m_nCaret ? m_nCaret - m_nAnchor : m_nAnchor - m_nCaret;
    // Edits are joins of the text before and after the selection: "abcd" with 1 to 3 selected
    // gives "a" and "d", and typing x commits "axd" with the caret at 2.
    const String pre = m_strText.Left(s);
    const int nPost = len - n - s;
    const String post = nPost > 0 ? m_strText.Right(nPost) : String();
    const int bShift = input->IsHeld(KEY_SLOT_RAW_SHIFT);
    const int bCtrl = input->IsHeld(KEY_SLOT_RAW_CONTROL);

    switch (nCode)
    {
    case TEXT_KEY_RETURN:
        SendTextEvent(EVENT_EDIT_ENTER);
        return; // the caret clock runs on
    case TEXT_KEY_DELETE:
        // Removing a selection skips the width test, so it also works on text that SetText made
        // too wide. Removing a single character is tested.
        if (bShift)
            CutSelection();
        else if (n > 0)
            Commit(pre + post, 0, s);
        else if (!post.IsEmpty())
            Commit(pre + post.Right(post.GetLength() - 1), 1, s);
        break;
    case TEXT_KEY_BACKSPACE:
        if (n > 0)
            Commit(pre + post, 0, s);
        else if (!pre.IsEmpty())
            Commit(pre.Left(pre.GetLength() - 1) + post, 1, s - 1);
        break;
    case TEXT_KEY_HOME:
        m_nCaret = 0;
        if (!bShift)
            m_nAnchor = 0;
        break;
    case TEXT_KEY_END:
        m_nCaret = len;
        if (!bShift)
            m_nAnchor = len;
        break;
    case TEXT_KEY_LEFT:
        // With Shift only the caret moves and the anchor holds the other end. Without it a
        // selection collapses: from 2 to 5, Left goes to 2 and Right to 5.
        if (bShift)
        {
            if (m_nCaret > 0)
                --m_nCaret;
        }
        else
        {
            m_nCaret = m_nAnchor = Clamp(n == 0 ? s - 1 : s, 0, len);
        }
        break;
    case TEXT_KEY_RIGHT:
        if (bShift)
        {
            if (m_nCaret < len)
                ++m_nCaret;
        }
        else
        {
            m_nCaret = m_nAnchor = Clamp(n == 0 ? s + 1 : s + n, 0, len);
        }
        break;
    default:
        if (nCode < 0 || nCode > kLastCharCode)
            return; // Up, Down and unknown keys: ignored
        // While Ctrl is held no code is inserted as text, whether or not it is a known command.
        if (bCtrl)
        {
            switch (nCode & 0xFF)
            {
            case kCtrlA:
                SelectAll();
                break;
            case kCtrlC:
                CopySelection();
                break;
            case kCtrlX:
                CutSelection();
                break;
            case kCtrlV:
                Paste();
                break;
            default:
                break;
            }
            break;
        }
        {
            const unsigned char c = static_cast<unsigned char>(nCode & 0xFF);
            if (IsRefusedChar(c))
                return; // as a refused character: the caret clock runs on
            if (!Commit(pre + String(static_cast<char>(c)) + post, 1, s + 1))
                return;
        }
        break;
    }
    // The caret shows at once after an edit or a move.
    m_fCaretTime = 1.0f;
}

int EditBox::CharAt(const Vector2& v)
{
    Rect area;
    GetTextArea(area);
    Vector2 local;
    ScreenToLocal(local, v);
    const int tw = TextWidth(m_strText);
    // The pointer's distance from the left end of the text placed centred.
    const float x = local.x - static_cast<float>((area.Width() - tw) / 2) - static_cast<float>(area.left);
    Vector2 offset;
    GetTextOffset(offset);
    const int len = m_strText.GetLength();
    // Four characters 10 wide, left-aligned in an area of 100 that starts at 8: the offset is -30,
    // and a pointer at 20 gives x = -18. Character 0 has its middle at 5 - 30 = -25 and character
    // 1 at -15, so the caret goes to 1.
    for (int i = 0; i < len; ++i)
    {
        // The middle of character i: its left half puts the caret before it.
        const int m = TextWidth(m_strText.Left(i)) + TextWidth(String(m_strText.GetAt(i))) / 2;
        if (static_cast<float>(m) + offset.x > x)
            return i;
    }
    return len;
}

int EditBox::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    if (!IsVisible())
        return 1;
    Window::Process(fElapsedTime, input, bAcceptAction, vOrigin);
    // Another control took this frame's pointer action: no keys, no mouse.
    if (*bAcceptAction)
        return 1;
    const PointerEvents ev = PeekPointerEvents(input, vOrigin);

    if (m_bFocus && IsEnabled() && input != nullptr)
    {
        m_fCaretTime += fElapsedTime;
        int nCode = 0;
        while (input->PopChar(&nCode))
            HandleCode(nCode, input);
    }
    else
    {
        m_fCaretTime = 0.0f;
    }

    if (!ev.Any())
        return 1;
    if (m_bMouseSelecting)
    {
        if (ev.bUp)
        {
            *bAcceptAction = 1;
            m_bMouseSelecting = 0;
        }
        else if (ev.bMove)
        {
            // The selection runs from the anchor to the pointer.
            *bAcceptAction = 1;
            m_nCaret = CharAt(ev.v);
        }
    }
    Vector2 local;
    ScreenToLocal(local, ev.v);
    if (IsInside(local))
    {
        if (ev.bDown)
        {
            // A press collapses the selection at the pointer and starts a
            // drag, unless it was released in the same frame (a quick click):
            // a drag left running would select under the pointer and take
            // the next click from the control under it.
            SetFocus(1);
            *bAcceptAction = 1;
            m_nCaret = CharAt(ev.v);
            m_bMouseSelecting = ev.bUp ? 0 : 1;
            m_nAnchor = m_nCaret;
        }
    }
    else if (ev.bDown)
    {
        SetFocus(0); // the selection stays
    }
    return 1;
}

int EditBox::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    const int bEnabled = IsEnabled();
    Sprite* pSkin = bEnabled ? m_pNormalSkin : m_pDisabledSkin;
    if (pSkin == nullptr)
        pSkin = GuiResources::GetSprites()->FindSprite(bEnabled ? "EDIT_001_N" : "EDIT_001_D");
    if (pSkin == nullptr)
        return 1;
    DrawImage(pDevice, pSkin, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
    DrawTextArea(pDevice, bEnabled);
    return 1;
}

void EditBox::DrawTextArea(Rv2D* pDevice, int bEnabled)
{
    Rect area;
    GetTextArea(area);
    Vector2 offset;
    GetTextOffset(offset);
    pDevice->PushState();
    // The clip is set before the shift, so it stays on the text area while the text moves.
    pDevice->IntersectClipLeft(area.left);
    pDevice->IntersectClipTop(area.top);
    pDevice->IntersectClipRight(area.right);
    pDevice->IntersectClipBottom(area.bottom);
    pDevice->Translate(offset, 1);

    DrawEditText(pDevice, m_strText, EDIT_TEXT, ALIGN_CENTER, area);

    ClampCaret();
    const int s = m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret;
    const int n = m_nAnchor < m_nCaret ? m_nCaret - m_nAnchor : m_nAnchor - m_nCaret;
    if (m_bFocus || n > 0)
    {
        // Measured in font 0, whatever fonts the box draws with.
        BitmapFont* pFont = GuiResources::GetFont(GUI_FONT_BLACK);
        const int W = area.Width();
        const int H = area.Height();
        const int tw = TextWidth(m_strText);
        if (n > 0)
        {
            const String sel = m_strText.Mid(s, n);
            const int pw = TextWidth(m_strText.Left(s));
            const int sw = pFont->GetTextWidth(sel);
            const int sh = pFont->GetTextHeight(sel);
            const Color block = bEnabled ? Color(0, 0, 0) : Color(64, 64, 64);
            // With area.left 8, W 104, tw 40, pw 10 and sw 20, the block starts at 8 + 32 + 10 - 1
            // = 49 and is 21 wide: one pixel of margin, then the text redrawn from 50.
            pDevice->FillRect(area.left + (W - tw) / 2 + pw - 1, area.top + (H - sh) / 2, sw + 1, sh, &block);
            // The selected characters again over the block, from its start.
            pDevice->PushState();
            pDevice->Translate(Vector2(static_cast<float>((W - tw) / 2 + pw), 0.0f), 1);
            DrawEditText(pDevice, sel, EDIT_SELECTION, ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM, area);
            pDevice->PopState();
        }
        if (m_bFocus)
        {
            // The bar's middle at the caret's place in the centred text.
            const int cw = TextWidth(m_strText.Left(m_nCaret));
            pDevice->PushState();
            // The bar is centred in the area, where the text's middle also lies, so it moves by
            // the difference: with tw 40, cw 10 shifts it by -10 and cw 40 by 20.
            pDevice->Translate(Vector2(static_cast<float>(cw - tw / 2), 0.0f), 1);
            // Shown while twice the clock truncates to an even number. An edit sets the clock to
            // 1.0, so the caret shows until 1.5 and then hides until 2.0.
            if (TruncToInt(2.0f * m_fCaretTime) % 2 == 0)
                DrawEditText(pDevice, "|", n > 0 ? EDIT_CARET_ON_SELECTION : EDIT_CARET, ALIGN_CENTER, area);
            pDevice->PopState();
        }
    }
    pDevice->PopState();
}

void EditBox::DrawEditText(Rv2D* pDevice, const String& s, int nPart, int nAlign, const Rect& area)
{
    const int bEnabled = IsEnabled();
    // The plain caret has no branch below and keeps this font, also in a disabled box.
    int nFont = GUI_FONT_BLACK;
    if (nPart == EDIT_TEXT)
        nFont = bEnabled ? GUI_FONT_BLACK : GUI_FONT_BROWN;
    else if (nPart == EDIT_SELECTION)
        nFont = bEnabled ? GUI_FONT_WHITE : GUI_FONT_BROWN;
    else if (nPart == EDIT_CARET_ON_SELECTION)
        nFont = GUI_FONT_WHITE;
    DrawText(pDevice, s, nFont, &nAlign, &area);
}
