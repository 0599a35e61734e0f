#include "app/idleloop.h"

#include <QCoreApplication>

#include "app/program.h"
#include "index/thumbnailbuilder.h"

// Never a busy loop: with nothing to make, the next round waits for an event (the mouse
// poller's timer brings one ten times a second); while a picture is decoded on its worker,
// the events flow as usual and its result arrives as one of them.
void RunIdleLoop(Program& program) {
  while (program.anyWindowOpen()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!program.anyWindowOpen()) break;
    program.thumbnailBuilder->RunIdlePass();
  }
}
