// Fixture for the POSIX header check: must be found.
#pragma once
#include <string>
  #  include <sys/stat.h>
