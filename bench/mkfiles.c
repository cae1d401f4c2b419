/* Makes COUNT files of MIN..MAX bytes of pseudo-random content in FOLDER,
   named rom00000.bin, rom00001.bin, ... Deterministic for a given seed. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: mkfiles FOLDER COUNT MIN MAX\n");
        return 2;
    }
    const char* folder = argv[1];
    long count = atol(argv[2]), min = atol(argv[3]), max = atol(argv[4]);
    static unsigned char buf[1 << 20];
    unsigned long long x = 88172645463325252ULL;
    for (long i = 0; i < count; ++i) {
        /* One generator supplies both sizes and contents, so a file's bytes depend on all the
           files made before it; changing MIN or MAX changes the contents too. */
        x ^= x << 13; x ^= x >> 7; x ^= x << 17;
        /* Both ends are included: with MIN 10 and MAX 20 the remainder of 11 is 0 to 10, giving 10
           to 20 bytes. */
        long size = min + (long)(x % (unsigned long long)(max - min + 1));
        for (long k = 0; k < size; ++k) {
            x ^= x << 13; x ^= x >> 7; x ^= x << 17;
            buf[k] = (unsigned char)x;
        }
        char name[4096];
        snprintf(name, sizeof name, "%s/rom%05ld.bin", folder, i);
        int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        /* A short write counts as a failure too. The run stops at the first one and leaves the
           files already made in place. */
        if (fd < 0 || write(fd, buf, (size_t)size) != size) {
            perror(name);
            return 1;
        }
        close(fd);
    }
    return 0;
}
