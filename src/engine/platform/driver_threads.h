#pragma once
// The drawing threads of a software GL driver (Mesa's llvmpipe names them "llvmpipe-0",
// "llvmpipe-1", ...), spread one to a core of the cores the game may run on. Left to the
// scheduler, both threads of a two-core run are often woken on the same core while the other
// sits idle, and that frame takes twice as long: about one frame in six, 19-33 ms against a median
// of 10-11 ms. Spread, the frames stay within a few ms of the median. With many cores the
// scheduler does better by itself (below). Likely why: pinned, one drawing thread always has the
// game's own thread on its core, which goes on preparing the frame while they draw, none can leave
// a core that another program is busy on, and a picture waits for its slowest thread. So the
// threads are spread only on a few cores. A hardware driver has no such threads and is left alone.
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The N of a thread named "llvmpipe-N"; nothing for any other name.
std::optional<int> softwareDrawingThreadIndex(std::string_view threadName);

// The core for drawing thread `index`: the threads go round the allowed cores in order. -1
// when no core is allowed.
int coreForDrawingThread(int index, const std::vector<int>& allowedCores);

// Whether drawing threads are pinned when the game may run on `allowedCores` cores: from two
// to kMostCoresToSpread. Measured on llvmpipe, the match's frames pinned against not: two cores
// p99 15-19 ms against 27-32 ms; four, faster pinned in four runs of five; eight, the same;
// fifteen, a median 2-13% slower pinned.
inline constexpr int kMostCoresToSpread = 4;
bool spreadsDrawingThreadsOver(int allowedCores);

// Pins each drawing thread of the process to its core and returns how many it pinned; 0 where
// there are none, where spreadsDrawingThreadsOver says no, or off Linux.
int spreadSoftwareDrawingThreads();

}  // namespace engine
