#pragma once

// The code a control passes to its listener's WindowContainerVZ::OnEvent.
// The high half names the control family, the low half the event; 1..5 are
// the pointer events every window sends.
enum GuiEventCode
{
    EVENT_LBUTTONDOWN = 1,
    EVENT_LBUTTONUP = 2,
    EVENT_MOUSEMOVE = 3,
    EVENT_MOUSEENTER = 4,
    EVENT_MOUSELEAVE = 5,
    EVENT_DIALOG_DRAGSTART = 0x10001,
    EVENT_BUTTON_CLICK = 0x20001,
    // p1 is a String* to a copy of the text that the listener may change.
    EVENT_EDIT_CHANGE = 0x30001,
    EVENT_EDIT_ENTER = 0x30002,
    EVENT_CHECKBOX_TOGGLE = 0x40001,
    EVENT_LIST_SELECT = 0x50001,
    EVENT_SCROLL_UP = 0x60001,
    EVENT_SCROLL_DOWN = 0x60002,
    EVENT_SCROLL_DRAG = 0x60003
};
