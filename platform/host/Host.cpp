#include "platform/host/Host.h"

#include "platform/host/HeadlessHost.h"

namespace plat {

namespace {
Host* g_host = nullptr;
}  // namespace

Host& CurrentHost() {
    if (!g_host) {
        static HeadlessHost fallback;
        g_host = &fallback;
    }
    return *g_host;
}

void SetHost(Host* host) { g_host = host; }

}  // namespace plat
