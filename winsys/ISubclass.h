// The interface of an object that sees window messages through MSubclass,
// and the registry of live clients that the dispatcher consults before it
// calls a stored client identity.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

// How the window's previous procedure takes part in a dispatched message.
// Any other value acts as ResponseConsume.
enum MessageResponse : int32_t {
    ResponseConsume = 0,        // not called; the client's result is the result
    ResponseDefaultAfter = 1,   // called after the clients; its result is the result
    ResponseDefaultBefore = 2,  // called just before the first-attached client
};

class ISubclass {
  public:
    virtual ~ISubclass();

    // MsgResponse (get): the mode for the message being dispatched now, which
    // the client learns from MSubclass::CurrentMessage().
    virtual MessageResponse MsgResponse() { return ResponseConsume; }
    // MsgResponse (let): kept for the interface's shape; the dispatcher never
    // calls it.
    virtual void LetMsgResponse(MessageResponse) {}
    virtual plat::LRESULT WindowProc(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
        return 0;
    }

    // The value the routing tables store for this client. Identities are
    // never reused, so a stale table entry can never reach a newer object
    // that happens to live at the same address.
    plat::LONG_PTR Identity() const { return identity_; }

    // The live client with this identity, or nullptr once it is destroyed.
    static ISubclass* FromIdentity(plat::LONG_PTR identity);

  protected:
    ISubclass();
    ISubclass(const ISubclass&);
    ISubclass& operator=(const ISubclass&) { return *this; }  // keeps its own identity

  private:
    plat::LONG_PTR identity_;
};
