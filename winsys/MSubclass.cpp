// The subclassing tables and the shared dispatcher.
#include "winsys/MSubclass.h"

#include <charconv>
#include <cstdint>

#include "platform/shell/ErrObject.h"
#include "platform/win/Win.h"

using namespace plat;

namespace MSubclass {
namespace {

UINT g_currentMessage = 0;
// Result of the most recent property write (1 = written).
BOOL g_lastWrite = 1;

std::function<void(const std::string&)>& TraceSink() {
    static auto* sink = new std::function<void(const std::string&)>;
    return *sink;
}

void Trace(const std::string& text) {
    if (auto& sink = TraceSink()) sink(text);
}

// Property names are built in a small buffer: the usual ones fit the
// string's inline storage, so a lookup allocates nothing.
constexpr size_t kNameMax = 40;

char* Put(char* p, int32_t v) {
    return std::to_chars(p, p + 12, v).ptr;
}

int32_t Signed(UINT msg) {
    return static_cast<int32_t>(msg);
}

std::string PrevProcName(HWND hwnd) {
    char buf[kNameMax];
    return std::string(buf, Put(buf, hwnd.value));
}
std::string AttachCountName(HWND hwnd) {
    char buf[kNameMax];
    char* p = Put(buf, hwnd.value);
    *p++ = 'C';
    return std::string(buf, p);
}
std::string ClientCountName(HWND hwnd, UINT msg) {
    char buf[kNameMax];
    char* p = buf;
    *p++ = 'C';
    p = Put(p, Signed(msg));
    *p++ = '#';
    return std::string(buf, Put(p, hwnd.value));
}
std::string ClientName(HWND hwnd, UINT msg, int32_t index) {
    char buf[kNameMax];
    char* p = Put(buf, index);
    *p++ = '#';
    p = Put(p, Signed(msg));
    *p++ = '#';
    return std::string(buf, Put(p, hwnd.value));
}

std::string Hex(uint64_t v) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, v, 16).ptr;
    for (char* p = buf; p != end; ++p)
        if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    return std::string(buf, end);
}
std::string Hex(HWND hwnd) {
    return Hex(static_cast<uint32_t>(hwnd.value));
}
std::string Hex(LONG_PTR v) {
    return Hex(static_cast<uint64_t>(static_cast<uintptr_t>(v)));
}

// A write of 0 removes the property.
void WriteProp(HWND hwnd, const std::string& name, LONG_PTR value) {
    g_lastWrite = 1;
    if (value == 0)
        RemoveProp(hwnd, name);
    else
        g_lastWrite = SetProp(hwnd, name, value);
}

LONG_PTR ReadProp(HWND hwnd, const std::string& name) {
    return GetProp(hwnd, name);
}

// The four table writes, each with its trace line.
void WriteAttachCount(HWND hwnd, LONG_PTR count) {
    Trace("Changed message count for " + Hex(hwnd) + " to " + std::to_string(count));
    WriteProp(hwnd, AttachCountName(hwnd), count);
}
void WritePrevProc(HWND hwnd, LONG_PTR address) {
    Trace("Changed Window Proc for " + Hex(hwnd) + " to " + Hex(address));
    WriteProp(hwnd, PrevProcName(hwnd), address);
}
void WriteClientCount(HWND hwnd, UINT msg, LONG_PTR count) {
    Trace("Changed message count for " + Hex(hwnd) + " Message " + std::to_string(Signed(msg)) +
          " to " + std::to_string(count));
    WriteProp(hwnd, ClientCountName(hwnd, msg), count);
}
void WriteClient(HWND hwnd, UINT msg, int32_t index, LONG_PTR identity) {
    Trace("Changed message class for " + Hex(hwnd) + " Message " + std::to_string(Signed(msg)) +
          " Index " + std::to_string(index) + " to " + Hex(identity));
    WriteProp(hwnd, ClientName(hwnd, msg, index), identity);
}

bool Written() {
    return g_lastWrite != 0;
}

bool OwnedHere(HWND hwnd) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    return process == GetCurrentProcessId();
}

[[noreturn]] void Raise(int32_t code, const char* text) {
    RaiseError(code, "WindowProc", text);
}

LRESULT Dispatcher(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

LONG_PTR DispatcherAddress() {
    return reinterpret_cast<LONG_PTR>(&Dispatcher);
}

// Takes the window off the dispatcher: the previous procedure goes back and
// the window-wide properties go; per-message tables stay.
void Unsubclass(HWND hwnd, LONG_PTR old) {
    if (old != 0) SetWindowLong(hwnd, GWL_WNDPROC, old);
    WritePrevProc(hwnd, 0);
}

LRESULT Dispatcher(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // 1. Without a stored previous procedure there is nothing to route.
    LONG_PTR old = ReadProp(hwnd, PrevProcName(hwnd));
    if (old == 0) return 0;

    // 2. A message nobody asked for goes straight through; on WM_DESTROY the
    //    window is unsubclassed first so nothing is left pointing here.
    auto n = static_cast<int32_t>(ReadProp(hwnd, ClientCountName(hwnd, msg)));
    if (n <= 0) {
        if (msg == WM_DESTROY && ReadProp(hwnd, AttachCountName(hwnd)) > 0) {
            Unsubclass(hwnd, old);
            WriteAttachCount(hwnd, 0);
        }
        return CallWindowProc(old, hwnd, msg, wParam, lParam);
    }

    // 3. Newest attachment first. Each stored identity is looked up again
    //    right before every call: any call may destroy any client, and an
    //    entry whose client is gone is passed over.
    bool called = false;
    LRESULT result = 0;
    LONG_PTR lastVisited = 0;
    for (int32_t i = n; i >= 1; --i) {
        LONG_PTR identity = ReadProp(hwnd, ClientName(hwnd, msg, i));
        if (identity == 0) continue;
        ISubclass* client = ISubclass::FromIdentity(identity);
        if (!client) continue;
        g_currentMessage = msg;
        if (i == 1 && client->MsgResponse() == ResponseDefaultBefore && !called) {
            result = CallWindowProc(old, hwnd, msg, wParam, lParam);
            called = true;
            client = ISubclass::FromIdentity(identity);
            if (!client) continue;
        }
        g_currentMessage = msg;
        result = client->WindowProc(hwnd, msg, wParam, lParam);
        lastVisited = identity;
    }

    // 4. The last client visited decides whether the previous procedure runs
    //    afterwards, provided it survived its own call. When every entry
    //    belonged to a client that is gone, the message is treated as one
    //    without clients.
    if (called) return result;
    if (lastVisited == 0) return CallWindowProc(old, hwnd, msg, wParam, lParam);
    if (ISubclass* client = ISubclass::FromIdentity(lastVisited)) {
        g_currentMessage = msg;
        if (client->MsgResponse() == ResponseDefaultAfter)
            result = CallWindowProc(old, hwnd, msg, wParam, lParam);
    }
    return result;
}

}  // namespace

