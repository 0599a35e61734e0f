#pragma once
// The factory default settings files: name and exact content.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

std::vector<std::pair<QString, QByteArray>> factoryDefaultFiles();
