#include "panels/panellayout.h"

void AdjustLayoutFor640() {}
void AdjustLayoutFor800() {}
void AdjustLayoutFor1024() {}
void LayoutPanelsForResolution() {}
void FramePanel() {}
