// Must not compile where warnings are errors: its unused variable warns (the
// layers test builds this and expects the build to stop there).
int main()
{
    int unused = 0;
    return 0;
}
