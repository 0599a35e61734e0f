/*
 * Flushes background writes and stdio buffers, then ends the process with _exit.
 */
#include "platform/processend.h"

#include <unistd.h>

#include <cstdio>

#include "platform/backgroundwrite.h"

void endProcessAfterWrites(int status) {
  finishBackgroundWrites();
  std::fflush(nullptr);
  _exit(status);
}
