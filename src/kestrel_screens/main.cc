/*
 * Passes the command line on and returns the run's exit code.
 */
#include "kestrel_screens/screens_run.h"

int main(int argc, char** argv) { return kestrel::screens::RunScreensProcess(argc, argv); }
