// The start-up drive probe of the programs that run backups.
#pragma once

namespace bk::engine {

// True when some drive root A:\ to Z:\ answers a free-space query (asked in that order,
// stopping at the first). Without one, every free-space and drive-presence check is skipped.
bool probe_free_space_queries();

}  // namespace bk::engine
