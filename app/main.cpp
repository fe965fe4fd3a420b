/*
 * Hands the arguments to the app and returns its exit code.
 */
#include "app/shardkeep_app.h"

int main(int argc, char** argv) { return app::ShardkeepApp::Run(argc, argv); }
