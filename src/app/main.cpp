/*
 * Hands the command line to ds::app::Main and returns its exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return ds::app::Main(argc, argv); }
