// The Windows message pump for the engine's seam.
#pragma once

namespace bk::engine {

// Takes at most one pending message of the calling thread (PeekMessageA with PM_REMOVE),
// translates and dispatches it. Returns whether there was one. Usable as a MessagePump.
bool dispatch_one_message();

}  // namespace bk::engine
