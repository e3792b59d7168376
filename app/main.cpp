// tabulon: turns a controller's stored data into CSV files.
#include "app/tabulon_app.h"

int main() {
    theApp.InitInstance();
    theApp.EndProcess();
}
