/*
 * Holds the one queue of game events and the one translator behind it. Platform_PumpEvents checks
 * for a quit signal, then runs each pending SDL event through the translator and appends what
 * comes out; the peek and wait calls take from the front, so events leave in the order they were
 * queued.
 */
#include "platform/Events.h"

#include <SDL.h>
#include <deque>
#include <vector>

#include "platform/EventQueue.h"
#include "platform/EventTranslator.h"
#include "platform/Process.h"

namespace
{
EventTranslator g_Translator;
std::deque<PlatformEvent> g_Queue;
int g_bQuitSignalSeen = 0;

void Append(const std::vector<PlatformEvent>& aEvents)
{
    for (const PlatformEvent& ev : aEvents)
        g_Queue.push_back(ev);
}

// Queues at most one QUIT per run: the flag is never reset, not even by Platform_ClearEvents.
void CheckSignal()
{
    if (!g_bQuitSignalSeen && Platform_QuitSignalled())
    {
        g_bQuitSignalSeen = 1;
        PlatformEvent ev = {};
        ev.nType = PLATFORM_EVENT_QUIT;
        g_Queue.push_back(ev);
    }
}

int TakeFront(PlatformEvent* pEvent)
{
    if (g_Queue.empty())
        return 0;
    *pEvent = g_Queue.front();
    g_Queue.pop_front();
    return 1;
}
}

EventTranslator* EventQueue_GetTranslator() { return &g_Translator; }

void EventQueue_NotifyShown()
{
    std::vector<PlatformEvent> aEvents;
    g_Translator.OnShown(&aEvents);
    Append(aEvents);
}

void Platform_PumpEvents()
{
    CheckSignal();
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    std::vector<PlatformEvent> aEvents;
    while (SDL_PollEvent(&event))
    {
        aEvents.clear();
        g_Translator.Translate(event, &aEvents);
        Append(aEvents);
    }
}

int Platform_PeekEvent(PlatformEvent* pEvent)
{
    if (TakeFront(pEvent))
        return 1;
    Platform_PumpEvents();
    return TakeFront(pEvent);
}

int Platform_WaitEvent(PlatformEvent* pEvent, int nTimeoutMs)
{
    if (Platform_PeekEvent(pEvent))
        return 1;
    // A null event leaves what ended the wait in SDL's queue, for the pump inside the second peek.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WaitEventTimeout(nullptr, nTimeoutMs);
    else
        SDL_Delay(static_cast<Uint32>(nTimeoutMs));
    return Platform_PeekEvent(pEvent);
}

void Platform_ClearEvents() { g_Queue.clear(); }
