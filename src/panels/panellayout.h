#pragma once
// The flap panels' frames and their layout for each standard screen. The panels' contents
// come with their own classes; until then there is nothing to move or frame.

void AdjustLayoutFor640();
void AdjustLayoutFor800();
void AdjustLayoutFor1024();
void LayoutPanelsForResolution();
void FramePanel();
