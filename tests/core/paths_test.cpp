/*
 * Checks that Paths takes the data folder from XDG_DATA_HOME only when that value is absolute, and
 * otherwise from HOME's .local/share. EnvironmentValue guards each variable for one scope: HOME
 * for the whole test and XDG_DATA_HOME for one case, each put back as it was.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>

namespace {

// Sets or unsets an environment variable for one scope, then puts it back.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, std::optional<QByteArray> value) : name_(name) {
    // Only a set variable is saved, so one that was unset before is unset again afterwards, not
    // left set to an empty value.
    if (qEnvironmentVariableIsSet(name)) saved_ = qgetenv(name);
    value ? qputenv(name, *value) : qunsetenv(name);
  }
  ~EnvironmentValue() { saved_ ? qputenv(name_, *saved_) : qunsetenv(name_); }

 private:
  const char* name_;
  std::optional<QByteArray> saved_;
};

}  // namespace

TEST(Paths, DataHomeFromTheEnvironmentOnlyWhenAbsolute) {
  const EnvironmentValue home("HOME", "/home/viewer");
  struct Case {
    std::optional<QByteArray> xdgDataHome;
    const char* dataFolder;
  };
  const Case cases[] = {
      {"/data/share", "/data/share/quorvex/kavel"},
      {std::nullopt, "/home/viewer/.local/share/quorvex/kavel"},
      {"", "/home/viewer/.local/share/quorvex/kavel"},
      {"relative/share", "/home/viewer/.local/share/quorvex/kavel"},  // ignored, as XDG says
      {"./share", "/home/viewer/.local/share/quorvex/kavel"},
  };
  for (const Case& c : cases) {
    const EnvironmentValue dataHome("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(Paths::fromEnvironment().dataFolder(), c.dataFolder)
        << (c.xdgDataHome ? c.xdgDataHome->constData() : "(unset)");
  }
}