void AttachMessage(ISubclass& iwp, HWND hwnd, UINT iMsg) {
    // 1. Only a live window of this process can be subclassed.
    if (!IsWindow(hwnd)) Raise(13083, "Invalid window");
    if (!OwnedHere(hwnd)) Raise(13084, "Can't modify external window");

    // 2. A client takes a message of a window once.
    const LONG_PTR identity = iwp.Identity();
    auto n = static_cast<int32_t>(ReadProp(hwnd, ClientCountName(hwnd, iMsg)));
    for (int32_t i = 1; i <= n; ++i)
        if (ReadProp(hwnd, ClientName(hwnd, iMsg, i)) == identity)
            Raise(13082, "Message already handled by another class");

    // 3. Append the client to the message's list.
    WriteClientCount(hwnd, iMsg, n + 1);
    if (!Written()) RaiseInvalidProcedureCall();
    WriteClient(hwnd, iMsg, n + 1, identity);
    if (!Written()) {
        WriteClientCount(hwnd, iMsg, n);
        RaiseInvalidProcedureCall();
    }
    auto undoEntry = [&] {
        WriteClient(hwnd, iMsg, n + 1, 0);
        WriteClientCount(hwnd, iMsg, n);
    };

    // 4. The first attachment on the window installs the dispatcher and keeps
    //    the procedure it replaced.
    const LONG_PTR attachments = ReadProp(hwnd, AttachCountName(hwnd));
    if (attachments == 0) {
        LONG_PTR old = SetWindowLong(hwnd, GWL_WNDPROC, DispatcherAddress());
        if (old == 0) {
            undoEntry();
            Raise(13081, "Can't subclass window");
        }
        WritePrevProc(hwnd, old);
        if (!Written()) {
            SetWindowLong(hwnd, GWL_WNDPROC, old);
            undoEntry();
            RaiseInvalidProcedureCall();
        }
    }

    // 5. Count the attachment. If that fails on a window this call has just
    //    subclassed, the subclassing is undone too.
    WriteAttachCount(hwnd, attachments + 1);
    if (!Written()) {
        undoEntry();
        if (ReadProp(hwnd, AttachCountName(hwnd)) == 0) {
            LONG_PTR old = ReadProp(hwnd, PrevProcName(hwnd));
            if (old != 0) Unsubclass(hwnd, old);
        }
        RaiseInvalidProcedureCall();
    }
}

void DetachMessage(ISubclass& iwp, HWND hwnd, UINT iMsg) {
    // 1. Anything not attached is ignored.
    if (!IsWindow(hwnd) || !OwnedHere(hwnd)) return;
    auto n = static_cast<int32_t>(ReadProp(hwnd, ClientCountName(hwnd, iMsg)));
    if (n <= 0) return;
    const LONG_PTR identity = iwp.Identity();
    int32_t index = 0;
    for (int32_t i = 1; i <= n && index == 0; ++i)
        if (ReadProp(hwnd, ClientName(hwnd, iMsg, i)) == identity) index = i;
    if (index == 0) return;

    // 2. Close the gap so entries stay packed in order of attachment.
    for (int32_t j = index; j < n; ++j)
        WriteClient(hwnd, iMsg, j, ReadProp(hwnd, ClientName(hwnd, iMsg, j + 1)));
    WriteClient(hwnd, iMsg, n, 0);
    WriteClientCount(hwnd, iMsg, n - 1);

    // 3. The last attachment on the window gives the old procedure back.
    const LONG_PTR attachments = ReadProp(hwnd, AttachCountName(hwnd));
    if (attachments == 1) Unsubclass(hwnd, ReadProp(hwnd, PrevProcName(hwnd)));
    WriteAttachCount(hwnd, attachments - 1);
}

UINT CurrentMessage() {
    return g_currentMessage;
}

LRESULT CallOldWindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) {
    LONG_PTR old = ReadProp(hwnd, PrevProcName(hwnd));
    if (old == 0) return 0;
    return CallWindowProc(old, hwnd, iMsg, wParam, lParam);
}

void SetTraceSink(std::function<void(const std::string&)> sink) {
    TraceSink() = std::move(sink);
}

}  // namespace MSubclass
