#pragma once
// The caption's text colour, derived from the strip's back colour so the path stays readable.
// Colour values have red in the low byte and blue in the high byte.

int captionTextColour(int backColourValue);
