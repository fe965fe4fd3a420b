#pragma once
// The shardkeep executable: reads the command line, checks the game's data, and runs the game
// headless (or, once the window frontend is built, in a window).

namespace app {

class ShardkeepApp {
 public:
  static int Run(int argc, char** argv);
};

}  // namespace app
