#pragma once
// Photo-like test pictures for the benchmarks, made once per run in a temporary folder:
// smooth gradients with fine noise, so JPEG decoding costs what it costs on real photos.

#include <QString>

// Writes a W x H JPEG (baseline or progressive) to path unless it exists; returns path.
QString makeBenchPhoto(const QString& folder, int width, int height, bool progressive);
