// The host of the test programs' precompiled header: only the header is used.
int main() {
    return 0;
}
