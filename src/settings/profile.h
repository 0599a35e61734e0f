#pragma once
// The two settings profiles: the program-folder profile ("settings" and "backup" beside the
// program) and the CD profile under the data folder, chosen by UsingCdSettings.

#include <QString>

class Paths;
struct State;

struct ProfileFolders {
  QString settings;
  QString backup;
};

// The folders of the profile in use. With the program-folder profile and no program folder
// known, both are empty, so nothing is touched.
ProfileFolders profileFolders(const State& state, const Paths& paths);
