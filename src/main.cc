/*
 * Hands the command line to the run driver and returns its exit code.
 */
#include "driver/run_driver.h"

int main(int argc, char** argv) { return kestrel::RunKestrelProcess(argc, argv); }
