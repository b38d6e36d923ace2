// A program that crashes as it starts, writing through a null pointer: what
// tools/play.sh meets when the engine or the project writer crashes.
int main()
{
    // Volatile both, so that the compiler can neither see the null nor leave
    // the write out.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
