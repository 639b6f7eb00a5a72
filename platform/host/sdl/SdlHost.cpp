#include "platform/host/sdl/SdlHost.h"

#include <SDL.h>

#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/win/Host.h"
#include "platform/win/Win.h"

namespace plat {

namespace {

struct KeyMapping {
    SDL_Keycode key;
    int vk;
};
constexpr KeyMapping kKeys[] = {
    {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},         {SDLK_SPACE, VK_SPACE},
    {SDLK_LEFT, VK_LEFT},      {SDLK_RIGHT, VK_RIGHT},     {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},      {SDLK_HOME, VK_HOME},       {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},   {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},  {SDLK_LSHIFT, VK_SHIFT},    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},  {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
};

int VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    for (const auto& k : kKeys)
        if (k.key == key) return k.vk;
    return 0;
}

struct CursorMapping {
    CursorShape shape;
    SDL_SystemCursor sdl;
};
constexpr CursorMapping kCursors[] = {
    {CursorShape::Arrow, SDL_SYSTEM_CURSOR_ARROW},     {CursorShape::IBeam, SDL_SYSTEM_CURSOR_IBEAM},
    {CursorShape::Wait, SDL_SYSTEM_CURSOR_WAIT},       {CursorShape::Cross, SDL_SYSTEM_CURSOR_CROSSHAIR},
    {CursorShape::Hand, SDL_SYSTEM_CURSOR_HAND},       {CursorShape::SizeNWSE, SDL_SYSTEM_CURSOR_SIZENWSE},
    {CursorShape::SizeNESW, SDL_SYSTEM_CURSOR_SIZENESW}, {CursorShape::SizeWE, SDL_SYSTEM_CURSOR_SIZEWE},
    {CursorShape::SizeNS, SDL_SYSTEM_CURSOR_SIZENS},   {CursorShape::SizeAll, SDL_SYSTEM_CURSOR_SIZEALL},
    {CursorShape::No, SDL_SYSTEM_CURSOR_NO},
};

// The window's image on the display holds our pixel layout (blue, green,
// red, unused): the window's back buffer can live in it directly.
bool SameLayout(const SDL_Surface* screen) {
    return screen->format->BytesPerPixel == 4 && screen->format->Rmask == 0x00FF0000 &&
           screen->format->Gmask == 0x0000FF00 && screen->format->Bmask == 0x000000FF && !SDL_MUSTLOCK(screen);
}

}  // namespace

struct SdlHost::State {
    std::unordered_map<int32_t, SDL_Window*> windows;  // by window handle
    std::unordered_map<Uint32, HWND> byId;             // by SDL window id
    // Windows whose back buffer lives in their SDL image, with its size.
    std::unordered_map<int32_t, std::pair<int, int>> lentSizes;
    std::unordered_map<int, SDL_Cursor*> cursors;
    std::unordered_map<int, SDL_Cursor*> pictureCursors;  // by picture id
    bool cursorHidden = false;
    // Windows the port called popups: menus, lists and tips.
    std::unordered_set<int32_t> popups;
    POINT lastPointer{-1, -1};
    // Hidden SDL windows of destroyed top-level windows, kept for the next
    // window of the same kind (popup or not) until the display closes.
    std::vector<SDL_Window*> spares;

    SDL_Window* Find(HWND hwnd) {
        auto it = windows.find(hwnd.value);
        return it == windows.end() ? nullptr : it->second;
    }
    // A cursor set after "no cursor" shows it again.
    void ShowCursorAgain() {
        if (!cursorHidden) return;
        SDL_ShowCursor(SDL_ENABLE);
        cursorHidden = false;
    }
    bool IsPopup(HWND hwnd) const { return popups.count(hwnd.value) != 0; }
    HWND Owner(Uint32 id) {
        auto it = byId.find(id);
        return it == byId.end() ? HWND() : it->second;
    }
    SDL_Window* TakeSpare(bool popup) {
        for (auto it = spares.begin(); it != spares.end(); ++it) {
            if (((SDL_GetWindowFlags(*it) & SDL_WINDOW_POPUP_MENU) != 0) == popup) {
                SDL_Window* window = *it;
                spares.erase(it);
                return window;
            }
        }
        return nullptr;
    }
};

