#pragma once

#include <QString>

// The installed program's package name and build number, which phones compare
// with the latest published version.
struct AppVersion {
    QString packageName;
    QString buildNumber;

    static AppVersion installed();
    static void setForTests(const AppVersion& version);
    static void resetForTests();  // the installed one again
};
