/* The floor for a folder scan: list the folder, then open, stat, read and
   close every entry, without checksumming. It reads what fstat reports with
   as few read calls as it can (one for a small file), the way zelvani-scan
   does, so the difference between the two is the cost of checksumming,
   identifying, ordering and printing. */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: floor FOLDER\n");
        return 2;
    }
    DIR* d = opendir(argv[1]);
    if (!d)
        return 1;
    static char buf[1 << 20];
    unsigned long long total = 0, files = 0;
    struct dirent* e;
    while ((e = readdir(d)) != NULL) {
        if (e->d_name[0] == '.')
            continue;
        int fd = openat(dirfd(d), e->d_name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            unsigned long long left = (unsigned long long)st.st_size;
            while (left > 0) {
                size_t want = left < sizeof buf ? (size_t)left : sizeof buf;
                ssize_t n = read(fd, buf, want);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                total += (unsigned long long)n;
                left -= (unsigned long long)n;
            }
            ++files;
        }
        close(fd);
    }
    closedir(d);
    printf("%llu files, %llu bytes\n", files, total);
    return 0;
}
