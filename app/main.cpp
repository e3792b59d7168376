// tabulon: turns a controller's stored data into CSV files.
#include "app/program_arguments.h"
#include "app/tabulon_app.h"
#include "platform/command_line.h"

int main(int argc, char** argv) {
    // Before anything of the start: an argument never starts a run.
    AnswerArguments(platform::CommandLineArguments(argc, argv));
    theApp.InitInstance();
    theApp.EndProcess();
}