SdlHost::SdlHost() : state_(std::make_unique<State>()) {}

std::unique_ptr<SdlHost> SdlHost::Open(std::string* error) {
    // X11 only: without a display SDL would quietly pick a driver that shows
    // nothing, and the program places its own windows, which needs X11.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Software presentation of our own buffers: the first frame comes
    // several times sooner than through the accelerated path.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Video alone: our timers run on the platform's own clock, and SDL's
    // timer thread would cost start-up time for nothing.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<SdlHost>(new SdlHost());
}

SdlHost::~SdlHost() {
    for (auto& [hwnd, window] : state_->windows) {
        TakeBackImage(HWND{hwnd});
        SDL_DestroyWindow(window);
    }
    for (SDL_Window* window : state_->spares) SDL_DestroyWindow(window);
    for (auto& [shape, cursor] : state_->cursors) SDL_FreeCursor(cursor);
    for (auto& [key, cursor] : state_->pictureCursors) SDL_FreeCursor(cursor);
    SDL_Quit();
}

std::vector<RECT> SdlHost::Screens() {
    std::vector<RECT> screens;
    int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) screens.push_back({r.x, r.y, r.x + r.w, r.y + r.h});
    }
    return screens;
}

DWORD SdlHost::Now() { return SDL_GetTicks(); }

bool SdlHost::WaitForInput(int timeoutMs) {
    SDL_Event e;
    int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
    while (got) {
        auto queue = [](InputEvent event) { QueueInput(std::move(event)); };
        // Positions come from the screen, not from the event's window: a
        // caption drag moves the window under the pointer, and the window's
        // place on the X server lags behind ours.
        auto pointerAt = [&] {
            int x = 0, y = 0;
            SDL_GetGlobalMouseState(&x, &y);
            POINT p{x, y};
            if (p.x != state_->lastPointer.x || p.y != state_->lastPointer.y) {
                state_->lastPointer = p;
                InputEvent move;
                move.kind = InputEvent::Kind::MouseMove;
                move.pt = p;
                queue(move);
            }
        };
        switch (e.type) {
            case SDL_MOUSEMOTION: pointerAt(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                pointerAt();
                int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                if (button < 0) break;
                InputEvent press;
                press.kind = InputEvent::Kind::MouseButton;
                press.button = button;
                press.down = e.type == SDL_MOUSEBUTTONDOWN;
                queue(press);
                break;
            }
            case SDL_MOUSEWHEEL: {
                InputEvent wheel;
                wheel.kind = InputEvent::Kind::Wheel;
                int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                wheel.delta = steps * WHEEL_DELTA;
                if (wheel.delta) queue(wheel);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int vk = VirtualKey(e.key.keysym.sym);
                if (!vk) break;
                InputEvent key;
                key.kind = InputEvent::Kind::Key;
                key.vk = vk;
                key.down = e.type == SDL_KEYDOWN;
                queue(key);
                break;
            }
            case SDL_TEXTINPUT: {
                // Alt+letter and Ctrl+letter also come as text: they are keys here.
                if (SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) break;
                InputEvent text;
                text.kind = InputEvent::Kind::Text;
                text.text = e.text.text;
                queue(text);
                break;
            }
            case SDL_WINDOWEVENT: {
                HWND hwnd = state_->Owner(e.window.windowID);
                if (!IsWindow(hwnd)) break;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // SDL replaces the window's image on the next request
                    // for it: take the pixels back while they are valid.
                    TakeBackImage(hwnd);
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    RECT r;
                    GetWindowRect(hwnd, &r);
                    Present(hwnd, TopLevelPixels(hwnd), {0, 0, r.Width(), r.Height()});
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !state_->IsPopup(hwnd)) {
                    if (GetActiveWindow() != hwnd) SetActiveWindow(hwnd);
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
                }
                break;
            }
            case SDL_QUIT: {
                // Asked to end (a signal, the session closing): close the
                // windows as the user would, so they can store what they keep.
                bool asked = false;
                for (HWND top : GetChildWindows(nullptr)) {
                    if (IsWindowVisible(top) && !state_->IsPopup(top)) {
                        PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
                        asked = true;
                    }
                }
                if (!asked) PostQuitMessage(0);
                break;
            }
            default: break;
        }
        got = SDL_PollEvent(&e);
    }
    return true;
}

