#pragma once
// The drawing threads of a software GL driver (Mesa's llvmpipe names them "llvmpipe-0",
// "llvmpipe-1", ...), spread one to a core of the cores the game may run on. Left to the
// scheduler, both threads of a two-core run are often woken on the same core while the other
// sits idle, and that frame takes twice as long: about one frame in six, 19-33 ms against a median
// of 10-11 ms. Spread, the frames stay within a few ms of the median. A hardware driver has no such
// threads and is left alone.
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The N of a thread named "llvmpipe-N"; nothing for any other name.
std::optional<int> softwareDrawingThreadIndex(std::string_view threadName);

// The core for drawing thread `index`: the threads go round the allowed cores in order. -1
// when no core is allowed.
int coreForDrawingThread(int index, const std::vector<int>& allowedCores);

// Pins each drawing thread of the process to its core and returns how many it pinned; 0 where
// there are none, where fewer than two cores are allowed, or off Linux.
int spreadSoftwareDrawingThreads();

}  // namespace engine
