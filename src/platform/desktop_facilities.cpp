// Desktop implementations of the phone facilities: a desktop has no push
// messaging, no background task and no local notifications, and grants every
// permission. Tests replace them with fakes through setInstance.
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>

#include "platform/background_tasks.h"
#include "platform/local_notifications.h"
#include "platform/opener.h"
#include "platform/permissions.h"
#include "platform/push_messaging.h"

namespace {

class DesktopPushMessaging final : public PushMessaging {
public:
    // Initialising and asking permission finish at once. There is never a launch message or a
    // token.
    QCoro::Task<void> initialize() override { co_return; }
    QCoro::Task<void> requestPermission() override { co_return; }
    QCoro::Task<std::optional<PushMessage>> initialMessage() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> token() override { co_return std::nullopt; }
};

class DesktopBackgroundTasks final : public BackgroundTasks {
public:
    // Dispatchers and periodic tasks are accepted and dropped, so nothing ever runs in the
    // background.
    void initialize(Dispatcher, bool) override {}
    void registerPeriodicTask(const QString&, const QString&, int, int) override {}
};

class DesktopLocalNotifications final : public LocalNotifications {
public:
    // Setup reports success, but show reports false because nothing is displayed.
    QCoro::Task<bool> initialize(NotificationChannel, bool) override { co_return true; }
    QCoro::Task<bool> show(LocalNotification) override { co_return false; }
};

class DesktopOpener final : public Opener {
public:
    // Only a valid http or https URL with a host passes. A file URL, or an http URL with an empty
    // host, is refused.
    bool canOpenUrl(const QUrl& url) override {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && !url.host().isEmpty() &&
               (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    }
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    // A missing path returns false without asking the desktop. The second argument is ignored.
    bool openFile(const QString& path, const QString&) override {
        return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

class DesktopPermissions final : public Permissions {
public:
    QCoro::Task<bool> requestStorage() override { co_return true; }
};

// The facility in use: the desktop one unless a test put a fake in its place.
template <typename Interface, typename Desktop>
struct Slot {
    // Function-local statics build the desktop object on first use. The pointer is returned by
    // reference so that set can reassign it.
    static Interface*& current() {
        static Desktop desktop;
        static Interface* in_use = &desktop;
        return in_use;
    }
    static Interface* fallback() {
        // Captured on the first call only. set calls this before changing current(), so it always
        // holds the desktop object.
        static Interface* const original = current();
        return original;
    }
    static void set(Interface* replacement) {
        fallback();  // remember the desktop one before it is replaced
        // Passing null puts the desktop object back, so instance() never dereferences null.
        current() = replacement ? replacement : fallback();
    }
};

using PushSlot = Slot<PushMessaging, DesktopPushMessaging>;
using TasksSlot = Slot<BackgroundTasks, DesktopBackgroundTasks>;
using NotificationsSlot = Slot<LocalNotifications, DesktopLocalNotifications>;
using OpenerSlot = Slot<Opener, DesktopOpener>;
using PermissionsSlot = Slot<Permissions, DesktopPermissions>;

}  // namespace

PushMessaging& PushMessaging::instance() {
    return *PushSlot::current();
}
void PushMessaging::setInstance(PushMessaging* m) {
    PushSlot::set(m);
}
BackgroundTasks& BackgroundTasks::instance() {
    return *TasksSlot::current();
}
void BackgroundTasks::setInstance(BackgroundTasks* t) {
    TasksSlot::set(t);
}
LocalNotifications& LocalNotifications::instance() {
    return *NotificationsSlot::current();
}
void LocalNotifications::setInstance(LocalNotifications* n) {
    NotificationsSlot::set(n);
}
Opener& Opener::instance() {
    return *OpenerSlot::current();
}
void Opener::setInstance(Opener* o) {
    OpenerSlot::set(o);
}
Permissions& Permissions::instance() {
    return *PermissionsSlot::current();
}
void Permissions::setInstance(Permissions* p) {
    PermissionsSlot::set(p);
}

// The address is parsed in strict mode. A malformed or refused URL, or a failed open, logs the
// prefix followed by the address and returns false.
bool launchAddress(const QString& address, const QString& failurePrefix) {
    const QUrl url(address, QUrl::StrictMode);
    Opener& opener = Opener::instance();
    if (!opener.canOpenUrl(url) || !opener.openUrl(url)) {
        qWarning().noquote() << failurePrefix + address;
        return false;
    }
    return true;
}