void SdlHost::TopLevelChanged(HWND hwnd, const TopLevelState& state) {
    const RECT& r = state.rect;
    SDL_Window* window = state_->Find(hwnd);
    bool shown = state.visible && r.Width() > 0 && r.Height() > 0;
    if (!shown) {
        if (window) {
            if (state.minimized)
                SDL_MinimizeWindow(window);
            else
                SDL_HideWindow(window);
        }
        return;
    }
    bool popup = state.popup;
    if (popup)
        state_->popups.insert(hwnd.value);
    else
        state_->popups.erase(hwnd.value);
    if (!window) {
        if ((window = state_->TakeSpare(popup))) {
            SDL_SetWindowSize(window, r.Width(), r.Height());
            SDL_SetWindowPosition(window, r.left, r.top);
            SDL_SetWindowTitle(window, state.title.c_str());
        } else {
            Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
            // Popups are override-redirect: no window manager moves or decorates them.
            if (popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
            window = SDL_CreateWindow(state.title.c_str(), r.left, r.top, r.Width(), r.Height(), flags);
        }
        if (!window) return;
        state_->windows[hwnd.value] = window;
        state_->byId[SDL_GetWindowID(window)] = hwnd;
        LendWindowImage(hwnd, window);
    } else {
        int x, y, w, h;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        if (w != r.Width() || h != r.Height()) {
            TakeBackImage(hwnd);
            SDL_SetWindowSize(window, r.Width(), r.Height());
        }
        if (x != r.left || y != r.top) SDL_SetWindowPosition(window, r.left, r.top);
        SDL_SetWindowTitle(window, state.title.c_str());
    }
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
        // Paint before the window appears, so its first frame is complete.
        UpdateWindow(hwnd);
        SDL_ShowWindow(window);
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
        // Without a window manager a shown popup takes the keyboard; give it
        // back to the window the user is working in.
        if (popup) {
            if (SDL_Window* active = state_->Find(GetActiveWindow())) SDL_SetWindowInputFocus(active);
        } else {
            SDL_RaiseWindow(window);
        }
    }
    Present(hwnd, TopLevelPixels(hwnd), {0, 0, r.Width(), r.Height()});
}

void SdlHost::TopLevelDestroyed(HWND hwnd) {
    SDL_Window* window = state_->Find(hwnd);
    if (!window) return;
    state_->byId.erase(SDL_GetWindowID(window));
    state_->windows.erase(hwnd.value);
    state_->popups.erase(hwnd.value);
    TakeBackImage(hwnd);
    // The SDL window is hidden and kept, not destroyed. While SDL waits for
    // events it wakes itself by sending an event to its newest window over
    // a second connection to the X server; the server may take that event
    // after a destroy sent just before on the first one, and the X error
    // for the missing window ends the program (a message box, the newest
    // window, closed right after a key or click that woke the wait).
    SDL_HideWindow(window);
    SDL_SetWindowTitle(window, "");
    state_->spares.push_back(window);
}

void SdlHost::LendWindowImage(HWND hwnd, SDL_Window* window) {
    // SDL makes a new image when it next hands one out after the window's
    // size changed, and frees the old one: take the pixels back first.
    auto lent = state_->lentSizes.find(hwnd.value);
    if (lent != state_->lentSizes.end()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (lent->second == std::pair{w, h}) return;
        TakeBackImage(hwnd);
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen || !SameLayout(screen)) return;
    LendBackBuffer(hwnd, static_cast<uint8_t*>(screen->pixels), screen->pitch, screen->w, screen->h);
    state_->lentSizes[hwnd.value] = {screen->w, screen->h};
}

