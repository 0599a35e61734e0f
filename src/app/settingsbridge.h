/*
 * Lets start-up call the settings steps by name on a Program; only CreateDataFolders,
 * ChooseSettingsLocation and ReadTransOptionsFile have bodies that act.
 */
#pragma once
// The settings operations start-up calls, in one place.

class Program;

class SettingsBridge {
 public:
  explicit SettingsBridge(Program& program) : p_(program) {}

  void CreateDataFolders();
  void ChooseSettingsLocation();
  void BackUpSettings() {}
  void WriteFactoryDefaults() {}
  void ApplyGlobalDefaults() {}
  void ReadStartupFolderFile() {}
  void ApplyStartupFolderChoice() {}
  void ReadNoStretchFile() {}
  void ReadSurroundColourFile() {}
  void ReadBorderColourFile() {}
  void ReadHidePathFile() {}
  void ReadTransOptionsFile();
  void ReadExitOptionsFile() {}

 private:
  // Referenced, not owned: the program must outlive the bridge.
  Program& p_;
};
