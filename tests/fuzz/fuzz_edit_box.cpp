// Any bytes as a session with an edit box: typed characters, editing keys,
// Shift and Ctrl, caret and anchor set from outside, texts set from outside,
// pointer presses and drags, and a listener that shortens the text. No
// control character or line break is ever typed into the text, drawing
// leaves the device balanced, and after a last key the caret and the anchor
// lie inside the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/frame/InputState.h"
#include "engine/graphics/Rv2D.h"
#include "gui/EditBox.h"
#include "gui/WindowContainerVZ.h"

namespace
{

// Cuts every reported text to at most m_nMaxLength characters.
class ShorteningRoot : public WindowContainerVZ
{
public:
    int OnEvent(int, int nCode, intptr_t p1, intptr_t) override
    {
        if ((nCode == EVENT_EDIT_CHANGE || nCode == EVENT_EDIT_ENTER) && p1 != 0)
        {
            String* pText = reinterpret_cast<String*>(p1);
            if (pText->GetLength() > m_nMaxLength)
                *pText = pText->Left(m_nMaxLength);
        }
        return 1;
    }
    int m_nMaxLength = 1000;
};

Rv2D* Device()
{
    static Rv2D s_device;
    if (s_device.GetBackBuffer()->IsEmpty())
        s_device.Create(0);
    return &s_device;
}

int HasControlChars(const String& s)
{
    for (int i = 0; i < s.GetLength(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(s.GetAt(i));
        if (c < 0x20 || c == 0x7F)
            return 1;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    ShorteningRoot root;
    EditBox* pBox = new EditBox();
    root.AddChild(pBox);
    pBox->SetPosition(Vector2(10.0f, 10.0f));
    pBox->SetSize(Vector2(200.0f, 30.0f));
    pBox->SetFocus(1);
    InputState input;

    for (size_t i = 0; i + 1 < nSize; i += 2)
    {
        const int nOp = pData[i] & 7;
        const int nArg = pData[i + 1];
        switch (nOp)
        {
        case 0:
            input.PushChar(nArg);
            break;
        case 1:
            input.PushChar(TEXT_KEY_DELETE + nArg % 14);
            break;
        case 2:
            input.m_bHeld[KEY_SLOT_RAW_SHIFT] = nArg & 1;
            input.m_bHeld[KEY_SLOT_RAW_CONTROL] = (nArg >> 1) & 1;
            root.m_nMaxLength = nArg >> 2;
            break;
        case 3:
            pBox->m_nCaret = nArg - 128;
            break;
        case 4:
            pBox->m_nAnchor = nArg - 128;
            break;
        case 5:
        {
            // A printable text of up to 15 characters, set from outside.
            String s;
            for (int n = 0; n < (nArg & 15); ++n)
                s += static_cast<char>('a' + (nArg + n) % 26);
            pBox->SetText(s);
            break;
        }
        case 6:
        {
            const int nKind = nArg % 3 == 0 ? MOUSE_LBUTTON_DOWN : (nArg % 3 == 1 ? MOUSE_MOVE : MOUSE_LBUTTON_UP);
            input.m_aMouse[nKind].bSet = 1;
            input.m_aMouse[nKind].pt = Point(nArg * 3 - 100, 20);
            break;
        }
        default:
        {
            int bAccept = 0;
            root.Process(0.1f, &input, &bAccept, Vector2(0.0f, 0.0f));
            input.ClearFrame();
            if (HasControlChars(pBox->m_strText))
                std::abort();
            // Drawing copes with a caret or anchor set out of range from outside.
            root.Render(Device());
            if (!Device()->IsStateStackEmpty())
                std::abort();
            break;
        }
        }
    }
    // A last frame with a key: the caret and the anchor end inside the text.
    input.PushChar(TEXT_KEY_HOME);
    int bAccept = 0;
    root.Process(0.1f, &input, &bAccept, Vector2(0.0f, 0.0f));
    const int len = pBox->m_strText.GetLength();
    if (pBox->m_bFocus && (pBox->m_nCaret < 0 || pBox->m_nCaret > len || pBox->m_nAnchor < 0 || pBox->m_nAnchor > len))
        std::abort();
    if (HasControlChars(pBox->m_strText))
        std::abort();
    return 0;
}
