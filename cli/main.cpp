// Placeholder until the scanner lands.
int main() { return 0; }
