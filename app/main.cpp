// tabulon: turns a controller's stored data into CSV files.
#include "app/program_arguments.h"
#include "app/tabulon_app.h"
#include "platform/command_line.h"
#include "platform/memory_advice.h"
#include "platform/signals.h"

int main(int argc, char** argv) {
    // Before any thread: under an address-space limit the heap's memory
    // serves the run, not reservations.
    platform::FitHeapToAddressLimit();
    // From the first line on: a reader of standard output or error that has
    // gone takes no line, and the program still ends with its result.
    platform::IgnoreGoneReaders();
    // Before anything of the start: an argument never starts a run.
    AnswerArguments(platform::CommandLineArguments(argc, argv));
    theApp.InitInstance();
    theApp.EndProcess();
}
