#pragma once
#include <map>
#include <string>

// The player's connection secrets (chat bot, replay upload), kept apart from
// the settings in "credentials" in the user folder: one "name=value" a line,
// '#' starts a comment. The file must be private to its owner (mode 0600);
// a file others can read is refused. Values are never logged.
class Credentials {
  public:
    // Reads <folder>credentials. A missing file is no error (nothing set).
    // Returns false when the file exists but was refused or unreadable.
    bool load(const std::string& folder);
    // The value of a name, or "" when it is not set.
    std::string get(const std::string& name) const;

  private:
    std::map<std::string, std::string> values;
};
