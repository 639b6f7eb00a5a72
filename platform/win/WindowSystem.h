// The state of the window services: every window, the classes, the z-order
// of top-level windows, focus, activation, capture and the queues. Internal
// to platform/; everything else goes through Win.h.
#pragma once

#include <array>
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Win.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Host.h"
#include "platform/win/WindowRecord.h"

namespace plat::detail {

// Raw input as a host (or a test) delivers it, before it becomes messages.
struct Timer {
    HWND hwnd;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    DWORD due = 0;
};

struct Hook {
    HHOOK handle;
    int kind = 0;
    HOOKPROC proc = nullptr;
};

class WindowSystem {
public:
    static WindowSystem& Get();

    // Windows.
    WindowRecord* Find(HWND hwnd);  // nullptr for invalid or destroyed handles
    std::shared_ptr<WindowRecord> Hold(HWND hwnd);  // keeps a record alive across a call
    HWND Add(std::shared_ptr<WindowRecord> record);
    void Remove(HWND hwnd);
    HWND Desktop();

    std::map<std::string, std::shared_ptr<WindowClass>> classes;  // keyed in lower case

    // Top-level windows, bottom of the z-order first.
    std::vector<HWND> topLevels;

    HWND focus;
    HWND active;
    HWND capture;

    std::deque<MSG> posted;
    std::deque<MSG> inputMessages;  // input already turned into messages
    std::deque<InputEvent> rawInput;
    bool quitPosted = false;
    int quitCode = 0;
    DWORD lastMessageTime = 0;
    int sendDepth = 0;

    POINT cursor;         // where the pointer is now (GetCursorPos)
    POINT messageCursor;  // where it was for the input being turned into messages
    std::array<bool, 256> asyncKeys{};  // as input arrives
    std::array<bool, 256> syncKeys{};   // as input messages are taken
    std::array<bool, 256> toggled{};

    // Double clicks.
    struct LastClick {
        HWND hwnd;
        int button = -1;
        bool nonClient = false;
        DWORD time = 0;
        POINT pt;
    } lastClick;

    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7F00;
    bool refuseTimers = false;

    std::vector<Hook> hooks;  // newest first
    int32_t nextHookHandle = 100;

    int propWritesBeforeFailure = -1;
    bool refuseProcedureChanges = false;

    // Forgets everything; windows are destroyed by the caller first.
    void Reset();

private:
    std::vector<std::shared_ptr<WindowRecord>> windows_;  // indexed by handle value
    HWND desktop_;
};

// Helpers shared by the implementation files.
WindowRecord& RecordOf(HWND hwnd);  // hwnd must be valid
bool IsTopLevel(const WindowRecord& w);
HWND TopLevelOf(HWND hwnd);
RECT ScreenRectOf(const WindowRecord& w);        // the window rectangle on the screen
POINT ClientOriginOnScreen(const WindowRecord& w);
bool IsShownOnScreen(HWND hwnd);                 // visible with every ancestor visible
DWORD Now();

// Painting (Invalidation.cpp).
void AddDamage(HWND hwnd, const RECT& windowArea, bool frame, bool erase);
void PaintPendingWindows();
bool AnyPaintPending();
// Drawing outside the paint pass reaches the screen at the next quiet moment.
void MarkForPresent(HWND topLevel, const RECT& windowArea);
void PresentPending();
// A top-level window's back buffer, sized to the window (BackBuffers.cpp).
Surface BackBuffer(HWND topLevel);
// Tells the host what it shows of a top-level window now.
void ReportTopLevel(HWND topLevel);
// The default frame's painting and mouse handling (DefaultFrame.cpp).
void PaintDefaultFrame(HWND hwnd);
void TrackDefaultFrameButton(HWND hwnd, LRESULT hit);
void DragByCaption(HWND hwnd);
bool EraseWithClassBrush(HWND hwnd, HDC dc);

// Input (InputDriver.cpp).
bool TakeInputMessage(MSG* msg, HWND filter, UINT min, UINT max, bool remove);

// Timers (Timers.cpp).
bool TakeDueTimer(MSG* msg, HWND filter, UINT min, UINT max, bool remove);
int MillisecondsToNextTimer();  // -1 without timers
void KillTimersOf(HWND hwnd);

// Hooks (Hooks.cpp).
LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam);

// Focus and activation (Focus.cpp).
void ForgetDestroyedWindow(HWND hwnd);
void ActivateWindow(HWND hwnd, int how);

// Services that tests replace (SystemServices.cpp).
void SetMessageBoxTestHandler(std::function<int(const MessageBoxCall&)> handler);
void SetEndProgramTestHandler(std::function<void(int)> handler);

// Geometry (Geometry.cpp).
RECT DefaultClientArea(const WindowRecord& w, const RECT& windowRect);
void ApplyPosition(HWND hwnd, WINDOWPOS& pos);

}  // namespace plat::detail
