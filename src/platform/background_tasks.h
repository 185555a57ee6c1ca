#pragma once

#include <QString>
#include <functional>

// The periodic background task facility of phones. Each due run calls the
// dispatcher with the task's name; the dispatcher reports success.
class BackgroundTasks {
public:
    using Dispatcher = std::function<bool(const QString& taskName)>;

    virtual ~BackgroundTasks() = default;
    virtual void initialize(Dispatcher dispatcher, bool debugMode) = 0;
    virtual void registerPeriodicTask(const QString& uniqueName, const QString& taskName,
                                      int frequencySeconds, int initialDelaySeconds) = 0;

    static BackgroundTasks& instance();
    static void setInstance(BackgroundTasks* tasks);  // tests; not owned
};
