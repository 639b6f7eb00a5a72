// The one way tests reach the headless platform: synthetic input, the test
// clock, screens, today and the application folder, failure switches, and
// what the program asked of message boxes and program end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell/Today.h"
#include "platform/win/Win.h"

namespace plat::test {

// Destroys every window and returns the platform to its starting state on a
// fresh HeadlessHost: clock at 0, one 1024 x 768 screen, no hooks, no timers,
// nothing recorded, no failure switches.
void ResetPlatform();

// Input, in screen coordinates. Each call queues the input and then runs the
// pending messages, as the real loop would.
enum class Button { Left, Right, Middle };
void MoveMouse(int x, int y);
void MouseDown(Button button = Button::Left);
void MouseUp(Button button = Button::Left);
void Click(int x, int y, Button button = Button::Left);
void DoubleClick(int x, int y);
void Wheel(int x, int y, int delta);
void KeyDown(int vk);
void KeyUp(int vk);
void Key(int vk);  // down and up
void TypeText(const std::string& utf8);
// The same, but only queued: a modal loop started by earlier input takes them.
void QueueMouseMove(int x, int y);
void QueueMouseButton(Button button, bool down);
void QueueKey(int vk, bool down);

// A client point of a window in screen coordinates.
POINT ClientToScreenPoint(HWND hwnd, int x, int y);

// Pixels as the window shows them, read from its top-level window's back
// buffer after painting: at a client point, or at a point of the whole
// window (frame included). CLR_INVALID outside the buffer.
COLORREF ClientPixel(HWND hwnd, int x, int y);
COLORREF WindowPixel(HWND hwnd, int x, int y);

// The clock: advancing it fires every timer expiry on the way, in order.
void AdvanceClock(DWORD ms);
DWORD Now();

// Called when a modal loop would wait for input; returns whether it queued
// some. Without one, a modal loop waiting in a test gives up at once.
void SetIdleHandler(std::function<bool()> handler);

void SetScreens(std::vector<RECT> screens);
void SetToday(std::optional<CivilDate> date);
void SetAppFolder(std::optional<std::string> folder);

// Failure switches.
void RefuseTimers(bool refuse);
// The next `count` properties added succeed, the ones after fail, as when a
// window's property store is full; changing an existing property still
// works (-1: never fail).
void FailPropWritesAfter(int count);
// SetWindowLong(GWL_WNDPROC) refuses, as for a window the system protects.
void RefuseProcedureChanges(bool refuse);
// Makes a window report another process as its owner.
void SetWindowProcess(HWND hwnd, DWORD processId);

// GDI objects (stock ones left out) and DCs alive now: a test can compare
// the counts before and after to find a leak.
int LiveGdiObjects();
int LiveDeviceContexts();

// Recorded services. Message boxes are answered with `answer` (IDOK by default).
std::vector<MessageBoxCall> MessageBoxes();
void SetMessageBoxAnswer(int answer);
// Lets message boxes through to the real dialog (when one is installed)
// instead of recording them.
void UseRealMessageBoxes(bool real);
std::vector<int> ProgramEnds();

}  // namespace plat::test
