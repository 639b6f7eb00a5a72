#include "platform/host/headless/HeadlessHost.h"

namespace plat {

bool HeadlessHost::WaitForInput(int /*timeoutMs*/) {
    // Nothing arrives by itself here; a test may feed a waiting modal loop.
    return idle_ ? idle_() : false;
}

}  // namespace plat
