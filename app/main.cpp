// tabulon: turns a controller's stored data into CSV files.
int main() {
    return 0;
}
