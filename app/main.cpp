// tabulon: turns a controller's stored data into CSV files.
#include "app/tabulon_app.h"
#include "platform/heap.h"

int main() {
    platform::TuneHeapForBulkWork();
    theApp.InitInstance();
    theApp.EndProcess();
}
