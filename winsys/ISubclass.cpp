// The registry of live ISubclass objects.
#include "winsys/ISubclass.h"

#include <unordered_map>

namespace {

struct Registry {
    plat::LONG_PTR next = 0;
    std::unordered_map<plat::LONG_PTR, ISubclass*> live;
};

// Never destroyed, so clients that outlive static destruction still find it.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

plat::LONG_PTR Enrol(ISubclass* client) {
    Registry& r = TheRegistry();
    plat::LONG_PTR identity = ++r.next;
    r.live.emplace(identity, client);
    return identity;
}

}  // namespace

ISubclass::ISubclass() : identity_(Enrol(this)) {}

ISubclass::ISubclass(const ISubclass&) : identity_(Enrol(this)) {}

ISubclass::~ISubclass() {
    TheRegistry().live.erase(identity_);
}

ISubclass* ISubclass::FromIdentity(plat::LONG_PTR identity) {
    const Registry& r = TheRegistry();
    auto it = r.live.find(identity);
    return it == r.live.end() ? nullptr : it->second;
}
