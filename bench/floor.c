/* The floor for a folder scan: list the folder, then open, stat, read and
   close every entry, without checksumming. Whatever zelvani-scan does beyond
   this is the cost of identification and output. */
#include <dirent.h>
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
            ssize_t n;
            while ((n = read(fd, buf, sizeof buf)) > 0)
                total += (unsigned long long)n;
            ++files;
        }
        close(fd);
    }
    closedir(d);
    printf("%llu files, %llu bytes\n", files, total);
    return 0;
}
