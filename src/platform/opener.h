#pragma once

#include <QString>
#include <QUrl>

// Hands addresses and files to the desktop: the default browser, the default
// application of a file type.
class Opener {
public:
    virtual ~Opener() = default;
    virtual bool canOpenUrl(const QUrl& url) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool openFile(const QString& path, const QString& mimeType) = 0;

    static Opener& instance();
    static void setInstance(Opener* opener);  // tests; not owned
};

// Asks whether the address can be opened, then opens it in the external
// browser. When it cannot, the user sees nothing and `failurePrefix` followed
// by the address goes to the diagnostic log.
bool launchAddress(const QString& address,
                   const QString& failurePrefix = QStringLiteral("Could not launch "));
