#pragma once
// The start-up case's child mode: gw_bench starts itself again to time the program's start in a fresh
// process, from the moment the process was started to the main window painted on screen, and the start
// of a bare Qt window timed the same way.
namespace bench_startup {

// Whether this process is such a child (its environment says so).
bool IsChild();

// Runs the program's start as its main() does, clicks the splash as soon as it is painted instead of
// waiting its 5 seconds, and writes the milliseconds from the process's start to the main window's
// first paint on the standard output; or, for the bare start, shows a small empty window and writes the
// milliseconds to its first paint. Returns the process's exit code.
int RunChild(int argc, char** argv);

} // namespace bench_startup
