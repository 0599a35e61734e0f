/*
 * Drains the background writes, flushes stdio, then leaves via _exit.
 */
#include "desktop/processend.h"

#include <unistd.h>

#include <cstdio>

#include "files/backgroundwrite.h"

void endProcessAfterWrites(int status) {
  finishBackgroundWrites();
  std::fflush(nullptr);
  _exit(status);
}
