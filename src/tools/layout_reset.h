// The layout reset tool: the layout settings file back to its 51 default bytes.
#pragma once

namespace bk::tools {

// Rewrites "BkList\SizePos.txt" (relative to the current directory) with the defaults.
// False when it could not be written (for example without the data folder); nothing else
// changes then.
bool run_layout_reset();

}  // namespace bk::tools
