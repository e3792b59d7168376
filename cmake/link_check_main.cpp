// The entry of a layer's link check: the layer's whole archive is linked
// into it with only the layers below, so a call up the layers fails the link.
int main() {
    return 0;
}
