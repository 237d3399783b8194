#include "driver/run.h"

int main(int argc, char** argv) { return kestrel::RunKestrelProcess(argc, argv); }