void SdlHost::TakeBackImage(HWND hwnd) {
    if (state_->lentSizes.erase(hwnd.value)) RevokeBackBuffer(hwnd);
}

void SdlHost::Present(HWND hwnd, const PixelView& pixels, const RECT& area) {
    SDL_Window* window = state_->Find(hwnd);
    if (!window) return;
    // After a size change SDL makes a new image here; the back buffer moves
    // into it when it can, and is copied otherwise.
    LendWindowImage(hwnd, window);
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen) return;
    // Lending just now may have moved the pixels into the window's image.
    PixelView buffer = pixels;
    if (buffer.bits != screen->pixels) buffer = TopLevelPixels(hwnd);
    if (!buffer) return;
    RECT bounds{0, 0, std::min(buffer.width, screen->w), std::min(buffer.height, screen->h)};
    RECT r;
    if (!IntersectRect(&r, &area, &bounds)) return;
    if (buffer.bits != screen->pixels) {
        SDL_LockSurface(screen);
        bool sameLayout = SameLayout(screen);
        for (int y = r.top; y < r.bottom; ++y) {
            auto* out = static_cast<uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(y) * screen->pitch;
            const uint8_t* in = buffer.bits + static_cast<ptrdiff_t>(y) * buffer.stride + r.left * 4;
            if (sameLayout) {
                std::memcpy(out + r.left * 4, in, static_cast<size_t>(r.Width()) * 4);
                continue;
            }
            for (int x = r.left; x < r.right; ++x) {
                const uint8_t* p = in + (x - r.left) * 4;
                Uint32 pixel = SDL_MapRGB(screen->format, p[2], p[1], p[0]);
                std::memcpy(out + x * screen->format->BytesPerPixel, &pixel, screen->format->BytesPerPixel);
            }
        }
        SDL_UnlockSurface(screen);
    }
    SDL_Rect changed{r.left, r.top, r.Width(), r.Height()};
    SDL_UpdateWindowSurfaceRects(window, &changed, 1);
}

void SdlHost::SetCursorShape(CursorShape shape) {
    SDL_Cursor*& cursor = state_->cursors[static_cast<int>(shape)];
    if (!cursor) {
        for (const auto& c : kCursors)
            if (c.shape == shape) cursor = SDL_CreateSystemCursor(c.sdl);
    }
    if (!cursor) return;
    state_->ShowCursorAgain();
    SDL_SetCursor(cursor);
}

void SdlHost::SetCursorPicture(const CursorPicture* picture) {
    if (!picture) {
        SDL_ShowCursor(SDL_DISABLE);
        state_->cursorHidden = true;
        return;
    }
    SDL_Cursor*& cursor = state_->pictureCursors[picture->id];
    if (!cursor) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!image) return;
        for (int y = 0; y < picture->height; ++y)
            std::memcpy(static_cast<uint8_t*>(image->pixels) + y * image->pitch,
                        picture->argb.data() + static_cast<size_t>(y) * picture->width,
                        static_cast<size_t>(picture->width) * 4);
        cursor = SDL_CreateColorCursor(image, picture->hotspot.x, picture->hotspot.y);
        SDL_FreeSurface(image);
        if (!cursor) return;
    }
    state_->ShowCursorAgain();
    SDL_SetCursor(cursor);
}

bool SdlHost::GlobalPointer(POINT* screen, bool* leftDown) {
    int x = 0, y = 0;
    Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
    if (screen) *screen = {x, y};
    if (leftDown) *leftDown = (buttons & SDL_BUTTON_LMASK) != 0;
    return true;
}

void SdlHost::WarpPointer(POINT screen) { SDL_WarpMouseGlobal(screen.x, screen.y); }

void SdlHost::SetMouseCapture(bool captured) { SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE); }

std::string SdlHost::ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void SdlHost::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace plat
