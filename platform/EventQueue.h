#pragma once

// Between the display and the event queue, inside the platform layer only.
class EventTranslator;

EventTranslator* EventQueue_GetTranslator();
// The window was shown: it counts as active and, until told otherwise, focused.
void EventQueue_NotifyShown();
